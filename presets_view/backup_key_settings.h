#pragma once

#include <string>
#include <vector>

#include "presets/backup_file.h"

class QSettings;

namespace vantrel {

// The key and mask from the settings "backup/lineKey" and "backup/headerMask"; a missing or
// unreadable value gives its default.
BackupKey BackupKeyFromSettings(const QSettings& settings);

// One line for each of the two settings that is given but cannot be read, so a mistyped key
// is told rather than replaced by the default without a word; empty when both are usable.
// A line never holds the key's value.
std::vector<std::string> BackupKeySettingProblems(const QSettings& settings);

}  // namespace vantrel
