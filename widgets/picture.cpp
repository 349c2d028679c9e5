#include "widgets/picture.h"

#include <QMouseEvent>
#include <QPainter>

#include "widgets/palette.h"
#include "widgets/window_style.h"

namespace vantrel {

Picture::Picture(const QString& name, QWidget* parent) : QLabel(parent) {
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
}

void Picture::clicked() {
    if (handler_) handler_->TypePictureClick(this);
}

void Picture::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(event);
    event->accept();
}

void Picture::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(event);
    event->accept();
}

void Picture::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseReleased(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        clicked();
    event->accept();
}

TextLabel::TextLabel(const QString& name, const QString& caption, QWidget* parent)
    : QLabel(caption, parent) {
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    applyColours();
}

void TextLabel::setOpaque(bool opaque) {
    if (opaque_ == opaque) return;
    opaque_ = opaque;
    applyColours();
}

void TextLabel::setTextColour(const QColor& colour) {
    if (colour_ == colour) return;
    colour_ = colour;
    applyColours();
}

void TextLabel::applyColours() {
    // Opaque: the label sits on a plate of its colour and its number turns dark, so it reads
    // clearly.
    look::SetTextColours(this, opaque_ ? look::PlateText : colour_);
    update();
}

void TextLabel::paintEvent(QPaintEvent* event) {
    if (opaque_) {
        QPainter painter(this);
        look::PaintPlate(painter, QRectF(rect()), 3, colour_, {});
    }
    QLabel::paintEvent(event);
}

void TextLabel::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) emit clicked();
}

}  // namespace vantrel
