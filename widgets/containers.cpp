#include "widgets/containers.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include "widgets/window_style.h"

namespace vantrel {

GroupBox::GroupBox(const QString& name, const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent) {
    setObjectName(name);
}

void GroupBox::setAlarm(bool alarm) {
    setProperty("alarm", alarm);
    frame_ = {};
    look::Restyle(this);
}

void GroupBox::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatioF();
    if (frame_.isNull() || frame_.devicePixelRatio() != ratio ||
        frame_.deviceIndependentSize().toSize() != size() || frameTitle_ != title() ||
        frameEnabled_ != isEnabled()) {
        frame_ = QPixmap(size() * ratio);
        frame_.setDevicePixelRatio(ratio);
        frame_.fill(Qt::transparent);
        // What QGroupBox's own paint event draws, onto the pixmap.
        QPainter painter(&frame_);
        painter.setFont(font());
        painter.setPen(palette().color(foregroundRole()));
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
        frameTitle_ = title();
        frameEnabled_ = isEnabled();
    }
    QPainter painter(this);
    const QRect r = event->rect();
    painter.drawPixmap(r, frame_, QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio));
}

void GroupBox::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::PaletteChange:
        case QEvent::EnabledChange:
            frame_ = {};
            break;
        default:
            break;
    }
    QGroupBox::changeEvent(event);
}

void GroupBox::resizeEvent(QResizeEvent* event) {
    frame_ = {};
    QGroupBox::resizeEvent(event);
}

Panel::Panel(const QString& name, QWidget* parent) : QFrame(parent) {
    setObjectName(name);
}

ScrollBox::ScrollBox(const QString& name, QWidget* parent) : QScrollArea(parent) {
    setObjectName(name);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    // The band columns sit on the group's own blue.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0x0b, 0x2a, 0x6b));
    setPalette(palette);
    viewport()->setPalette(palette);
    viewport()->setAutoFillBackground(true);
}

}  // namespace vantrel
