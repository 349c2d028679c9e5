#include "widgets/track_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <vector>

namespace vantrel {
namespace {

// Catches the areas that a bar is asked to repaint.
class PaintAreas : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            areas.push_back(static_cast<QPaintEvent*>(event)->rect());
        return false;
    }
    std::vector<QRect> areas;
};

// Every value from `from` to `to` and back, as a drag of the thumb or a marker moves it.
std::vector<int> Sweep(int from, int to) {
    std::vector<int> values;
    for (int v = from; v != to; v += from < to ? 1 : -1) values.push_back(v);
    for (int v = to; v != from; v += from < to ? -1 : 1) values.push_back(v);
    return values;
}

// A moved bar repaints only the stretch its thumb crossed; after each move the screen must
// hold what a whole repaint draws, also at the groove's rounded ends.
TEST(TrackBarTest, MovesRepaintPartlyAndShowWhatAWholeRepaintShows) {
    const struct {
        const char* what;
        Qt::Orientation orientation;
        int maximum;
        QSize size;
        std::vector<int> values;
        bool enabled = true;
    } cases[] = {
        {"vertical gain bar", Qt::Vertical, 180, {22, 130}, {90, 91, 95, 60, 180, 0, 120}},
        {"horizontal frequency bar", Qt::Horizontal, 361, {140, 20}, {200, 203, 150, 361, 0, 17}},
        {"band gain bar swept", Qt::Vertical, 180, {22, 88}, Sweep(0, 180)},
        {"common frequency bar swept", Qt::Horizontal, 361, {154, 20}, Sweep(361, 0)},
        {"disabled bar swept", Qt::Horizontal, 180, {154, 20}, Sweep(0, 180), false},
        {"odd-sized bar swept", Qt::Vertical, 180, {21, 87}, Sweep(180, 0)},
    };
    for (const auto& c : cases) {
        QWidget window;
        window.resize(c.size + QSize(20, 20));
        auto* bar = new TrackBar(QStringLiteral("Bar"), c.orientation, c.maximum, &window);
        bar->setGeometry(QRect(QPoint(10, 10), c.size));
        bar->setEnabled(c.enabled);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        PaintAreas paints;
        bar->installEventFilter(&paints);
        for (int v : c.values) {
            bar->setValue(v);
            QApplication::processEvents();
            const QImage shown = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(
                QImage::Format_RGB32);
            const QImage whole = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(shown, whole) << c.what << " at " << v;
        }
        EXPECT_TRUE(std::any_of(paints.areas.begin(), paints.areas.end(),
                                [&](const QRect& r) { return r != bar->rect(); }))
            << c.what << ": every repaint was whole";
    }
}

}  // namespace
}  // namespace vantrel
