#pragma once

class QWidget;

namespace vantrel::presets {

// The System page's "Equipment Mode Management" and "Computer Data Backup Mnagement" groups.
void BuildPresetGroups(QWidget* page);

}  // namespace vantrel::presets
