#include "widgets/spin_buttons.h"

#include <QPainter>
#include <QPainterPath>

#include "widgets/accessible_names.h"
#include "widgets/palette.h"

namespace vantrel {

ArrowButton::ArrowButton(Direction direction, QWidget* parent)
    : QAbstractButton(parent), direction_(direction) {
    setFocusPolicy(Qt::NoFocus);
    setAutoRepeat(true);
    setAutoRepeatDelay(400);
    setAutoRepeatInterval(80);
    setCursor(Qt::PointingHandCursor);
}

void ArrowButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    if (!isEnabled()) {
        fill.setColorAt(0, look::FaceDisabled.lighter(110));
        fill.setColorAt(1, look::FaceDisabled);
    } else if (isDown()) {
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
    QPolygonF arrow;
    switch (direction_) {
        case Direction::Up:
            arrow << QPointF(c.x() - s, c.y() + s * 0.6) << QPointF(c.x() + s, c.y() + s * 0.6)
                  << QPointF(c.x(), c.y() - s * 0.7);
            break;
        case Direction::Down:
            arrow << QPointF(c.x() - s, c.y() - s * 0.6) << QPointF(c.x() + s, c.y() - s * 0.6)
                  << QPointF(c.x(), c.y() + s * 0.7);
            break;
        case Direction::Left:
            arrow << QPointF(c.x() + s * 0.6, c.y() - s) << QPointF(c.x() + s * 0.6, c.y() + s)
                  << QPointF(c.x() - s * 0.7, c.y());
            break;
        case Direction::Right:
            arrow << QPointF(c.x() - s * 0.6, c.y() - s) << QPointF(c.x() - s * 0.6, c.y() + s)
                  << QPointF(c.x() + s * 0.7, c.y());
            break;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(!isEnabled() ? look::TextDisabled
                                  : (isDown() ? look::TextLight : look::TextDark));
    painter.drawPolygon(arrow);
}

SpinButtons::SpinButtons(const QString& name, Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {
    setObjectName(name);
    const bool vertical = orientation == Qt::Vertical;
    downLeft_ = new ArrowButton(
        vertical ? ArrowButton::Direction::Down : ArrowButton::Direction::Left, this);
    upRight_ = new ArrowButton(
        vertical ? ArrowButton::Direction::Up : ArrowButton::Direction::Right, this);
    downLeft_->setObjectName(name + QStringLiteral("_DownLeft"));
    upRight_->setObjectName(name + QStringLiteral("_UpRight"));
    connect(downLeft_, &QAbstractButton::clicked, this, &SpinButtons::downLeftClick);
    connect(upRight_, &QAbstractButton::clicked, this, &SpinButtons::upRightClick);
}

void SpinButtons::setAccessibleBase(const QString& base) {
    SetAccessibleName(this, base);
    SetAccessibleName(downLeft_, base + QStringLiteral(" down"));
    SetAccessibleName(upRight_, base + QStringLiteral(" up"));
}

void SpinButtons::setToolTips(const QString& tip) {
    setToolTip(tip);
    downLeft_->setToolTip(tip);
    upRight_->setToolTip(tip);
}

void SpinButtons::resizeEvent(QResizeEvent*) {
    if (orientation_ == Qt::Vertical) {
        const int half = height() / 2;
        upRight_->setGeometry(0, 0, width(), half);
        downLeft_->setGeometry(0, half, width(), height() - half);
    } else {
        const int half = width() / 2;
        downLeft_->setGeometry(0, 0, half, height());
        upRight_->setGeometry(half, 0, width() - half, height());
    }
}

}  // namespace vantrel
