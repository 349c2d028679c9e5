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

// A moved bar repaints only the stretch its thumb crossed; the screen must then hold what a
// whole repaint draws.
TEST(TrackBarTest, MovesRepaintPartlyAndShowWhatAWholeRepaintShows) {
    const struct {
        const char* what;
        Qt::Orientation orientation;
        int maximum;
        QSize size;
        std::vector<int> values;
    } cases[] = {
        {"vertical gain bar", Qt::Vertical, 180, {22, 130}, {90, 91, 95, 60, 180, 0, 120}},
        {"horizontal frequency bar", Qt::Horizontal, 361, {140, 20}, {200, 203, 150, 361, 0, 17}},
    };
    for (const auto& c : cases) {
        QWidget window;
        window.resize(c.size + QSize(20, 20));
        auto* bar = new TrackBar(QStringLiteral("Bar"), c.orientation, c.maximum, &window);
        bar->setGeometry(QRect(QPoint(10, 10), c.size));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        PaintAreas paints;
        bar->installEventFilter(&paints);
        for (int v : c.values) {
            bar->setValue(v);
            QApplication::processEvents();
        }
        EXPECT_TRUE(std::any_of(paints.areas.begin(), paints.areas.end(),
                                [&](const QRect& r) { return r != bar->rect(); }))
            << c.what << ": every repaint was whole";
        const QImage shown = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(
            QImage::Format_RGB32);
        const QImage whole = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown, whole) << c.what;
    }
}

}  // namespace
}  // namespace vantrel
