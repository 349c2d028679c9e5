#include "widgets/edit_box.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>

#include "widgets/palette.h"
#include "widgets/window_style.h"

namespace vantrel {

EditBox::EditBox(const QString& name, QWidget* parent) : QLineEdit(parent) {
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    // The face and frame are painted here; the line edit draws only the text, on no panel.
    setFrame(false);
    look::SetMadePalette(
        this, look::MadeLook::EditBox, look::TextDark, look::FieldDisabledText,
        [](QPalette& palette, const QColor& text, const QColor& disabled) {
            for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                palette.setColor(group, QPalette::Base, Qt::transparent);
                palette.setColor(group, QPalette::Text,
                                 group == QPalette::Disabled ? disabled : text);
            }
        });
    setTextMargins(frameWidth(), frameWidth(), frameWidth(), frameWidth());
}

int EditBox::frameWidth() const {
    return frame_ == look::PlainFrame ? 1 : 2;
}

void EditBox::setFrameColour(const QColor& colour) {
    if (frame_ == colour) return;
    frame_ = colour;
    setTextMargins(frameWidth(), frameWidth(), frameWidth(), frameWidth());
    // One edit can pass the focus frame back and forth between a band's boxes (a drag
    // writes frequency, then gain); the repaint comes once the event at hand is done.
    update();
}

void EditBox::showText(const QString& text) {
    if (hasFocus() || this->text() != text) setText(text);
}

void EditBox::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        look::PaintPlate(painter, QRectF(rect()), 2,
                         isEnabled() ? look::FieldFace : look::FieldDisabledFace, frame_,
                         frameWidth());
    }
    QLineEdit::paintEvent(event);
}

void EditBox::clicked() {
    if (handler_) handler_->EqFieldClick(this);
}

void EditBox::arrowKey(int key, bool* taken) {
    if (handler_) *taken = handler_->EqFieldKeyDown(this, key);
}

void EditBox::left() {
    if (handler_) handler_->EqFieldExit(this);
}

void EditBox::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    clicked();
}

void EditBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down: {
            bool taken = false;
            arrowKey(event->key(), &taken);
            if (taken) {
                event->accept();
                return;
            }
            break;
        }
        default:
            break;
    }
    if (handler_ || isSignalConnected(QMetaMethod::fromSignal(&EditBox::character))) {
        QString text = event->text();
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            text = QStringLiteral("\r");
        else if (event->key() == Qt::Key_Backspace)
            text = QStringLiteral("\b");
        const bool isCharacter =
            !text.isEmpty() &&
            (text[0].isPrint() || text == QStringLiteral("\r") || text == QStringLiteral("\b"));
        bool keep = true;
        if (isCharacter) {
            if (handler_) keep = handler_->EqFieldKeyPress(this, text);
            emit character(text, &keep);
        }
        if (!keep) {
            event->accept();
            return;
        }
        if (isCharacter && text == QStringLiteral("\r")) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void EditBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    left();
}

}  // namespace vantrel
