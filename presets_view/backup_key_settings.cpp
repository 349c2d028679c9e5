#include "presets_view/backup_key_settings.h"

#include <QSettings>

namespace vantrel {

BackupKey BackupKeyFromSettings(const QSettings& settings) {
    BackupKey key = DefaultBackupKey;
    const QString line = settings.value(QStringLiteral("backup/lineKey")).toString().trimmed();
    if (const auto parsed = ParseLineKey(line.toStdString())) key.line = *parsed;
    const QString mask = settings.value(QStringLiteral("backup/headerMask")).toString().trimmed();
    if (const auto parsed = ParseHeaderMask(mask.toStdString())) key.headerMask = *parsed;
    return key;
}

}  // namespace vantrel
