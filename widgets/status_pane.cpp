#include "widgets/status_pane.h"

namespace vantrel {

StatusPane::StatusPane(const QString& name, QWidget* parent) : QLabel(parent) {
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(
        QStringLiteral("QLabel { background: #061a45; color: #e8f4ff; border: 1px solid #4d77cc;"
                       " border-radius: 2px; padding: 0 2px; }"
                       "QLabel:disabled { color: #7d8aa8; border-color: #3a4f7d; }"));
}

void StatusPane::setValueText(const QString& text) {
    setText(text);
    setAccessibleDescription(text);
}

}  // namespace vantrel
