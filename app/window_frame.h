#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace vantrel {

// The frameless window on screens of any size. The controls keep the design size as their
// least size; a window smaller than that (a small screen, a large scale factor) shows them
// scrolled under a fixed title bar instead of squeezing them over each other.

// Where the scrolled body sits in a window of a given size.
struct BodyLayout {
    QRect viewport;  // the visible part of the body, in the window
    QSize canvas;    // the controls' area: at least the design size
    bool horizontalBar = false;
    bool verticalBar = false;
    QPoint range;  // how far the canvas can scroll, x and y
};
// The top rows (title bar and tab strip) and the bottom rows (the button bar) stay fixed;
// the canvas's rows under them are never shown, so the controls keep their design places.
BodyLayout LayOutBody(QSize window, QSize design, int topHeight, int barExtent,
                      int bottomHeight = 0);

// The window's least size on a screen: the design size, or the screen's free area when that
// is smaller.
QSize LeastWindowSize(QSize design, const QRect& available);

// The frame brought inside the free area: no larger than the area, no smaller than the least
// size, with room for a scroll bar when only one direction falls short; a frame that already
// lies inside keeps its place, any other is centred.
QRect FrameInsideScreen(const QRect& frame, QSize design, const QRect& available, int barExtent);

// A thin strip along an edge or a corner of a frameless window that resizes it: through the
// window system when it can (startSystemResize), else by following the mouse itself.
class EdgeGrip : public QWidget {
  public:
    EdgeGrip(Qt::Edges edges, QWidget* window);
    Qt::Edges edges() const { return edges_; }
    static constexpr int Thickness = 4;
    // Its place along the window's edge.
    void place();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    Qt::Edges edges_;
    bool following_ = false;
    QPoint pressedAt_;
    QRect startFrame_;
};

}  // namespace vantrel
