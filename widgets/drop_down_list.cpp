#include "widgets/drop_down_list.h"

#include <QAbstractItemView>
#include <QPainter>

namespace vantrel {

DropDownList::DropDownList(const QString& name, const QStringList& items, QWidget* parent)
    : QComboBox(parent) {
    setObjectName(name);
    setEditable(false);
    addItems(items);
    setFocusPolicy(Qt::StrongFocus);
}

void DropDownList::showPopup() {
    QAbstractItemView* list = view();
    list->setTextElideMode(Qt::ElideNone);
    list->setMinimumWidth(qMax(width(), list->sizeHintForColumn(0) + 12));
    QComboBox::showPopup();
}

// The arrow of the drop-down button, painted over the styled face.
void DropDownList::paintEvent(QPaintEvent* event) {
    QComboBox::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal cx = width() - 7.5;
    const qreal cy = height() / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isEnabled() ? QColor(0x10, 0x18, 0x30) : QColor(0x6a, 0x72, 0x86));
    painter.drawPolygon(
        QPolygonF{QPointF(cx - 3.5, cy - 2), QPointF(cx + 3.5, cy - 2), QPointF(cx, cy + 2.5)});
}

}  // namespace vantrel
