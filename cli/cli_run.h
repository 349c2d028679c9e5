#pragma once

// One run of vantrel-cli, shared by the files of its command groups.

#include <QJsonValue>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/passwords_in.h"
#include "cli/unit_link.h"
#include "cli/unit_runner.h"
#include "link_qt/site_file.h"
#include "presets/backup_file.h"

namespace vantrel {

struct BackupContents;
struct EqImportPlan;

constexpr int SystemPasswordLength = 6;
// As the window says it when its Music EQ is locked.
constexpr const char* MusicAutoRefusal =
    "The Music EQ cannot be edited in Auto mode; choose Manual first.";

class CliRun {
  public:
    explicit CliRun(const CliOptions& options);

    int Run();

  private:
    // cli_units.cpp
    int Ports();
    int Probe();
    int Status();
    // cli_complete.cpp: the words the shell's completion offers
    int Complete();
    // cli_backup.cpp
    int Backup();
    int Restore();
    int RestoreDryRun(const BackupContents& contents);
    // cli_modes.cpp
    int Mode();
    // cli_settings.cpp
    int Get();
    int Set();
    // cli_compare.cpp
    int Dump();
    int Diff();
    // cli_eq.cpp
    int Eq();
    int EqExport();
    int EqImport();
    int EqImportDryRun(const UnitLink& link, const EqImportPlan& plan) const;

    // A NAME=VALUE of set, read and checked before any port opens.
    struct SettingChange;
    int ReadChanges(std::vector<SettingChange>& changes) const;
    // The window's rules a change must pass on this unit; checked before anything is sent.
    int RefusedChange(const UnitLink& link, const std::vector<SettingChange>& changes) const;
    // What set would write and what it changes, with nothing sent.
    int SetDryRun(const UnitLink& link, const std::vector<SettingChange>& changes,
                  bool gated) const;
    void ReportChanges(const UnitLink& link, const std::vector<SettingChange>& changes,
                       const std::vector<ParamAddress>& moved) const;

    // A backup file read whole and checked; prints why and gives the exit status when it
    // fails.
    int ReadBackupFile(const std::string& file, BackupContents& contents) const;
    // A backup file's words in an image; prints why and gives the exit status when it fails.
    int LoadBackup(const std::string& file, ParameterModel& model);
    // A image from "unit" (downloaded) or a backup file.
    int LoadImage(const std::string& source, ParameterModel& model, std::string& label);

    // Connects to one unit: the given port, or the first found by the editor's search over
    // every port. Prints why when it fails and gives the exit status.
    int ConnectTo(UnitLink& link, const std::optional<std::string>& port);
    // The units a command runs on; one without a port stands for "search them all". Gives
    // the exit status when the site file or a unit's name is wrong.
    int Targets(std::vector<UnitTarget>& targets);
    // --unit or --all-units: the units come from the site file.
    bool BySiteUnits() const;
    bool SeveralUnits() const;
    // cli_site.cpp
    int Site();
    int SiteScan();
    // The site file, read once; prints why and gives the exit status when it fails.
    int LoadSite();
    // The units named on the command line, in the site file's order for --all-units.
    int ChosenSiteUnits(std::vector<SiteUnit>& units);
    // Each unit found by its code: on its own port, or, moved, on another; refused when not.
    int SiteTargets(std::vector<UnitTarget>& targets);
    // backup --unit/--all-units DIR: one file per unit, named after it.
    int BackupSiteUnits();
    std::string SitePath() const;
    // Connects to one unit, refuses it when its management code is not the one expected, runs
    // the command and says goodbye; managementCode, when given, gets the unit's code.
    // A unit refused because its management code is not the one its target expects.
    static std::string WrongUnitText(const UnitTarget& target, const std::string& port,
                                     const std::string& code);
    int OnUnit(const UnitTarget& target, const std::function<int(UnitLink&)>& command,
               std::string* managementCode);
    // Runs a command on every target, side by side (--jobs caps how many at once), each
    // unit's output kept together and printed in the order of the targets; with --json one
    // array of the units. The worst status is the result (WorstStatus).
    int OnEachUnit(const std::function<int(UnitLink&)>& command);

    // The unit's key lock is on: the key-lock password must be given before a change.
    int CheckKeyLock(UnitLink& link);
    // The system password, asked once for all units of the call; none when it was not given.
    const std::optional<std::string>& SystemPassword();

    // A file to be written after the download: the folder must exist and take a new file,
    // and the file must not be a folder or refuse writing. Says why and gives exit 4 when not.
    // given: the path as the command line named it.
    int CheckDestination(const std::string& path, const std::string& given) const;

    int Fail(int status, const std::string& message) const;
    // The backup key of the settings; a setting given but unreadable is said once on
    // standard error, since files written with the default then do not open elsewhere.
    BackupKey SettingsBackupKey() const;
    // A link call that did not finish: why, and what the unit holds when that is known. A
    // stop signal gives the status 130 and says done when nothing more is known.
    // also: a sentence that holds whatever the link said (the level left raised).
    int LinkFailed(const UnitLink& link, const std::string& what,
                   const std::string& done = "nothing more was sent",
                   const std::string& also = {}) const;
    // A prompt or question that a stop signal ended.
    int StoppedAtPrompt(const UnitLink* link) const;
    void Say(const std::string& line) const;
    // The unit's image as the lines of a backup file, scrambled with key.
    static std::vector<std::string> ScrambledBackupLines(const ParameterModel& model,
                                                         const BackupKey& key);
    // "PORT: FILE" or its JSON, for a backup written; exit 0.
    int SayBackupWritten(const UnitLink& link, const std::string& written) const;
    void PrintJson(const QJsonValue& value) const;

    const CliOptions& o_;
    mutable Progress progress_;
    PasswordSource passwords_;
    std::optional<std::string> keyLockPassword_;
    bool keyLockAsked_ = false;
    std::optional<std::string> systemPassword_;
    bool systemPasswordAsked_ = false;
    std::optional<SiteFile> site_;
    // Held while a password is asked or checked against the one already given.
    std::mutex asking_;
    mutable std::once_flag backupKeyTold_;
};

}  // namespace vantrel
