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
    // A new position repaints only the stretch between the old thumb and the new one.
    void sliderChange(SliderChange change) override;

  private:
    // Along the bar: where the thumb of a value begins, in pixels from the bar's start.
    int thumbStart(int value) const;
    int shownValue_ = 0;
};

}  // namespace vantrel
