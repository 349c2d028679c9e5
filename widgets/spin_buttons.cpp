#include "widgets/spin_buttons.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

#include "widgets/accessible_controls.h"
#include "widgets/accessible_names.h"
#include "widgets/palette.h"

namespace vantrel {

namespace {

constexpr int RepeatDelay = 400;
constexpr int RepeatInterval = 80;
constexpr int AnimatedClick = 100;

}  // namespace

SpinButtons::SpinButtons(const QString& name, Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    InstallAccessibleControls();
}

void SpinButtons::setAccessibleBase(const QString& base) {
    base_ = base;
    SetAccessibleName(this, base);
}

QString SpinButtons::arrowName(Arrow arrow) const {
    return base_ + (arrow == Arrow::DownLeft ? QStringLiteral(" down") : QStringLiteral(" up"));
}

void SpinButtons::setToolTips(const QString& tip) { setToolTip(tip); }

QRect SpinButtons::arrowRect(Arrow arrow) const {
    const bool first = arrow == (orientation_ == Qt::Vertical ? Arrow::UpRight : Arrow::DownLeft);
    if (orientation_ == Qt::Vertical) {
        const int half = height() / 2;
        return first ? QRect(0, 0, width(), half) : QRect(0, half, width(), height() - half);
    }
    const int half = width() / 2;
    return first ? QRect(0, 0, half, height()) : QRect(half, 0, width() - half, height());
}

SpinButtons::Arrow SpinButtons::arrowAt(const QPoint& pos) const {
    return arrowRect(Arrow::UpRight).contains(pos) ? Arrow::UpRight : Arrow::DownLeft;
}

void SpinButtons::setDown(Arrow arrow, bool down) {
    ArrowState& s = state(arrow);
    if (s.down == down) return;
    s.down = down;
    update(arrowRect(arrow));
    if (down)
        s.repeat.start(RepeatDelay, this);
    else
        s.repeat.stop();
}

void SpinButtons::click(Arrow arrow) {
    state(arrow).down = false;
    state(arrow).repeat.stop();
    QPointer<SpinButtons> guard(this);
    repaint(arrowRect(arrow));
    if (!guard) return;
    if (arrow == Arrow::DownLeft)
        emit downLeftClick();
    else
        emit upRightClick();
}

void SpinButtons::animateClick(Arrow arrow) {
    if (!isEnabled()) return;
    setDown(arrow, true);
    repaint(arrowRect(arrow));
    state(arrow).animate.start(AnimatedClick, this);
}

// Disabled, the pair takes the mouse and does nothing with it, as a disabled button does,
// so the click does not reach the control beneath.
bool SpinButtons::event(QEvent* e) {
    if (!isEnabled()) {
        switch (e->type()) {
            case QEvent::TabletPress:
            case QEvent::TabletRelease:
            case QEvent::TabletMove:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::HoverMove:
            case QEvent::HoverEnter:
            case QEvent::HoverLeave:
            case QEvent::ContextMenu:
                return true;
            default:
                break;
        }
    }
    if (e->type() == QEvent::Show || e->type() == QEvent::Hide)
        tellReaders(e->type() == QEvent::Show ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    return QWidget::event(e);
}

// Qt tells a reader when each widget is shown, hidden, enabled or disabled; the arrows are
// not widgets, so the pair tells it for them, once a reader has asked for them.
void SpinButtons::tellReaders(QAccessible::Event what) {
    if (!arrowsAsked_) return;
    QAccessibleInterface* pair = QAccessible::queryAccessibleInterface(this);
    for (int i = 0; pair && i < pair->childCount(); ++i) {
        if (what == QAccessible::StateChanged) {
            QAccessible::State changed;
            changed.disabled = true;
            QAccessibleStateChangeEvent event(pair->child(i), changed);
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleEvent event(pair->child(i), what);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void SpinButtons::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (e->buttons() == e->button()) mouseArrow_ = arrowAt(pos);
    const Arrow arrow = mouseArrow_;
    if (e->button() != Qt::LeftButton || !arrowRect(arrow).contains(pos)) {
        e->ignore();
        return;
    }
    setDown(arrow, true);
    state(arrow).pressed = true;
    repaint(arrowRect(arrow));
    e->accept();
}

void SpinButtons::mouseMoveEvent(QMouseEvent* e) {
    const Arrow arrow = mouseArrow_;
    ArrowState& s = state(arrow);
    if (!(e->buttons() & Qt::LeftButton) || !s.pressed) {
        e->ignore();
        return;
    }
    const bool inside = arrowRect(arrow).contains(e->position().toPoint());
    if (inside != s.down) {
        setDown(arrow, inside);
        repaint(arrowRect(arrow));
        e->accept();
    } else if (!inside) {
        e->ignore();
    }
}

void SpinButtons::mouseReleaseEvent(QMouseEvent* e) {
    const Arrow arrow = mouseArrow_;
    ArrowState& s = state(arrow);
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    s.pressed = false;
    if (!s.down) {
        e->ignore();
        return;
    }
    if (arrowRect(arrow).contains(e->position().toPoint())) {
        s.repeat.stop();
        click(arrow);
        e->accept();
    } else {
        setDown(arrow, false);
        e->ignore();
    }
}

void SpinButtons::timerEvent(QTimerEvent* e) {
    for (const Arrow arrow : {Arrow::DownLeft, Arrow::UpRight}) {
        ArrowState& s = state(arrow);
        if (e->timerId() == s.repeat.timerId()) {
            s.repeat.start(RepeatInterval, this);
            if (!s.down) return;
            if (arrow == Arrow::DownLeft)
                emit downLeftClick();
            else
                emit upRightClick();
            return;
        }
        if (e->timerId() == s.animate.timerId()) {
            s.animate.stop();
            click(arrow);
            return;
        }
    }
    QWidget::timerEvent(e);
}

void SpinButtons::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange && !isEnabled())
        for (ArrowState& s : arrows_) {
            s.down = false;
            s.repeat.stop();
        }
    if (e->type() == QEvent::EnabledChange) tellReaders(QAccessible::StateChanged);
    QWidget::changeEvent(e);
}

void SpinButtons::paintEvent(QPaintEvent* e) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Arrow arrow : {Arrow::UpRight, Arrow::DownLeft})
        if (e->rect().intersects(arrowRect(arrow))) paintArrow(painter, arrow);
}

// Each arrow is drawn in its own coordinates, as a button of its size at its place would be.
void SpinButtons::paintArrow(QPainter& painter, Arrow arrow) const {
    const QRect place = arrowRect(arrow);
    const bool down = state(arrow).down;
    painter.save();
    painter.translate(place.topLeft());
    const QRectF box = QRectF(0, 0, place.width(), place.height()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    if (!isEnabled()) {
        fill.setColorAt(0, look::FaceDisabled.lighter(110));
        fill.setColorAt(1, look::FaceDisabled);
    } else if (down) {
        fill.setColorAt(0, look::FaceDownTop);
        fill.setColorAt(1, look::FaceDownBottom);
    } else {
        fill.setColorAt(0, look::FaceUpTop);
        fill.setColorAt(1, look::FaceUpBottom);
    }
    painter.setPen(QPen(look::PanelEdge.darker(150), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 2, 2);

    const QPointF c = box.center();
    const qreal s = qMin(box.width(), box.height()) * 0.28;
    QPolygonF shape;
    const bool vertical = orientation_ == Qt::Vertical;
    if (vertical && arrow == Arrow::UpRight)
        shape << QPointF(c.x() - s, c.y() + s * 0.6) << QPointF(c.x() + s, c.y() + s * 0.6)
              << QPointF(c.x(), c.y() - s * 0.7);
    else if (vertical)
        shape << QPointF(c.x() - s, c.y() - s * 0.6) << QPointF(c.x() + s, c.y() - s * 0.6)
              << QPointF(c.x(), c.y() + s * 0.7);
    else if (arrow == Arrow::DownLeft)
        shape << QPointF(c.x() + s * 0.6, c.y() - s) << QPointF(c.x() + s * 0.6, c.y() + s)
              << QPointF(c.x() - s * 0.7, c.y());
    else
        shape << QPointF(c.x() - s * 0.6, c.y() - s) << QPointF(c.x() - s * 0.6, c.y() + s)
              << QPointF(c.x() + s * 0.7, c.y());
    painter.setPen(Qt::NoPen);
    painter.setBrush(!isEnabled() ? look::TextDisabled : (down ? look::TextLight : look::TextDark));
    painter.drawPolygon(shape);
    painter.restore();
}

}  // namespace vantrel
