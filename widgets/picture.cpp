#include "widgets/picture.h"

#include <QMouseEvent>

#include "widgets/palette.h"
#include "widgets/window_style.h"

namespace vantrel {

Picture::Picture(const QString& name, QWidget* parent) : QLabel(parent) {
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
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
        emit clicked();
    event->accept();
}

TextLabel::TextLabel(const QString& name, const QString& caption, QWidget* parent)
    : QLabel(caption, parent) {
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    applyStyle();
}

void TextLabel::setOpaque(bool opaque) {
    if (opaque_ == opaque) return;
    opaque_ = opaque;
    applyStyle();
}

void TextLabel::setTextColour(const QColor& colour) {
    if (colour_ == colour) return;
    colour_ = colour;
    applyStyle();
}

void TextLabel::applyStyle() {
    // White and the band-number colour are rules of the window's sheet; another colour
    // needs a sheet of its own.
    if (colour_ == QColor(Qt::white) || colour_ == look::PointLabel) {
        if (!styleSheet().isEmpty()) setStyleSheet({});
        look::SetLook(this, colour_ == look::PointLabel ? "point" : "plain");
        setProperty("opaque", opaque_);
        look::Restyle(this);
        return;
    }
    // Opaque: the label sits on a light plate and its number turns dark, so it reads clearly.
    if (opaque_)
        setStyleSheet(QStringLiteral("QLabel { background: %1; color: #061a45;"
                                     " border-radius: 3px; font-weight: bold; }")
                          .arg(colour_.name()));
    else
        setStyleSheet(QStringLiteral("QLabel { background: transparent; color: %1;"
                                     " font-weight: bold; }")
                          .arg(colour_.name()));
}

void TextLabel::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) emit clicked();
}

}  // namespace vantrel
