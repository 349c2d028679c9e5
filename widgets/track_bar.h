#pragma once

#include <QSlider>

#include "widgets/tagged_control.h"

namespace vantrel {

// A track bar: its position is the raw step of its word. The change handler is connected to
// valueChanged, which also fires when the program moves the bar.
class TrackBar : public QSlider, public TaggedControl {
    Q_OBJECT
  public:
    TrackBar(const QString& name, Qt::Orientation orientation, int maximum,
             QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vantrel
