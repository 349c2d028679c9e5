// The floor for the start-up work of the whole window: a plain Qt Widgets window of the
// editor's size with as many standard widgets of each Qt class as the editor builds (its
// census with every page built: 1,398 widgets), spread over eight stacked pages, each
// with a text where the class shows one. Everything is built before the first showing;
// with VANTREL_FIRST_FRAME_PROBE=1 it reports its first frame and quits as the editor does.
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/first_frame_probe.h"

namespace {

constexpr int Pages = 8;
constexpr int Width = 1131;
constexpr int Height = 659;

struct Kind {
    int count;
    std::function<QWidget*(QWidget* parent, int i)> make;
    QSize size;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Vantrel En"));
    window.resize(Width, Height);
    auto* stack = new QStackedWidget(&window);
    stack->setGeometry(0, 54, Width, Height - 54);
    std::vector<QWidget*> pages;
    for (int p = 0; p < Pages; ++p) {
        pages.push_back(new QWidget);
        stack->addWidget(pages.back());
    }
    const auto number = [](int i) { return QString::number(i); };
    // The editor's widgets by their nearest Qt class; with the scroll areas' and the
    // table's inner parts, 1,398 in all.
    const std::vector<Kind> kinds{
        {453,
         [&](QWidget* w, int i) { return new QLabel(QStringLiteral("Label ") + number(i), w); },
         {60, 14}},
        {288,
         [](QWidget* w, int i) {
             auto* b = new QToolButton(w);
             b->setArrowType(i % 2 ? Qt::DownArrow : Qt::UpArrow);
             return b;
         },
         {14, 10}},
        {69,
         [&](QWidget* w, int i) {
             return new QPushButton(QStringLiteral("Button ") + number(i), w);
         },
         {70, 22}},
        {143,
         [&](QWidget* w, int i) { return new QLineEdit(number(i * 10) + QStringLiteral(".0"), w); },
         {60, 20}},
        {115,
         [](QWidget* w, int) {
             auto* s = new QSlider(Qt::Vertical, w);
             s->setRange(0, 200);
             return s;
         },
         {20, 120}},
        {48,
         [](QWidget* w, int) {
             auto* c = new QComboBox(w);
             c->addItems({QStringLiteral("PEQ"), QStringLiteral("LSEQ"), QStringLiteral("HSEQ"),
                          QStringLiteral("Off"), QStringLiteral("On")});
             return c;
         },
         {70, 20}},
        {34,
         [&](QWidget* w, int i) { return new QGroupBox(QStringLiteral("Group ") + number(i), w); },
         {200, 100}},
        {15, [](QWidget* w, int) { return new QFrame(w); }, {100, 40}},
        {7, [](QWidget* w, int) { return new QScrollArea(w); }, {150, 100}},
        {157, [](QWidget* w, int) { return new QWidget(w); }, {40, 40}},
        {1, [](QWidget* w, int) { return new QPlainTextEdit(w); }, {100, 40}},
        {1, [](QWidget* w, int) { return new QTableWidget(4, 2, w); }, {200, 100}},
    };
    int placed = 0;
    for (const Kind& kind : kinds) {
        for (int i = 0; i < kind.count; ++i, ++placed) {
            QWidget* page = pages[size_t(placed % Pages)];
            const int slot = placed / Pages;
            QWidget* w = kind.make(page, i);
            w->setGeometry((slot * 67) % (Width - 200), (slot * 37) % (Height - 200),
                           kind.size.width(), kind.size.height());
        }
    }
    window.show();
    vantrel::WatchFirstFrameIfAsked(window);
    return QApplication::exec();
}
