#include "presets_view/backup_key_settings.h"

#include <QSettings>

#include <optional>

namespace vantrel {

BackupKey BackupKeyFromSettings(const QSettings& settings) {
    BackupKey key = DefaultBackupKey;
    const QString line = settings.value(QStringLiteral("backup/lineKey")).toString().trimmed();
    if (const auto parsed = ParseLineKey(line.toStdString())) key.line = *parsed;
    const QString mask = settings.value(QStringLiteral("backup/headerMask")).toString().trimmed();
    if (const auto parsed = ParseHeaderMask(mask.toStdString())) key.headerMask = *parsed;
    return key;
}

std::vector<std::string> BackupKeySettingProblems(const QSettings& settings) {
    std::vector<std::string> problems;
    const auto given = [&settings](const char* name) {
        return settings.contains(QLatin1String(name))
                   ? std::optional(settings.value(QLatin1String(name)).toString().trimmed())
                   : std::nullopt;
    };
    if (const auto line = given("backup/lineKey"); line && !ParseLineKey(line->toStdString()))
        // The key itself is not repeated: a mistyped key is most of the real one.
        problems.push_back(
            "the setting backup/lineKey is not 16 hexadecimal digits; backup files use the "
            "default key");
    if (const auto mask = given("backup/headerMask"); mask && !ParseHeaderMask(mask->toStdString()))
        problems.push_back("the setting backup/headerMask (" + mask->toStdString() +
                           ") is not a number from 0 to 255; backup files use the default mask");
    return problems;
}

}  // namespace vantrel
