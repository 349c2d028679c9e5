#pragma once

#include <QString>

class QWidget;

namespace vantrel {

// What a screen reader is told about the window's lists and sliders. Qt names a list that
// cannot be typed into by its current item on Linux, and a slider reports its raw step; here
// a list is named by its own accessible name (its item is its value), and a slider gives the
// value as its pane shows it, with the unit: "3.0 dB", "1000.0 Hz", "Off". Both carry their
// value text as description too, where Qt's AT-SPI bridge lets a reader find it.
// A spin pair's two arrows are two push buttons under the pair, named "<base> down" and
// "<base> up", each with a Press action. A window button is a push button; an on/off one
// (BitmapButton::Toggle) a check box, a choice group's member a radio button, checked while
// on or chosen. Installed once, by the first list, slider, pair or button.
void InstallAccessibleControls();

// A slider's value as the window shows it, for its word (its tag): "3.0 dB".
class TrackBar;
QString SliderValueText(const TrackBar& bar);

}  // namespace vantrel
