#include "widgets/containers.h"

#include <QPalette>

#include "widgets/window_style.h"

namespace vantrel {

GroupBox::GroupBox(const QString& name, const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent) {
    setObjectName(name);
}

void GroupBox::setAlarm(bool alarm) {
    setProperty("alarm", alarm);
    look::Restyle(this);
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
