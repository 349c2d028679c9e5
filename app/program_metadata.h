#pragma once

#include <QIcon>

namespace vantrel {

// The names that Qt files the settings under (~/.config/Vantrel/) and shows, the version
// and the desktop entry's name. Works before the application object exists.
void SetProgramMetadata();

// The program's icon in every size that ships, for the window and the task bar.
QIcon ProgramIcon();

}  // namespace vantrel
