#include "widgets/containers.h"

#include <QPalette>

namespace vantrel {

namespace {
QString GroupStyle(const QString& name, const QString& edge) {
    return QStringLiteral(
               "QGroupBox#%1 { color: #ffffff; font-weight: bold; border: 1px solid %2;"
               " border-radius: 4px; margin-top: 7px; background: #0b2a6b; }"
               "QGroupBox#%1:disabled { color: #9aa6c2; }"
               "QGroupBox#%1::title { subcontrol-origin: margin; left: 7px; padding: 0 3px; }")
        .arg(name, edge);
}
}  // namespace

GroupBox::GroupBox(const QString& name, const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent) {
    setObjectName(name);
    setStyleSheet(GroupStyle(name, QStringLiteral("#4d77cc")));
}

void GroupBox::setAlarm(bool alarm) {
    setStyleSheet(
        GroupStyle(objectName(), alarm ? QStringLiteral("#ff3030") : QStringLiteral("#4d77cc")));
}

Panel::Panel(const QString& name, QWidget* parent) : QFrame(parent) {
    setObjectName(name);
    setStyleSheet(QStringLiteral("QFrame#%1 { background: transparent; border: none; }").arg(name));
}

ScrollBox::ScrollBox(const QString& name, QWidget* parent) : QScrollArea(parent) {
    setObjectName(name);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setStyleSheet(
        QStringLiteral("QScrollArea#%1 { background: transparent; border: none; }").arg(name));
    // The band columns sit on the group's own blue.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0x0b, 0x2a, 0x6b));
    setPalette(palette);
    viewport()->setPalette(palette);
    viewport()->setAutoFillBackground(true);
}

}  // namespace vantrel
