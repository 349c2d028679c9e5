#include "widgets/edit_box.h"

#include <QKeyEvent>

#include "widgets/palette.h"
#include "widgets/window_style.h"

namespace vantrel {

EditBox::EditBox(const QString& name, QWidget* parent) : QLineEdit(parent) {
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    applyStyle();
}

void EditBox::setFrameColour(const QColor& colour) {
    if (frame_ == colour) return;
    frame_ = colour;
    applyStyle();
}

void EditBox::applyStyle() {
    // The plain and the focus frame are rules of the window's sheet; another colour needs a
    // sheet of its own.
    if (frame_ == look::PlainFrame || frame_ == look::FocusFrame) {
        if (!styleSheet().isEmpty()) setStyleSheet({});
        if (!testAttribute(Qt::WA_WState_Polished)) {
            look::SetLook(this, lookOfFrame());
            return;
        }
        // Restyled once the event at hand is done: one edit can pass the focus frame back
        // and forth between a band's boxes (a drag writes frequency, then gain), and only
        // where it ends is shown.
        if (restylePending_) return;
        restylePending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                restylePending_ = false;
                const QString look = QString::fromLatin1(lookOfFrame());
                if (property("look").toString() != look) look::SetLook(this, lookOfFrame());
            },
            Qt::QueuedConnection);
        return;
    }
    setStyleSheet(QStringLiteral("QLineEdit { background: #ffffff; color: #101830;"
                                 " border: %2px solid %1; border-radius: 2px; padding: 0px; }"
                                 "QLineEdit:disabled { background: #aab3c5; color: #4a5266; }")
                      .arg(frame_.name())
                      .arg(frame_ == QColor(128, 128, 128) ? 1 : 2));
}

const char* EditBox::lookOfFrame() const {
    return frame_ == look::FocusFrame ? "focus" : "plain";
}

void EditBox::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (onClick) onClick();
}

void EditBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (onKeyDown && onKeyDown(event->key())) {
                event->accept();
                return;
            }
            break;
        default:
            break;
    }
    if (onKeyPress) {
        QString text = event->text();
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            text = QStringLiteral("\r");
        else if (event->key() == Qt::Key_Backspace)
            text = QStringLiteral("\b");
        const bool isCharacter =
            !text.isEmpty() &&
            (text[0].isPrint() || text == QStringLiteral("\r") || text == QStringLiteral("\b"));
        if (isCharacter && !onKeyPress(text)) {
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
    if (onExit) onExit();
}

}  // namespace vantrel
