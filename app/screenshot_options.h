#pragma once

namespace vantrel {

class MainWindow;

// For screenshots of the window: VANTREL_OPEN_TAB=N opens tab N (0..7) after the start, and
// VANTREL_SAMPLE_VALUES=1 fills every field and pane with the widest text of its scale, and
// VANTREL_SHOW_LOCKED=1 locks the window as the unit's key lock does.
// Nothing happens unless one of them is set.
void ApplyScreenshotOptions(MainWindow& form);

}  // namespace vantrel
