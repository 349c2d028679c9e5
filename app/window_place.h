#pragma once

class QSettings;

namespace vantrel {

class MainWindow;

// The window opens where and as large as it was last closed (window/geometry), brought
// inside the screen's free area as every opening is; a window closed maximised keeps its
// size from before.
void RestoreWindowPlace(MainWindow& form, const QSettings& settings);
void SaveWindowPlace(MainWindow& form, QSettings& settings);

}  // namespace vantrel
