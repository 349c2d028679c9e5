#pragma once

#include <QColor>
#include <QLabel>

#include "widgets/tagged_control.h"

namespace vantrel {

// A text on a dark rounded plate with a thin edge.
class PlateLabel : public QLabel {
    Q_OBJECT
  public:
    // `padding`: the room between the edge and the text, left and right.
    PlateLabel(const QString& text, const QColor& textColour, int padding, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// A status pane: the framed text beside a slider. Its hint is the value kind (or, on a volume
// pane, the last position shown). The shown text is also its accessible description.
class StatusPane : public PlateLabel, public TaggedControl {
    Q_OBJECT
  public:
    explicit StatusPane(const QString& name, QWidget* parent = nullptr);

    void setValueText(const QString& text);
};

}  // namespace vantrel
