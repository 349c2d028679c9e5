#include "widgets/drop_down_list.h"

namespace vantrel {

DropDownList::DropDownList(const QString& name, const QStringList& items, QWidget* parent)
    : QComboBox(parent) {
    setObjectName(name);
    setEditable(false);
    addItems(items);
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(QStringLiteral(
        "QComboBox { background: #ffffff; color: #101830; border: 1px solid #4d77cc;"
        " border-radius: 2px; padding: 0 2px; }"
        "QComboBox:disabled { background: #aab3c5; color: #4a5266; }"
        "QComboBox::drop-down { width: 14px; border-left: 1px solid #4d77cc; }"
        "QComboBox QAbstractItemView { background: #ffffff; color: #101830;"
        " selection-background-color: #2c6cd6; selection-color: #ffffff; }"));
}

}  // namespace vantrel
