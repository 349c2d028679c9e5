#include "widgets/status_pane.h"

#include <QPainter>

#include "widgets/palette.h"
#include "widgets/window_style.h"

namespace vantrel {

PlateLabel::PlateLabel(const QString& text, const QColor& textColour, int padding,
                       QWidget* parent)
    : QLabel(text, parent) {
    setAlignment(Qt::AlignCenter);
    setContentsMargins(1 + padding, 1, 1 + padding, 1);
    look::SetTextColours(this, textColour, look::PaneDisabledText);
}

void PlateLabel::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        look::PaintPlate(painter, QRectF(rect()), 2, look::GrooveDark,
                         isEnabled() ? look::PanelEdge : look::PaneDisabledEdge);
    }
    QLabel::paintEvent(event);
}

StatusPane::StatusPane(const QString& name, QWidget* parent)
    : PlateLabel({}, look::PaneText, 2, parent) {
    setObjectName(name);
}

void StatusPane::setValueText(const QString& text) {
    setText(text);
    setAccessibleDescription(text);
}

}  // namespace vantrel
