// The commands that keep a unit's settings in a backup file: backup, restore.

#include <QJsonArray>
#include <QJsonObject>
#include <cctype>
#include <filesystem>
#include <iostream>

#include "cli/cli_run.h"
#include "cli/stop_signals.h"
#include "exchange/readable_settings.h"
#include "exchange/small_file.h"
#include "link/system_addresses.h"
#include "presets/backup_file.h"
#include "presets/backup_store.h"

namespace vantrel {

std::vector<std::string> CliRun::ScrambledBackupLines(const ParameterModel& model,
                                                      const BackupKey& key) {
    std::vector<std::string> lines;
    for (const std::string& line : BuildBackupLines(model, key))
        lines.push_back(ScrambleLine(line, key));
    return lines;
}

int CliRun::SayBackupWritten(const UnitLink& link, const std::string& written) const {
    if (o_.json)
        PrintJson(QJsonObject{{"port", QString::fromStdString(link.Port())},
                              {"file", QString::fromStdString(written)}});
    else
        Say(link.Port() + ": " + written);
    return exitcode::Ok;
}

namespace {

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "site/unit1.Nddt" gives the folder "site" and the backup name "unit1"; ".Nddt" is added
// when it is missing, as the editor does for a typed name.
std::pair<std::filesystem::path, std::string> SplitBackupPath(const std::string& file) {
    std::filesystem::path path = PathFromUtf8(file);
    std::string name = Utf8FromPath(path.filename());
    if (name.size() > BackupExtension.size() &&
        name.compare(name.size() - BackupExtension.size(), BackupExtension.size(),
                     BackupExtension) == 0)
        name.resize(name.size() - BackupExtension.size());
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    return {folder, name};
}

const char* ReadStatusText(BackupReadStatus status) {
    switch (status) {
        case BackupReadStatus::Ok:
            return "ok";
        case BackupReadStatus::WrongModel:
            return "File format error!";
        case BackupReadStatus::LineTotalMismatch:
        case BackupReadStatus::ChecksumMismatch:
        case BackupReadStatus::WordsOutOfPlace:
            return "Data file is corrupted!";
        case BackupReadStatus::Unreadable:
        case BackupReadStatus::BadDataLine:
            break;
    }
    return "Data file is corrupted! (not a backup file)";
}

}  // namespace

int CliRun::Backup() {
    if (BySiteUnits()) return BackupSiteUnits();
    if (o_.args.size() != 1) return Fail(exitcode::Usage, "backup needs one FILE.Nddt");
    if (SeveralUnits())
        return Fail(exitcode::Usage, "backup writes one file: give one --port at a time");
    // Plain references rather than a structured binding: the lambda below captures them,
    // which clang-tidy 14 cannot parse.
    const auto split = SplitBackupPath(o_.args[0]);
    const std::filesystem::path& folder = split.first;
    const std::string& name = split.second;
    if (!IsValidBackupName(name)) return Fail(exitcode::Usage, "not a file name: " + o_.args[0]);
    // Found before the download, not after it.
    if (const int s =
            CheckDestination(Utf8FromPath(folder / PathFromUtf8(name + ".Nddt")), o_.args[0]);
        s != exitcode::Ok)
        return s;
    const BackupKey key = SettingsBackupKey();
    return OnEachUnit([&](UnitLink& link) {
        // Only a complete download reaches here, so a failed one leaves no file behind.
        const std::vector<std::string> lines = ScrambledBackupLines(link.model, key);
        switch (WriteBackup(folder, name, lines)) {
            case BackupFileResult::Ok:
                break;
            case BackupFileResult::InvalidName:
                return Fail(exitcode::Usage, "not a file name: " + o_.args[0]);
            default:
                return Fail(exitcode::BadFile, "cannot write " + o_.args[0]);
        }
        const std::string written = Utf8FromPath(folder / PathFromUtf8(name + ".Nddt"));
        return SayBackupWritten(link, written);
    });
}

int CliRun::Restore() {
    if (o_.args.size() != 1) return Fail(exitcode::Usage, "restore needs one FILE.Nddt");
    // Checked whole before any port is opened: a bad file sends nothing to any unit.
    BackupContents contents;
    if (const int s = ReadBackupFile(o_.args[0], contents); s != exitcode::Ok) return s;

    if (o_.dryRun) return RestoreDryRun(contents);
    if (!o_.yes) {
        std::size_t units = o_.ports.empty() ? 1 : o_.ports.size();
        if (BySiteUnits()) {
            std::vector<SiteUnit> chosen;
            if (const int s = ChosenSiteUnits(chosen); s != exitcode::Ok) return s;
            units = chosen.size();
        }
        std::cerr << "Load Mode：" << o_.args[0] << " ? (" << units
                  << (units == 1 ? " unit" : " units") << ") [y/N] " << std::flush;
        const auto answer = ReadStdinLine();
        if (!answer && StopSignals::Requested()) return StoppedAtPrompt(nullptr);
        if (!answer || (Lower(*answer) != "y" && Lower(*answer) != "yes"))
            return Fail(exitcode::Usage, "not confirmed; nothing sent (--yes skips the question)");
    }
    return OnEachUnit([&](UnitLink& link) {
        if (const int locked = CheckKeyLock(link); locked != exitcode::Ok) return locked;
        StoreBackupWords(contents.words, link.model);
        if (!link.Upload()) return LinkFailed(link, "the upload");
        if (o_.json)
            PrintJson(QJsonObject{{"port", QString::fromStdString(link.Port())},
                                  {"restored", QString::fromStdString(o_.args[0])}});
        else
            Say(link.Port() + ": restored " + o_.args[0]);
        return exitcode::Ok;
    });
}

int CliRun::RestoreDryRun(const BackupContents& contents) {
    return OnEachUnit([&](UnitLink& link) {
        // What the upload would leave: the unit's words with the file's stored over them.
        ParameterModel restored = link.model;
        StoreBackupWords(contents.words, restored);
        const std::vector<SettingDifference> changes =
            CompareSettings(ReadableImage(link.model.image), ReadableImage(restored.image));
        const bool locked = link.model.Mirror(sysaddr::AutoKeyLock) == 1;
        if (o_.json) {
            QJsonArray list;
            for (const SettingDifference& d : changes)
                list.append(
                    QJsonObject{{"name", QString::fromStdString(d.name)},
                                {"now", QString::fromStdString(d.first.value_or(""))},
                                {"restored", QString::fromStdString(d.second.value_or(""))}});
            PrintJson(QJsonObject{{"port", QString::fromStdString(link.Port())},
                                  {"file", QString::fromStdString(o_.args[0])},
                                  {"dryRun", true},
                                  {"keyLock", locked},
                                  {"changes", list}});
            return exitcode::Ok;
        }
        std::cout << link.Port() << ": restoring " << o_.args[0] << " would change "
                  << changes.size() << (changes.size() == 1 ? " setting" : " settings")
                  << "; nothing was written (--dry-run)\n";
        if (locked)
            std::cout << link.Port() << ": the unit's key lock is on: the restore will need its "
                      << "password\n";
        if (!changes.empty()) std::cout << DifferencesText(changes, link.Port(), o_.args[0]);
        std::cout << std::flush;
        return exitcode::Ok;
    });
}

int CliRun::ReadBackupFile(const std::string& file, BackupContents& contents) const {
    const auto [folder, name] = SplitBackupPath(file);
    std::vector<std::string> lines;
    switch (ReadBackup(folder, name, lines)) {
        case BackupFileResult::Ok:
            break;
        case BackupFileResult::NotFound:
        case BackupFileResult::InvalidName: {
            std::error_code error;
            if (std::filesystem::is_directory(PathFromUtf8(file), error))
                return Fail(exitcode::BadFile, file + " is a folder, not a backup file");
            return Fail(exitcode::BadFile, file + ": File not find!");
        }
        case BackupFileResult::TooLarge:
            return Fail(exitcode::BadFile, file + ": too large for a backup file");
        case BackupFileResult::WriteFailed:
            return Fail(exitcode::BadFile, file + ": cannot be read");
    }
    contents = ReadBackupLines(lines, SettingsBackupKey());
    if (contents.status != BackupReadStatus::Ok)
        return Fail(exitcode::BadFile, file + ": " + ReadStatusText(contents.status));
    return exitcode::Ok;
}

int CliRun::LoadBackup(const std::string& file, ParameterModel& model) {
    BackupContents contents;
    if (const int s = ReadBackupFile(file, contents); s != exitcode::Ok) return s;
    StoreBackupWords(contents.words, model);
    return exitcode::Ok;
}

int CliRun::LoadImage(const std::string& source, ParameterModel& model, std::string& label) {
    if (source != "unit") {
        label = source;
        return LoadBackup(source, model);
    }
    if (SeveralUnits())
        return Fail(exitcode::Usage, "diff compares one unit: give one --port or --unit");
    // A site unit is found by its code and refused when another stands on its port, as for
    // the commands that write.
    std::vector<UnitTarget> targets;
    if (const int s = Targets(targets); s != exitcode::Ok) return s;
    return OnUnit(
        targets.front(),
        [&](UnitLink& link) {
            model.image = link.model.image;
            label = link.Port();
            return exitcode::Ok;
        },
        nullptr);
}

}  // namespace vantrel
