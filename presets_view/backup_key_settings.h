#pragma once

#include "presets/backup_file.h"

class QSettings;

namespace vantrel {

// The key and mask from the settings "backup/lineKey" and "backup/headerMask"; a missing or
// unreadable value gives its default.
BackupKey BackupKeyFromSettings(const QSettings& settings);

}  // namespace vantrel
