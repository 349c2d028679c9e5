// A drag step on the EQ graph: a recorded pointer path replayed over a Music marker, each
// move taken from the pointer event through FlushEqEdit, the redraw and the paint into the
// window's backing store, timed as CPU time. Beside it, the floor: a picture of the same
// size and place that copies its cached pixmap once per paint, through the same backing
// store.
// --check 1 compares, after every step, the window as shown with a full repaint of it
// (untimed) and prints the steps where any pixel differs.
//   drag_bench [--steps N] [--floor-steps N] [--size design|maximised|both] [--check 1]
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "app/main_window.h"
#include "eq_view/eq_graph.h"
#include "eq_view/eq_graph_view.h"
#include "params/parameter_model.h"
#include "widgets/picture.h"

namespace vantrel {
namespace {

double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

void Settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// A hand's drag: right and left across a few octaves while the gain swings up and down,
// in steps of one to four pixels, as pointer moves arrive from a real mouse.
std::vector<QPoint> RecordedPath(QPoint start, int steps, double scale) {
    std::vector<QPoint> path;
    path.reserve(size_t(steps));
    for (int i = 0; i < steps; ++i) {
        const double t = double(i) / 60.0;
        const int x = start.x() + int(std::lround(scale * 160.0 * std::sin(t)));
        const int y = start.y() + int(std::lround(scale * 50.0 * std::sin(2.3 * t)));
        path.emplace_back(x, y);
    }
    return path;
}

// The floor: a window of the same size whose picture, at the graph's place, copies a
// cached pixmap of its size (the grid) and draws nothing else.
class CachedPicture : public QWidget {
  public:
    CachedPicture(const QPixmap& cached, QWidget* parent) : QWidget(parent), cached_(cached) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawPixmap(0, 0, cached_);
    }

  private:
    QPixmap cached_;
};

struct Figures {
    double step = 0;
    double floor = 0;
};

// Pixels where the window as the backing store holds it differs from a full repaint.
int DifferingPixels(QWidget& window) {
    const QImage shown =
        window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage full = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != full.size()) return -1;
    int differing = 0;
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x) differing += shown.pixel(x, y) != full.pixel(x, y);
    return differing;
}

Figures Measure(MainWindow& form, int steps, int floorSteps, bool check) {
    Settle();
    Picture* marker = form.graph().marker(3);
    const QPoint grip(marker->width() / 2, marker->height() / 2);
    const QPoint start = marker->mapToGlobal(grip);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(grip), QPointF(start), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(marker, &press);
    Settle();

    const double scale = double(form.GraphPicture->width()) / 1078.0;
    std::vector<double> times;
    QPoint last = start;
    for (const QPoint& global : RecordedPath(start, steps, scale)) {
        last = global;
        const double t0 = CpuMs();
        const QPointF local = marker->mapFromGlobal(QPointF(global));
        QMouseEvent move(QEvent::MouseMove, local, QPointF(global), Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(marker, &move);
        QCoreApplication::sendPostedEvents();  // the update requests: paint and flush
        times.push_back(CpuMs() - t0);
        if (check) {
            const int differing = DifferingPixels(form);
            if (differing) std::printf("step %zu: %d pixels differ\n", times.size(), differing);
        }
    }
    QMouseEvent release(QEvent::MouseButtonRelease, marker->mapFromGlobal(QPointF(last)),
                        QPointF(last), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(marker, &release);
    Settle();

    QWidget floorWindow;
    floorWindow.setAttribute(Qt::WA_OpaquePaintEvent);
    floorWindow.setGeometry(form.geometry());
    auto* cached = new CachedPicture(form.GraphPicture->background(), &floorWindow);
    cached->setAttribute(Qt::WA_OpaquePaintEvent);
    cached->setGeometry(
        QRect(form.GraphPicture->mapTo(&form, QPoint(0, 0)), form.GraphPicture->size()));
    floorWindow.show();
    Settle();
    std::vector<double> floors;
    for (int i = 0; i < floorSteps; ++i) {
        const double t0 = CpuMs();
        cached->update();
        QCoreApplication::sendPostedEvents();
        floors.push_back(CpuMs() - t0);
    }
    return {Median(times), Median(floors)};
}

}  // namespace
}  // namespace vantrel

int main(int argc, char** argv) {
    using namespace vantrel;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int steps = 600;
    int floorSteps = -1;
    bool design = true, maximised = true;
    bool check = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--steps")) steps = std::max(1, std::atoi(argv[i + 1]));
        if (!std::strcmp(argv[i], "--floor-steps"))
            floorSteps = std::max(0, std::atoi(argv[i + 1]));
        if (!std::strcmp(argv[i], "--check")) check = std::atoi(argv[i + 1]) != 0;
        if (!std::strcmp(argv[i], "--size")) {
            design = std::strcmp(argv[i + 1], "maximised") != 0;
            maximised = std::strcmp(argv[i + 1], "design") != 0;
        }
    }

    if (floorSteps < 0) floorSteps = steps;
    ParameterModel model;
    MainWindow form(model);
    // The offscreen screen is smaller than the window: give it a desk where the design fits.
    form.availableGeometry = [] { return QRect(0, 0, 1400, 900); };
    form.resize(MainWindow::DesignWidth, MainWindow::DesignHeight);
    form.show();  // the EQ reset leaves the Music channel in Manual mode: markers drag
    Settle();

    double designRatio = 0, maximisedRatio = 0;
    if (design) {
        const Figures f = Measure(form, steps, floorSteps, check);
        designRatio = f.floor > 0 ? f.step / f.floor : 0;
        std::printf(
            "design size %dx%d: drag step median %.3f ms (goal <= 0.25 ms), picture "
            "copy %.3f ms\n",
            form.width(), form.height(), f.step, f.floor);
    }
    if (maximised) {
        form.availableGeometry = [] { return QRect(0, 0, 3840, 1600); };
        form.MaximiseButtonClick();
        const Figures f = Measure(form, steps, floorSteps, check);
        maximisedRatio = f.floor > 0 ? f.step / f.floor : 0;
        std::printf(
            "maximised %dx%d: drag step median %.3f ms (goal <= 0.5 ms), picture copy "
            "%.3f ms\n",
            form.width(), form.height(), f.step, f.floor);
    }
    std::printf("ratio to the picture copy: design %.2f, maximised %.2f\n", designRatio,
                maximisedRatio);
    return 0;
}
