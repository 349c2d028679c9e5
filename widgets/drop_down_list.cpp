#include "widgets/drop_down_list.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QPainter>

#include "widgets/accessible_controls.h"
#include "widgets/palette.h"
#include "widgets/window_style.h"

namespace vantrel {

DropDownList::DropDownList(const QString& name, const QStringList& items, QWidget* parent)
    : QComboBox(parent) {
    InstallAccessibleControls();
    setObjectName(name);
    setEditable(false);
    addItems(items);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!QAccessible::isActive()) return;
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    });
}

void DropDownList::showPopup() {
    // The popup is made on first use only: a window holds hundreds of these lists.
    QAbstractItemView* list = view();
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, look::FieldFace);
    palette.setColor(QPalette::Text, look::TextDark);
    palette.setColor(QPalette::Highlight, look::ListSelection);
    palette.setColor(QPalette::HighlightedText, look::TextLight);
    list->setPalette(palette);
    list->setTextElideMode(Qt::ElideNone);
    list->setMinimumWidth(qMax(width(), list->sizeHintForColumn(0) + 12));
    QComboBox::showPopup();
}

// A white field with a thin blue edge (the focus frame while the keyboard is on it), the
// current item and a drop-down button with its arrow.
void DropDownList::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool enabled = isEnabled();
    const bool focused = hasFocus();
    look::PaintPlate(painter, QRectF(rect()), 2,
                     enabled ? look::FieldFace : look::FieldDisabledFace,
                     focused ? look::FocusFrame : look::PanelEdge, focused ? 2 : 1);
    const int button = width() - 1 - DropDownWidth;
    painter.fillRect(QRect(button, 1, 1, height() - 2), look::PanelEdge);

    painter.setPen(enabled ? look::TextDark : look::FieldDisabledText);
    const QRect field(2, 1, button - 2, height() - 2);
    painter.drawText(field.adjusted(1, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, currentText());

    painter.setRenderHint(QPainter::Antialiasing);
    const qreal cx = width() - 7.5;
    const qreal cy = height() / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(enabled ? look::TextDark : QColor(0x6a, 0x72, 0x86));
    painter.drawPolygon(
        QPolygonF{QPointF(cx - 3.5, cy - 2), QPointF(cx + 3.5, cy - 2), QPointF(cx, cy + 2.5)});
}

}  // namespace vantrel
