#include "widgets/bitmap_button.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "widgets/accessible_controls.h"
#include "widgets/accessible_names.h"
#include "widgets/palette.h"

namespace vantrel {

BitmapButton::BitmapButton(const QString& name, const QString& caption, QWidget* parent)
    : QAbstractButton(parent) {
    setObjectName(name);
    setText(caption);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    InstallAccessibleControls();
    if (!caption.isEmpty()) SetAccessibleName(this, caption);
}

void BitmapButton::setStayDown(bool down) {
    setResting(down ? Resting::Down : Resting::Up);
}

void BitmapButton::setResting(Resting resting) {
    if (resting_ == resting) return;
    resting_ = resting;
    update();
    tellToggleState();
}

void BitmapButton::setToggle(Toggle toggle) {
    toggle_ = toggle;
    toldOn_ = toggledOn();
}

bool BitmapButton::toggledOn() const {
    switch (toggle_) {
        case Toggle::DownFace:
        case Toggle::Choice:
            return resting_ == Resting::Down;
        case Toggle::MinusCaption:
            return text() == QLatin1String("-");
        case Toggle::None:
            break;
    }
    return false;
}

void BitmapButton::tellToggleState() {
    const bool on = toggledOn();
    if (toggle_ == Toggle::None || on == toldOn_) return;
    toldOn_ = on;
    // Without a reader the event would only build the interface for nothing.
    if (!ReaderActive()) return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void BitmapButton::setGlyph(Glyph glyph) {
    glyph_ = glyph;
    update();
}

BitmapButton::Face BitmapButton::currentFace() const {
    if (!isEnabled()) return Face::Disabled;
    if (isDown() || resting_ == Resting::Down) return Face::Down;
    if (resting_ == Resting::Off) return Face::Off;
    if (resting_ == Resting::Latched) return Face::Latched;
    if (hot_) return Face::Hot;
    return Face::Up;
}

QSize BitmapButton::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 16, metrics.height() + 10};
}

void BitmapButton::enterEvent(QEnterEvent* event) {
    hot_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void BitmapButton::leaveEvent(QEvent* event) {
    hot_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void BitmapButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const Face face = currentFace();

    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    QColor text = look::TextDark;
    QColor edge = look::PanelEdge.darker(140);
    switch (face) {
        case Face::Up:
            fill.setColorAt(0, look::FaceUpTop);
            fill.setColorAt(1, look::FaceUpBottom);
            break;
        case Face::Hot:
            fill.setColorAt(0, look::FaceHotTop);
            fill.setColorAt(1, look::FaceHotBottom);
            edge = look::Accent;
            break;
        case Face::Down:
            fill.setColorAt(0, look::FaceDownTop);
            fill.setColorAt(1, look::FaceDownBottom);
            text = look::TextLight;
            edge = look::FaceDownTop.darker(160);
            break;
        case Face::Off:
            fill.setColorAt(0, look::FaceOffTop);
            fill.setColorAt(1, look::FaceOffBottom);
            text = look::TextOff;
            edge = hot_ ? look::Accent : look::PanelEdge.darker(120);
            break;
        case Face::Latched:
            fill.setColorAt(0, look::FaceLatchedTop);
            fill.setColorAt(1, look::FaceLatchedBottom);
            text = look::TextLight;
            edge = hot_ ? look::Accent : look::PanelEdge;
            break;
        case Face::Disabled:
            fill.setColorAt(0, look::FaceDisabled.lighter(115));
            fill.setColorAt(1, look::FaceDisabled);
            text = look::TextDisabled;
            edge = look::FaceDisabled.darker(130);
            break;
    }
    if (glyph_ != Glyph::None && face != Face::Disabled) {
        // Title buttons sit on the title picture: flat until hovered or pressed.
        if (face == Face::Up) {
            fill.setColorAt(0, Qt::transparent);
            fill.setColorAt(1, Qt::transparent);
        }
        text = look::TextLight;
    }

    QPainterPath shape;
    shape.addRoundedRect(box, 3, 3);
    painter.fillPath(shape, fill);
    if (glyph_ == Glyph::None || face == Face::Hot || face == Face::Down) {
        painter.setPen(QPen(edge, 1));
        painter.drawPath(shape);
    }
    if (face == Face::Down && glyph_ == Glyph::None) {
        // Inner shadow along the top edge: the face reads as pushed in.
        painter.setPen(QPen(QColor(0, 0, 0, 70), 1));
        painter.drawLine(box.topLeft() + QPointF(3, 1.5), box.topRight() + QPointF(-3, 1.5));
    }
    if (hasFocus() && glyph_ == Glyph::None) {
        painter.setPen(QPen(look::Accent, 1, Qt::DotLine));
        painter.drawRoundedRect(box.adjusted(2, 2, -2, -2), 2, 2);
    }

    if (glyph_ != Glyph::None) {
        paintGlyph(painter, text);
        return;
    }
    painter.setPen(text);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, this->text());
}

void BitmapButton::paintGlyph(QPainter& painter, const QColor& color) const {
    const QPointF c = QRectF(rect()).center();
    const qreal s = qMin(width(), height()) * 0.22;
    painter.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::SquareCap));
    painter.setBrush(Qt::NoBrush);
    switch (glyph_) {
        case Glyph::Minimise:
            painter.drawLine(QPointF(c.x() - s, c.y() + s), QPointF(c.x() + s, c.y() + s));
            break;
        case Glyph::Maximise:
            painter.drawRect(QRectF(c.x() - s, c.y() - s, 2 * s, 2 * s));
            break;
        case Glyph::Restore:
            painter.drawRect(QRectF(c.x() - s, c.y() - s * 0.4, 1.4 * s, 1.4 * s));
            painter.drawPolyline(QPolygonF{
                QPointF(c.x() - s * 0.4, c.y() - s * 0.4), QPointF(c.x() - s * 0.4, c.y() - s),
                QPointF(c.x() + s, c.y() - s), QPointF(c.x() + s, c.y() + s * 0.4),
                QPointF(c.x() + s * 0.4, c.y() + s * 0.4)});
            break;
        case Glyph::Close:
            painter.drawLine(QPointF(c.x() - s, c.y() - s), QPointF(c.x() + s, c.y() + s));
            painter.drawLine(QPointF(c.x() - s, c.y() + s), QPointF(c.x() + s, c.y() - s));
            break;
        case Glyph::None:
            break;
    }
}

}  // namespace vantrel
