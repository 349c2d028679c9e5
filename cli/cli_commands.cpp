#include "cli/cli_commands.h"

#include <unistd.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSerialPortInfo>
#include <QSettings>
#include <QStringList>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "cli/cli_texts.h"
#include "cli/passwords_in.h"
#include "cli/setting_values.h"
#include "cli/stop_signals.h"
#include "cli/unit_link.h"
#include "exchange/eq_exchange.h"
#include "exchange/eq_text.h"
#include "exchange/readable_settings.h"
#include "exchange/small_file.h"
#include "link/system_addresses.h"
#include "link_qt/qt_serial_port.h"
#include "params/music_words.h"
#include "params/volume_limits.h"
#include "presets/backup_file.h"
#include "presets/backup_store.h"
#include "presets/mode_name_check.h"
#include "presets_view/backup_key_settings.h"

namespace vantrel {

namespace {

constexpr int SystemPasswordLength = 6;
// As the window says it when its Music EQ is locked.
constexpr const char* MusicAutoRefusal =
    "The Music EQ cannot be edited in Auto mode; choose Manual first.";
constexpr int KeyLockPasswordLength = 4;

class CliRun {
  public:
    explicit CliRun(const CliOptions& options)
        : o_(options),
          progress_(!options.quiet && isatty(STDERR_FILENO)),
          passwords_(options.passwordStdin) {}

    int Run();

  private:
    int Ports();
    int Probe();
    int Backup();
    int Restore();
    int Mode();
    int Get();
    int Set();
    int Dump();
    int Eq();
    int Diff();

    // A backup file's words in an image; prints why and gives the exit status when it fails.
    int LoadBackup(const std::string& file, ParameterModel& model);
    // A image from "unit" (downloaded) or a backup file.
    int LoadImage(const std::string& source, ParameterModel& model, std::string& label);

    // Connects to one unit: the given port, or the first found by the editor's search over
    // every port. Prints why when it fails and gives the exit status.
    int ConnectTo(UnitLink& link, const std::optional<std::string>& port);
    // The ports a command runs on in turn; one empty entry stands for "search them all".
    std::vector<std::optional<std::string>> Targets() const;
    // Runs a command on every target; the first failure's status is the result, and the
    // rest still run.
    int OnEachUnit(const std::function<int(UnitLink&)>& command);

    // The unit's key lock is on: the key-lock password must be given before a change.
    int CheckKeyLock(UnitLink& link);

    int Fail(int status, const std::string& message) const;
    // A link call that did not finish: why, and what the unit holds when that is known. A
    // stop signal gives the status 130 and says done when nothing more is known.
    // also: a sentence that holds whatever the link said (the level left raised).
    int LinkFailed(const UnitLink& link, const std::string& what,
                   const std::string& done = "nothing more was sent",
                   const std::string& also = {}) const;
    // A prompt or question that a stop signal ended.
    int StoppedAtPrompt(const UnitLink* link) const;
    void Say(const std::string& line) const;
    void PrintJson(const QJsonValue& value) const;

    const CliOptions& o_;
    mutable Progress progress_;
    PasswordSource passwords_;
    std::optional<std::string> keyLockPassword_;
    bool keyLockAsked_ = false;
};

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

int CliRun::Fail(int status, const std::string& message) const {
    progress_.Done();
    std::cerr << "vantrel-cli: " << message << std::endl;
    return status;
}

int CliRun::LinkFailed(const UnitLink& link, const std::string& what, const std::string& done,
                       const std::string& also) const {
    const std::string& details = link.failureDetails();
    std::string message =
        link.stopped()
            ? "stopped by " + link.failure() + ". " + (details.empty() ? done : details)
            : what + " failed (" + link.failure() + ")" + (details.empty() ? "" : ". " + details);
    if (!also.empty()) message += (message.back() == '.' ? " " : ". ") + also;
    return Fail(link.stopped() ? exitcode::Stopped : exitcode::LinkFailed,
                link.Port() + ": " + message);
}

int CliRun::StoppedAtPrompt(const UnitLink* link) const {
    const std::string where = link ? link->Port() + ": " : std::string();
    return Fail(exitcode::Stopped, where + "stopped by " + StopSignals::Name() +
                                       " at the prompt; nothing more was sent");
}

void CliRun::Say(const std::string& line) const {
    if (!o_.quiet) std::cout << line << std::endl;
}

void CliRun::PrintJson(const QJsonValue& value) const {
    QJsonDocument document;
    if (value.isArray())
        document.setArray(value.toArray());
    else
        document.setObject(value.toObject());
    std::cout << document.toJson(QJsonDocument::Indented).toStdString() << std::flush;
}

std::vector<std::optional<std::string>> CliRun::Targets() const {
    std::vector<std::optional<std::string>> targets;
    for (const std::string& port : o_.ports) targets.emplace_back(port);
    if (targets.empty()) targets.emplace_back(std::nullopt);
    return targets;
}

int CliRun::ConnectTo(UnitLink& link, const std::optional<std::string>& port) {
    std::vector<std::string> ports;
    if (port) {
        ports.push_back(*port);
    } else {
        for (const QString& name : ListSerialPorts({})) ports.push_back(name.toStdString());
    }
    const std::string where = port ? *port : std::string("any serial port");
    switch (link.Connect(ports)) {
        case LinkOutcome::Connected:
            return exitcode::Ok;
        case LinkOutcome::NoUnit: {
            std::string why;
            for (const std::string& fault : link.portFaults()) why += "\n  " + fault;
            return Fail(exitcode::NoUnit, "no unit found on " + where + why);
        }
        case LinkOutcome::Failed:
            break;
        case LinkOutcome::Stopped:
            return Fail(exitcode::Stopped,
                        where + ": stopped by " + link.failure() + " before the download ended");
    }
    return Fail(exitcode::LinkFailed,
                where + ": the link failed during the download (" + link.failure() + ")");
}

int CliRun::OnEachUnit(const std::function<int(UnitLink&)>& command) {
    int result = exitcode::Ok;
    for (const auto& port : Targets()) {
        UnitLink link(progress_, o_.verbose);
        int status = ConnectTo(link, port);
        if (status == exitcode::Ok) status = command(link);
        link.Disconnect();
        if (result == exitcode::Ok) result = status;
        // The units after a stop are left alone.
        if (StopSignals::Requested()) break;
    }
    return result;
}

int CliRun::CheckKeyLock(UnitLink& link) {
    if (link.model.Mirror(sysaddr::AutoKeyLock) != 1) return exitcode::Ok;
    // Asked once for all units of the call.
    if (!keyLockAsked_)
        keyLockPassword_ = passwords_.Get(KeyLockPasswordVariable, "Key lock password");
    keyLockAsked_ = true;
    const std::optional<std::string>& given = keyLockPassword_;
    if (!given && StopSignals::Requested()) return StoppedAtPrompt(&link);
    if (!given)
        return Fail(exitcode::Refused, link.Port() +
                                           ": the unit's key lock is on; give its "
                                           "password in " +
                                           std::string(KeyLockPasswordVariable) +
                                           " or on standard input");
    if (given->size() != KeyLockPasswordLength || *given != link.texts.keyLockPassword)
        return Fail(exitcode::Refused, link.Port() + ": Password error");
    return exitcode::Ok;
}

int CliRun::Ports() {
    QJsonArray list;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        QString vidPid;
        if (info.hasVendorIdentifier() && info.hasProductIdentifier())
            vidPid = QStringLiteral("%1:%2")
                         .arg(info.vendorIdentifier(), 4, 16, QLatin1Char('0'))
                         .arg(info.productIdentifier(), 4, 16, QLatin1Char('0'));
        QJsonObject port{{"port", info.systemLocation()},
                         {"description", info.description()},
                         {"manufacturer", info.manufacturer()},
                         {"vidPid", vidPid}};
        list.append(port);
        if (!o_.json) {
            std::string line = info.systemLocation().toStdString();
            if (!o_.quiet) {
                for (const QString& field : {info.description(), info.manufacturer(), vidPid})
                    line += "\t" + (field.isEmpty() ? std::string("-") : field.toStdString());
            }
            std::cout << line << "\n";
        }
    }
    if (o_.json) PrintJson(list);
    return exitcode::Ok;
}

int CliRun::Probe() {
    std::vector<std::string> ports = o_.ports;
    if (ports.empty())
        for (const QString& name : ListSerialPorts({})) ports.push_back(name.toStdString());
    QJsonArray found;
    int status = exitcode::Ok;
    // As the editor searches; --all starts the search again after each unit it found.
    while (!ports.empty()) {
        UnitLink link(progress_, o_.verbose);
        const LinkOutcome outcome = link.Connect(ports);
        const int at = link.PortIndex();
        if (outcome == LinkOutcome::Connected) {
            const QJsonObject unit{{"port", QString::fromStdString(link.Port())},
                                   {"managementCode", QString::fromStdString(link.texts.deviceId)}};
            found.append(unit);
            if (!o_.json) std::cout << link.Port() << "\t" << link.texts.deviceId << std::endl;
        } else if (outcome == LinkOutcome::Failed) {
            Fail(exitcode::LinkFailed,
                 (at >= 0 ? ports[at] : std::string("a port")) + ": the unit stopped answering");
            if (status == exitcode::Ok) status = exitcode::LinkFailed;
        }
        link.Disconnect();
        if (outcome == LinkOutcome::NoUnit || outcome == LinkOutcome::Stopped || !o_.all || at < 0)
            break;
        ports.erase(ports.begin(), ports.begin() + at + 1);
    }
    if (o_.json) PrintJson(found);
    if (found.isEmpty() && status == exitcode::Ok)
        return Fail(exitcode::NoUnit,
                    "no unit found on " + (o_.ports.empty() ? std::string("any serial port")
                                                            : std::string("the given ports")));
    return status;
}

int CliRun::Backup() {
    if (o_.args.size() != 1) return Fail(exitcode::Usage, "backup needs one FILE.Nddt");
    if (o_.ports.size() > 1)
        return Fail(exitcode::Usage, "backup writes one file: give one --port at a time");
    // Plain references rather than a structured binding: the lambda below captures them,
    // which clang-tidy 14 cannot parse.
    const auto split = SplitBackupPath(o_.args[0]);
    const std::filesystem::path& folder = split.first;
    const std::string& name = split.second;
    if (!IsValidBackupName(name)) return Fail(exitcode::Usage, "not a file name: " + o_.args[0]);
    const BackupKey key = BackupKeyFromSettings(QSettings());
    return OnEachUnit([&](UnitLink& link) {
        // Only a complete download reaches here, so a failed one leaves no file behind.
        std::vector<std::string> lines;
        for (const std::string& line : BuildBackupLines(link.model, key))
            lines.push_back(ScrambleLine(line, key));
        switch (WriteBackup(folder, name, lines)) {
            case BackupFileResult::Ok:
                break;
            case BackupFileResult::InvalidName:
                return Fail(exitcode::Usage, "not a file name: " + o_.args[0]);
            default:
                return Fail(exitcode::BadFile, "cannot write " + o_.args[0]);
        }
        const std::string written = Utf8FromPath(folder / PathFromUtf8(name + ".Nddt"));
        if (o_.json)
            PrintJson(QJsonObject{{"port", QString::fromStdString(link.Port())},
                                  {"file", QString::fromStdString(written)}});
        else
            Say(link.Port() + ": " + written);
        return exitcode::Ok;
    });
}

int CliRun::Restore() {
    if (o_.args.size() != 1) return Fail(exitcode::Usage, "restore needs one FILE.Nddt");
    const auto [folder, name] = SplitBackupPath(o_.args[0]);
    std::vector<std::string> lines;
    switch (ReadBackup(folder, name, lines)) {
        case BackupFileResult::Ok:
            break;
        case BackupFileResult::NotFound:
        case BackupFileResult::InvalidName:
            return Fail(exitcode::BadFile, o_.args[0] + ": File not find!");
        case BackupFileResult::TooLarge:
            return Fail(exitcode::BadFile, o_.args[0] + ": too large for a backup file");
        case BackupFileResult::WriteFailed:
            return Fail(exitcode::BadFile, o_.args[0] + ": cannot be read");
    }
    // Checked whole before any port is opened: a bad file sends nothing to any unit.
    const BackupContents contents = ReadBackupLines(lines, BackupKeyFromSettings(QSettings()));
    if (contents.status != BackupReadStatus::Ok)
        return Fail(exitcode::BadFile, o_.args[0] + ": " + ReadStatusText(contents.status));

    if (!o_.yes) {
        const std::size_t units = o_.ports.empty() ? 1 : o_.ports.size();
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

int CliRun::Mode() {
    const std::string what = o_.args.empty() ? std::string() : o_.args[0];
    auto modeNumber = [&](int& index) {
        if (o_.args.size() < 2) return false;
        const std::string& text = o_.args[1];
        if (text.empty() || text.size() > 2 ||
            text.find_first_not_of("0123456789") != std::string::npos)
            return false;
        index = std::stoi(text) - 1;
        return index >= 0 && index < ModeCount;
    };
    if (what == "list" && o_.args.size() == 1) {
        return OnEachUnit([&](UnitLink& link) {
            QJsonArray modes;
            for (int i = 0; i < ModeCount; ++i) {
                modes.append(QJsonObject{
                    {"number", i + 1}, {"name", QString::fromStdString(link.texts.modeNames[i])}});
                if (!o_.json) {
                    if (o_.ports.size() > 1) std::cout << link.Port() << "\t";
                    std::cout << i + 1 << "\t" << link.texts.modeNames[i] << "\n";
                }
            }
            if (o_.json)
                PrintJson(
                    QJsonObject{{"port", QString::fromStdString(link.Port())}, {"modes", modes}});
            std::cout << std::flush;
            return exitcode::Ok;
        });
    }
    int index = -1;
    if (what == "call" && o_.args.size() == 2 && modeNumber(index)) {
        return OnEachUnit([&](UnitLink& link) {
            if (const int locked = CheckKeyLock(link); locked != exitcode::Ok) return locked;
            if (!link.CallMode(index)) return LinkFailed(link, "the mode call");
            Say(link.Port() + ": mode " + std::to_string(index + 1) + "-" +
                link.texts.modeNames[index]);
            return exitcode::Ok;
        });
    }
    if (what == "save" && o_.args.size() == 3 && modeNumber(index)) {
        const std::string name = o_.args[2];
        if (const auto fault = ModeNameFault(name)) return Fail(exitcode::Usage, *fault);
        // One password for every unit, asked once.
        std::optional<std::string> password;
        bool asked = false;
        return OnEachUnit([&](UnitLink& link) {
            if (const int locked = CheckKeyLock(link); locked != exitcode::Ok) return locked;
            const bool wasUser = link.model.Mirror(sysaddr::UserLevel) != 1;
            if (wasUser) {
                // As on the System page: the system password opens the Administrators level.
                if (!asked) password = passwords_.Get(SystemPasswordVariable, "System password");
                asked = true;
                if (!password && StopSignals::Requested()) return StoppedAtPrompt(&link);
                if (!password)
                    return Fail(exitcode::Refused,
                                "User mode can not save operation! Give the system password in " +
                                    std::string(SystemPasswordVariable) + " or on standard input");
                if (password->size() != SystemPasswordLength ||
                    *password != link.texts.systemPassword)
                    return Fail(exitcode::Refused, link.Port() + ": Password error");
                if (!link.SendPassword(sysaddr::SystemPassword, *password) ||
                    !link.Write(sysaddr::UserLevel, 1))
                    return LinkFailed(link, "the link");
            }
            const bool saved = link.SaveMode(index, name);
            // The unit goes back to the level it had, so a script leaves no door open.
            const bool back = !wasUser || link.Write(sysaddr::UserLevel, 0);
            const std::string savedText =
                "Save OK! " + std::to_string(index + 1) + "-" + link.texts.modeNames[index];
            // A failed save leaves the level raised too: the write that lowers it is not sent.
            if (!saved || !back)
                return LinkFailed(
                    link,
                    saved ? savedText + ", but putting the operator level back" : "the mode save",
                    saved ? savedText : "the save was not sent", back ? "" : clitext::LevelStays);
            Say(link.Port() + ": Save OK! " + std::to_string(index + 1) + "-" +
                link.texts.modeNames[index]);
            return exitcode::Ok;
        });
    }
    return Fail(exitcode::Usage, "mode needs: list | call N | save N NAME (N is 1..15)");
}

namespace {

// The System page's volume groups (normal, start, limit), as the window's rule pairs them.
struct VolumeGroup {
    ParamAddress normal, start, limit;
};
constexpr VolumeGroup VolumeGroups[] = {
    {0x0920, 0x0906, 0x0907},  // music
    {0x0921, 0x0908, 0x0909},  // MIC
    {0x0922, 0x090A, 0x090B},  // effect
};

bool IsBandWord(ParamAddress address) {
    const int packed = EqSlotOfAddress(address);
    return (packed & 0xFF) != NoEqSlot && (packed >> 8) < Blocks[BlockOf(address)].eqBands;
}

// The words the window locks while the Music channel runs in Auto.
bool IsMusicEqWord(ParamAddress address) {
    return BlockOf(address) == Music &&
           (IsBandWord(address) || IndexOf(address) == EqBandStart(Music) - 1);
}

// The music gain, which the window offers to Administrators only.
constexpr ParamAddress MusicGainWord = 0x0903;

// The words the window writes only after the system password: the operator level and the
// key lock.
bool NeedsSystemPassword(ParamAddress address) {
    return address == sysaddr::UserLevel || address == sysaddr::AutoKeyLock;
}

std::string SceneSuffix(int scene) {
    return scene < 0 ? "" : scene == 0 ? " (Sing)" : " (Disco)";
}

}  // namespace

int CliRun::Get() {
    if (o_.args.empty()) return Fail(exitcode::Usage, "get needs at least one NAME");
    std::vector<NamedSetting> words;
    for (const std::string& name : o_.args) {
        const NamedSetting named = ResolveNamedSetting(name);
        if (!named.word) return Fail(exitcode::Usage, "no setting is named " + name);
        words.push_back(named);
    }
    return OnEachUnit([&](UnitLink& link) {
        QJsonArray values;
        for (const NamedSetting& named : words) {
            const ParameterName* word = named.word;
            const ParamWord step = ReadSetting(link.model, *word, named.scene);
            const std::string text =
                named.unnamed ? std::to_string(step) : ParameterValueText(*word, step);
            const std::string name = word->name + SceneSuffix(named.scene);
            values.append(
                QJsonObject{{"name", QString::fromStdString(name)},
                            {"address", QString::fromStdString(AddressText(word->address))},
                            {"value", QString::fromStdString(text)},
                            {"step", step}});
            if (!o_.json) {
                if (o_.ports.size() > 1) std::cout << link.Port() << "\t";
                if (o_.quiet)
                    std::cout << text << "\n";
                else
                    std::cout << name << " = " << text << " (#" << step << ")\n";
            }
        }
        if (o_.json)
            PrintJson(
                QJsonObject{{"port", QString::fromStdString(link.Port())}, {"settings", values}});
        std::cout << std::flush;
        return exitcode::Ok;
    });
}

int CliRun::Set() {
    if (o_.args.empty()) return Fail(exitcode::Usage, "set needs at least one NAME=VALUE");
    struct Change {
        const ParameterName* word;
        SettingValue value;
        std::string typed;
        int scene;
    };
    // Every value is read before the first port opens: a typing error sends nothing.
    std::vector<Change> changes;
    for (const std::string& arg : o_.args) {
        const auto eq = arg.find('=');
        if (eq == std::string::npos || eq == 0)
            return Fail(exitcode::Usage, "set takes NAME=VALUE, not " + arg);
        const std::string name = arg.substr(0, eq);
        const NamedSetting named = ResolveNamedSetting(name);
        const ParameterName* word = named.word;
        if (!word) return Fail(exitcode::Usage, "no setting is named " + name);
        if (named.unnamed)
            return Fail(exitcode::Usage, word->name +
                                             " is edited by no control of the window: get "
                                             "reads it, set does not write it");
        const std::string typed = arg.substr(eq + 1);
        const SettingValue value = ParseSettingValue(*word, typed);
        if (!value.error.empty()) return Fail(exitcode::Usage, word->name + ": " + value.error);
        changes.push_back({word, value, typed, named.scene});
    }
    const bool gated = std::any_of(changes.begin(), changes.end(), [](const Change& c) {
        return NeedsSystemPassword(c.word->address);
    });
    std::optional<std::string> password;
    bool asked = false;
    return OnEachUnit([&](UnitLink& link) {
        if (const int locked = CheckKeyLock(link); locked != exitcode::Ok) return locked;
        // Checked in the order given, before anything is sent: a refusal sends nothing.
        int operating = link.model.Mirror(OperatingModeWord);
        int level = link.model.Mirror(sysaddr::UserLevel);
        for (const Change& c : changes) {
            if (c.word->address == MusicGainWord && level == 0)
                return Fail(exitcode::Refused,
                            link.Port() + ": " + c.word->name +
                                ": only Administrators set the music gain; set Operator "
                                "level=Administrators first (with the system password)");
            if (c.word->address == sysaddr::UserLevel) level = c.value.step;
            if (c.scene >= 0 && c.scene != link.model.currentScene)
                return Fail(exitcode::Refused,
                            link.Port() + ": " + c.word->name + SceneSuffix(c.scene) +
                                ": the unit plays " + (link.model.currentScene ? "Disco" : "Sing") +
                                ", and a word is written to the scene it plays; set Scene=" +
                                (c.scene ? "Disco" : "Sing") + " first");
            if (IsMusicEqWord(c.word->address) && operating == 0)
                return Fail(exitcode::Refused,
                            link.Port() + ": " + c.word->name + ": " + MusicAutoRefusal);
            if (c.word->address == OperatingModeWord) operating = c.value.step;
        }
        if (gated) {
            // As on the System page: the system password first, then the level or the lock.
            if (!asked) password = passwords_.Get(SystemPasswordVariable, "System password");
            asked = true;
            if (!password)
                return Fail(exitcode::Refused,
                            "the operator level and the key lock are written only with the "
                            "system password: give it in " +
                                std::string(SystemPasswordVariable) + " or on standard input");
            if (password->size() != SystemPasswordLength || *password != link.texts.systemPassword)
                return Fail(exitcode::Refused, link.Port() + ": Password error");
            if (!link.SendPassword(sysaddr::SystemPassword, *password))
                return Fail(exitcode::LinkFailed,
                            link.Port() + ": the link failed (" + link.failure() + ")");
        }
        std::vector<ParamAddress> moved;
        const bool ok = link.Apply([&](ParamWriter& writer) {
            for (const Change& c : changes) {
                if (IsBandWord(c.word->address)) {
                    writer.WriteEqBand(c.word->address, c.value.step);
                    continue;
                }
                writer.WriteParam(c.word->address, c.value.step);
                // The window's volume rule: start and normal stay at or below the limit.
                for (const VolumeGroup& g : VolumeGroups) {
                    const int role = c.word->address == g.normal  ? int(VolumeRole::Normal)
                                     : c.word->address == g.start ? int(VolumeRole::Start)
                                     : c.word->address == g.limit ? int(VolumeRole::Limit)
                                                                  : -1;
                    if (role < 0) continue;
                    const VolumeLimitDecision d =
                        ResolveVolumeLimits(link.model.Mirror(g.normal), link.model.Mirror(g.start),
                                            link.model.Mirror(g.limit), role, false);
                    if (d.moveNormalTo) {
                        writer.WriteParam(g.normal, *d.moveNormalTo);
                        moved.push_back(g.normal);
                    }
                    if (d.moveStartTo) {
                        writer.WriteParam(g.start, *d.moveStartTo);
                        moved.push_back(g.start);
                    }
                }
            }
        });
        if (!ok) return LinkFailed(link, "the write", "changes that waited were not sent");
        QJsonArray values;
        for (const Change& c : changes) {
            const ParamWord step = ReadSetting(link.model, *c.word);
            const std::string text = ParameterValueText(*c.word, step);
            values.append(
                QJsonObject{{"name", QString::fromStdString(c.word->name)},
                            {"address", QString::fromStdString(AddressText(c.word->address))},
                            {"asked", QString::fromStdString(c.typed)},
                            {"value", QString::fromStdString(text)},
                            {"step", step},
                            {"clamped", c.value.clamped}});
            if (!o_.json) {
                std::string line = link.Port() + ": " + c.word->name + " = " + text + " (#" +
                                   std::to_string(step) + ")";
                if (c.value.clamped) line += ", clamped from " + c.typed;
                // A clamp is always told, also with --quiet.
                if (c.value.clamped || !o_.quiet) std::cout << line << "\n";
            }
        }
        for (const ParamAddress address : moved) {
            const ParameterName* word = FindParameter(address);
            if (!word) continue;
            const ParamWord step = ReadSetting(link.model, *word);
            const std::string text = ParameterValueText(*word, step);
            values.append(QJsonObject{{"name", QString::fromStdString(word->name)},
                                      {"address", QString::fromStdString(AddressText(address))},
                                      {"value", QString::fromStdString(text)},
                                      {"step", step},
                                      {"movedByVolumeRule", true}});
            // Told also with --quiet: the script did not ask for this word.
            if (!o_.json)
                std::cout << link.Port() << ": " << word->name << " = " << text << " (#" << step
                          << "), moved by the volume rule\n";
        }
        if (o_.json)
            PrintJson(
                QJsonObject{{"port", QString::fromStdString(link.Port())}, {"settings", values}});
        std::cout << std::flush;
        return exitcode::Ok;
    });
}

int CliRun::Dump() {
    if (!o_.args.empty()) return Fail(exitcode::Usage, "dump takes no arguments");
    return OnEachUnit([&](UnitLink& link) {
        const std::vector<std::string> names(link.texts.modeNames.begin(),
                                             link.texts.modeNames.end());
        const std::vector<ReadableSetting> settings = ReadableImage(link.model.image, &names);
        if (o_.json) {
            std::cout << ReadableSettingsJson(settings) << std::flush;
            return exitcode::Ok;
        }
        if (o_.ports.size() > 1) std::cout << "# " << link.Port() << "\n";
        for (const ReadableSetting& s : settings) std::cout << s.name << " = " << s.value << "\n";
        std::cout << std::flush;
        return exitcode::Ok;
    });
}

int CliRun::LoadBackup(const std::string& file, ParameterModel& model) {
    const auto [folder, name] = SplitBackupPath(file);
    std::vector<std::string> lines;
    switch (ReadBackup(folder, name, lines)) {
        case BackupFileResult::Ok:
            break;
        case BackupFileResult::NotFound:
        case BackupFileResult::InvalidName:
            return Fail(exitcode::BadFile, file + ": File not find!");
        case BackupFileResult::TooLarge:
            return Fail(exitcode::BadFile, file + ": too large for a backup file");
        case BackupFileResult::WriteFailed:
            return Fail(exitcode::BadFile, file + ": cannot be read");
    }
    const BackupContents contents = ReadBackupLines(lines, BackupKeyFromSettings(QSettings()));
    if (contents.status != BackupReadStatus::Ok)
        return Fail(exitcode::BadFile, file + ": " + ReadStatusText(contents.status));
    StoreBackupWords(contents.words, model);
    return exitcode::Ok;
}

int CliRun::LoadImage(const std::string& source, ParameterModel& model, std::string& label) {
    if (source != "unit") {
        label = source;
        return LoadBackup(source, model);
    }
    if (o_.ports.size() > 1)
        return Fail(exitcode::Usage, "diff compares one unit: give one --port");
    UnitLink link(progress_, o_.verbose);
    const int status =
        ConnectTo(link, o_.ports.empty() ? std::nullopt : std::optional(o_.ports[0]));
    link.Disconnect();
    if (status != exitcode::Ok) return status;
    model.image = link.model.image;
    label = link.Port();
    return exitcode::Ok;
}

int CliRun::Diff() {
    if (o_.args.size() != 2) return Fail(exitcode::Usage, "diff needs A and B (files, or unit)");
    ParameterModel a, b;
    std::string labelA, labelB;
    if (const int s = LoadImage(o_.args[0], a, labelA); s != exitcode::Ok) return s;
    if (const int s = LoadImage(o_.args[1], b, labelB); s != exitcode::Ok) return s;
    // A backup carries blocks 0..8 and no mode names: only those words are compared.
    const std::vector<SettingDifference> differences =
        CompareSettings(ReadableImage(a.image), ReadableImage(b.image));
    if (o_.json) {
        QJsonArray list;
        for (const SettingDifference& d : differences) {
            QJsonObject o{{"name", QString::fromStdString(d.name)}};
            o.insert("a", d.first ? QJsonValue(QString::fromStdString(*d.first)) : QJsonValue());
            o.insert("b", d.second ? QJsonValue(QString::fromStdString(*d.second)) : QJsonValue());
            list.append(o);
        }
        PrintJson(QJsonObject{{"a", QString::fromStdString(labelA)},
                              {"b", QString::fromStdString(labelB)},
                              {"differences", list}});
        return exitcode::Ok;
    }
    std::cout << DifferencesText(differences, labelA, labelB) << std::flush;
    return exitcode::Ok;
}

int CliRun::Eq() {
    const std::string what = o_.args.empty() ? std::string() : o_.args[0];
    if (o_.channel < 0)
        return Fail(exitcode::Usage,
                    "eq needs --channel (Music, MIC, Effect, Main, Center, SUB, SUR)");
    if (what == "export" && o_.args.size() <= 2) {
        if (o_.ports.size() > 1)
            return Fail(exitcode::Usage, "eq export reads one unit: give one --port");
        const EqFormat format = o_.format == "apo" ? EqFormat::EqualizerApo : EqFormat::Rew;
        return OnEachUnit([&](UnitLink& link) {
            const std::string text = ExportChannelEq(link.model, o_.channel, format);
            if (o_.args.size() == 1) {
                std::cout << text << std::flush;
                return exitcode::Ok;
            }
            QFile file(QString::fromStdString(o_.args[1]));
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                file.write(QByteArray::fromStdString(text)) != qint64(text.size()))
                return Fail(exitcode::BadFile, "cannot write " + o_.args[1]);
            Say(link.Port() + ": " + EqChannelName(o_.channel) + " EQ written to " + o_.args[1]);
            return exitcode::Ok;
        });
    }
    if (what == "import" && o_.args.size() == 2) {
        const std::string& path = o_.args[1];
        const SmallFile file = ReadSmallFile(path, LargestEqFileBytes, path);
        if (file.fault != SmallFileFault::None) return Fail(exitcode::BadFile, file.message);
        const EqTextParse parsed = ParseEqText(EqFileText(file.bytes));
        if (!parsed.ok()) {
            for (const EqTextError& e : parsed.errors)
                Fail(exitcode::BadFile, path + ": " + e.message);
            return exitcode::BadFile;
        }
        EqImportOptions options;
        options.firstBandsOnly = o_.firstBands;
        options.fileName = path;
        options.apoChannel = o_.apoChannel;
        return OnEachUnit([&](UnitLink& link) {
            if (o_.channel == Music && link.model.Mirror(OperatingModeWord) == 0)
                return Fail(exitcode::Refused, link.Port() + ": " + MusicAutoRefusal);
            // Planned on each unit's own words: pass filters the file leaves alone stay.
            const EqImportPlan plan = PlanEqImport(parsed.text, link.model, o_.channel, options);
            if (!plan.ok) {
                progress_.Done();
                std::cerr << ImportReportText(plan);
                if (plan.tooManyFiltersOnly)
                    std::cerr << "  --first imports the first " << EqBandCount(o_.channel)
                              << " filters and reports the difference to the whole file\n";
                if (!plan.apoChannels.empty()) {
                    std::string names;
                    for (const std::string& n : plan.apoChannels)
                        names += (names.empty() ? "" : ", ") + n;
                    std::cerr << "  --apo-channel names the one to import (" << names << ")\n";
                }
                return exitcode::BadFile;
            }
            if (const int locked = CheckKeyLock(link); locked != exitcode::Ok) return locked;
            if (!link.Apply([&](ParamWriter& writer) { ApplyEqImport(plan, writer); }))
                return LinkFailed(link, "the write", "changes that waited were not sent");
            if (o_.json) {
                QJsonObject report{{"port", QString::fromStdString(link.Port())},
                                   {"channel", QString::fromStdString(EqChannelName(o_.channel))},
                                   {"largestCurveErrorDb", plan.largestCurveErrorDb},
                                   {"report", QString::fromStdString(ImportReportText(plan))}};
                if (plan.wholeFileCurveErrorDb)
                    report.insert("wholeFileCurveErrorDb", *plan.wholeFileCurveErrorDb);
                PrintJson(report);
            } else if (!o_.quiet) {
                std::cout << link.Port() << ": " << EqChannelName(o_.channel) << " EQ\n"
                          << ImportReportText(plan) << std::flush;
            }
            return exitcode::Ok;
        });
    }
    return Fail(exitcode::Usage,
                "eq needs: import --channel C [--first] [--apo-channel L] FILE | export --channel "
                "C [--format rew|apo] [FILE]");
}

int CliRun::Run() {
    const std::string& c = o_.command;
    if (c == "get") return Get();
    if (c == "set") return Set();
    if (c == "dump") return Dump();
    if (c == "diff") return Diff();
    if (c == "eq") return Eq();
    if (c == "ports") return Ports();
    if (c == "probe") return Probe();
    if (c == "backup") return Backup();
    if (c == "restore") return Restore();
    if (c == "mode") return Mode();
    return Fail(exitcode::Usage, c + " is not built yet");
}

int RunCli(const CliOptions& options) {
    StopSignals::Install();
    CliRun run(options);
    const int status = run.Run();
    return StopSignals::Requested() ? exitcode::Stopped : status;
}

}  // namespace vantrel
