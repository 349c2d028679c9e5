#include "app/qt_message_boxes.h"

#include <QMessageBox>

namespace vantrel {

void QtMessageBoxes::Inform(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, owner_);
    box.exec();
}

void QtMessageBoxes::Inform(const QString& title, const QString& text, const QString& details) {
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, owner_);
    box.setInformativeText(details);
    box.exec();
}

bool QtMessageBoxes::Ask(const QString& title, const QString& text) {
    return Ask(title, text, QString());
}

bool QtMessageBoxes::Ask(const QString& title, const QString& text, const QString& details) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, owner_);
    // Every question here sends something to the unit: a stray Return must not.
    box.setDefaultButton(QMessageBox::No);
    if (!details.isEmpty()) box.setInformativeText(details);
    return box.exec() == QMessageBox::Yes;
}

bool QtMessageBoxes::Confirm(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                    owner_);
    return box.exec() == QMessageBox::Ok;
}

}  // namespace vantrel
