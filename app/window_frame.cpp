/*
 * Works out sizes and places for a frameless window that may be smaller than its design, and lets
 * the mouse resize it. The layout and fitting functions are plain arithmetic on the values passed
 * in, so callers apply the results themselves. The grips act on the live window: a press offers
 * the resize to the window system, and if that declines, the grip sets the geometry itself from
 * the remembered press point and starting frame.
 */
#include "app/window_frame.h"

#include <QMouseEvent>
#include <QWindow>
#include <algorithm>

namespace vantrel {

BodyLayout LayOutBody(QSize window, QSize design, int topHeight, int barExtent, int bottomHeight) {
    BodyLayout body;
    const int fixed = topHeight + bottomHeight;
    const int bodyHeight = design.height() - fixed;
    // A bar in one direction takes room from the other: decide both twice.
    for (int pass = 0; pass < 2; ++pass) {
        // With a 1131 by 659 design, 96 fixed rows, 16-pixel bars and a 1131 by 600 window, the
        // first pass finds 504 of 563 rows and sets the vertical bar; the second finds 1115
        // columns and sets the horizontal one too.
        const int width = window.width() - (body.verticalBar ? barExtent : 0);
        const int height = window.height() - fixed - (body.horizontalBar ? barExtent : 0);
        body.horizontalBar = width < design.width();
        body.verticalBar = height < bodyHeight;
    }
    const int width = std::max(0, window.width() - (body.verticalBar ? barExtent : 0));
    const int height = std::max(0, window.height() - fixed - (body.horizontalBar ? barExtent : 0));
    body.viewport = QRect(0, topHeight, width, height);
    body.canvas = QSize(std::max(width, design.width()), std::max(height, bodyHeight) + fixed);
    // The canvas height includes the fixed rows, so they come off here; a direction without a bar
    // gets 0. The example above gives 16 and 75.
    body.range = QPoint(body.canvas.width() - width, body.canvas.height() - fixed - height);
    return body;
}

QSize LeastWindowSize(QSize design, const QRect& available) {
    return design.boundedTo(available.size());
}

QRect FrameInsideScreen(const QRect& frame, QSize design, const QRect& available, int barExtent) {
    QSize wanted = frame.size();
    // Short in one direction only: room for that direction's bar, so the other needs none.
    if (available.width() < wanted.width() && available.height() >= wanted.height() + barExtent)
        wanted.rheight() += barExtent;
    if (available.height() < wanted.height() && available.width() >= wanted.width() + barExtent)
        wanted.rwidth() += barExtent;
    // In a 1024 by 768 free area with 16-pixel bars, a 1131 by 659 frame comes out 1024 by 675.
    const QSize size =
        wanted.boundedTo(available.size()).expandedTo(LeastWindowSize(design, available));
    QRect placed(frame.topLeft(), size);
    if (!available.contains(placed)) placed.moveCenter(available.center());
    // The size never exceeds the free area, so the bounds stay in the order std::clamp requires.
    placed.moveLeft(std::clamp(placed.left(), available.left(),
                               available.left() + available.width() - placed.width()));
    placed.moveTop(std::clamp(placed.top(), available.top(),
                              available.top() + available.height() - placed.height()));
    return placed;
}

namespace {

Qt::CursorShape CursorFor(Qt::Edges edges) {
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical)
        return (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
                   ? Qt::SizeFDiagCursor
                   : Qt::SizeBDiagCursor;
    return horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

}  // namespace

EdgeGrip::EdgeGrip(Qt::Edges edges, QWidget* window) : QWidget(window), edges_(edges) {
    setCursor(CursorFor(edges));
    setAttribute(Qt::WA_NoSystemBackground);
}

// Reads the parent's current size, so it must run again whenever that changes.
void EdgeGrip::place() {
    const QWidget* w = parentWidget();
    const int t = Thickness;
    const int width = w->width();
    const int height = w->height();
    const int corner = 2 * t;
    const int x = (edges_ & Qt::LeftEdge) ? 0 : (edges_ & Qt::RightEdge) ? width - t : corner;
    const int y = (edges_ & Qt::TopEdge) ? 0 : (edges_ & Qt::BottomEdge) ? height - t : corner;
    const bool horizontal = edges_ & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges_ & (Qt::TopEdge | Qt::BottomEdge);
    // Side strips stop 8 pixels short of both ends, which leaves those squares to the corner
    // grips.
    QRect r(x, y, horizontal ? t : width - 2 * corner, vertical ? t : height - 2 * corner);
    if (horizontal && vertical) {
        // Corners reach a little along both edges.
        r = QRect((edges_ & Qt::LeftEdge) ? 0 : width - corner,
                  (edges_ & Qt::TopEdge) ? 0 : height - corner, corner, corner);
    }
    setGeometry(r);
    // Siblings stacked above the strip would otherwise take its mouse events.
    raise();
}

void EdgeGrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    event->accept();
    QWidget* frame = window();
    if (QWindow* handle = frame->windowHandle(); handle && handle->startSystemResize(edges_))
        return;
    // No window system help: follow the mouse until the button comes up.
    following_ = true;
    pressedAt_ = event->globalPosition().toPoint();
    startFrame_ = frame->geometry();
}

void EdgeGrip::mouseMoveEvent(QMouseEvent* event) {
    if (!following_) return QWidget::mouseMoveEvent(event);
    QWidget* frame = window();
    // Global coordinates, because the grip moves with the edge it drags. Measuring from the press
    // keeps steps cut off by a size limit from adding up.
    const QPoint moved = event->globalPosition().toPoint() - pressedAt_;
    const QSize least = frame->minimumSize();
    const QSize most = frame->maximumSize();
    QRect r = startFrame_;
    // The opposite edge stays fixed. QRect's right is left + width - 1, hence the ones: with right
    // at 1230 and a least width of 1131, left stops at 100.
    if (edges_ & Qt::LeftEdge)
        r.setLeft(std::clamp(r.left() + moved.x(), r.right() + 1 - most.width(),
                             r.right() + 1 - least.width()));
    if (edges_ & Qt::RightEdge)
        r.setRight(std::clamp(r.right() + moved.x(), r.left() - 1 + least.width(),
                              r.left() - 1 + most.width()));
    if (edges_ & Qt::TopEdge)
        r.setTop(std::clamp(r.top() + moved.y(), r.bottom() + 1 - most.height(),
                            r.bottom() + 1 - least.height()));
    if (edges_ & Qt::BottomEdge)
        r.setBottom(std::clamp(r.bottom() + moved.y(), r.top() - 1 + least.height(),
                               r.top() - 1 + most.height()));
    frame->setGeometry(r);
    event->accept();
}

void EdgeGrip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) following_ = false;
    QWidget::mouseReleaseEvent(event);
}

}  // namespace vantrel
