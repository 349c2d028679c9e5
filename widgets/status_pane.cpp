#include "widgets/status_pane.h"

namespace vantrel {

StatusPane::StatusPane(const QString& name, QWidget* parent) : QLabel(parent) {
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
}

void StatusPane::setValueText(const QString& text) {
    setText(text);
    setAccessibleDescription(text);
}

}  // namespace vantrel
