#include "cli/cli_commands.h"

#include <unistd.h>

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

#include "cli/passwords_in.h"
#include "cli/unit_link.h"
#include "link/qt_serial_port.h"
#include "link/system_addresses.h"
#include "presets/backup_file.h"
#include "presets/backup_key_settings.h"
#include "presets/backup_store.h"

namespace vantrel {

namespace {

constexpr int SystemPasswordLength = 6;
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
    void Say(const std::string& line) const;
    void PrintJson(const QJsonValue& value) const;

    const CliOptions& o_;
    mutable Progress progress_;
    PasswordSource passwords_;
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
        case LinkOutcome::NoUnit:
            return Fail(exitcode::NoUnit, "no unit found on " + where);
        case LinkOutcome::Failed:
            break;
    }
    return Fail(exitcode::LinkFailed, where + ": the link failed during the download (" +
                                          link.failure() + ")");
}

int CliRun::OnEachUnit(const std::function<int(UnitLink&)>& command) {
    int result = exitcode::Ok;
    for (const auto& port : Targets()) {
        UnitLink link(progress_, o_.verbose);
        int status = ConnectTo(link, port);
        if (status == exitcode::Ok) status = command(link);
        link.Disconnect();
        if (result == exitcode::Ok) result = status;
    }
    return result;
}

int CliRun::CheckKeyLock(UnitLink& link) {
    if (link.model.Mirror(sysaddr::AutoKeyLock) != 1) return exitcode::Ok;
    const auto given = passwords_.Get(KeyLockPasswordVariable, "Key lock password");
    if (!given)
        return Fail(exitcode::Refused, link.Port() + ": the unit's key lock is on; give its "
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
            const QJsonObject unit{
                {"port", QString::fromStdString(link.Port())},
                {"managementCode", QString::fromStdString(link.texts.deviceId)}};
            found.append(unit);
            if (!o_.json) std::cout << link.Port() << "\t" << link.texts.deviceId << std::endl;
        } else if (outcome == LinkOutcome::Failed) {
            Fail(exitcode::LinkFailed,
                 (at >= 0 ? ports[at] : std::string("a port")) + ": the unit stopped answering");
            if (status == exitcode::Ok) status = exitcode::LinkFailed;
        }
        link.Disconnect();
        if (outcome == LinkOutcome::NoUnit || !o_.all || at < 0) break;
        ports.erase(ports.begin(), ports.begin() + at + 1);
    }
    if (o_.json) PrintJson(found);
    if (found.isEmpty() && status == exitcode::Ok)
        return Fail(exitcode::NoUnit, "no unit found on " + (o_.ports.empty()
                                                                 ? std::string("any serial port")
                                                                 : std::string("the given ports")));
    return status;
}

int CliRun::Backup() {
    if (o_.args.size() != 1) return Fail(exitcode::Usage, "backup needs one FILE.Nddt");
    if (o_.ports.size() > 1)
        return Fail(exitcode::Usage, "backup writes one file: give one --port at a time");
    const auto [folder, name] = SplitBackupPath(o_.args[0]);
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
        if (!answer || (Lower(*answer) != "y" && Lower(*answer) != "yes"))
            return Fail(exitcode::Usage, "not confirmed; nothing sent (--yes skips the question)");
    }
    return OnEachUnit([&](UnitLink& link) {
        if (const int locked = CheckKeyLock(link); locked != exitcode::Ok) return locked;
        StoreBackupWords(contents.words, link.model);
        if (!link.Upload())
            return Fail(exitcode::LinkFailed, link.Port() + ": the upload failed (" +
                                                  link.failure() + ")");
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
                modes.append(QJsonObject{{"number", i + 1},
                                         {"name", QString::fromStdString(link.texts.modeNames[i])}});
                if (!o_.json) {
                    if (o_.ports.size() > 1) std::cout << link.Port() << "\t";
                    std::cout << i + 1 << "\t" << link.texts.modeNames[i] << "\n";
                }
            }
            if (o_.json)
                PrintJson(QJsonObject{{"port", QString::fromStdString(link.Port())},
                                      {"modes", modes}});
            std::cout << std::flush;
            return exitcode::Ok;
        });
    }
    int index = -1;
    if (what == "call" && o_.args.size() == 2 && modeNumber(index)) {
        return OnEachUnit([&](UnitLink& link) {
            if (const int locked = CheckKeyLock(link); locked != exitcode::Ok) return locked;
            if (!link.CallMode(index))
                return Fail(exitcode::LinkFailed,
                            link.Port() + ": the mode call failed (" + link.failure() + ")");
            Say(link.Port() + ": mode " + std::to_string(index + 1) + "-" +
                link.texts.modeNames[index]);
            return exitcode::Ok;
        });
    }
    if (what == "save" && o_.args.size() == 3 && modeNumber(index)) {
        const std::string name = o_.args[2];
        if (name.size() > ModeNameLength)
            return Fail(exitcode::Usage, "a mode name has at most 20 characters");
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
                if (!password)
                    return Fail(exitcode::Refused,
                                "User mode can not save operation! Give the system password in " +
                                    std::string(SystemPasswordVariable) +
                                    " or on standard input");
                if (password->size() != SystemPasswordLength ||
                    *password != link.texts.systemPassword)
                    return Fail(exitcode::Refused, link.Port() + ": Password error");
                if (!link.SendPassword(sysaddr::SystemPassword, *password) ||
                    !link.Write(sysaddr::UserLevel, 1))
                    return Fail(exitcode::LinkFailed, link.Port() + ": the link failed (" +
                                                          link.failure() + ")");
            }
            const bool saved = link.SaveMode(index, name);
            // The unit goes back to the level it had, so a script leaves no door open.
            const bool back = !wasUser || link.Write(sysaddr::UserLevel, 0);
            if (!saved || !back)
                return Fail(exitcode::LinkFailed,
                            link.Port() + ": the mode save failed (" + link.failure() + ")");
            Say(link.Port() + ": Save OK! " + std::to_string(index + 1) + "-" +
                link.texts.modeNames[index]);
            return exitcode::Ok;
        });
    }
    return Fail(exitcode::Usage, "mode needs: list | call N | save N NAME (N is 1..15)");
}

int CliRun::Run() {
    const std::string& c = o_.command;
    if (c == "ports") return Ports();
    if (c == "probe") return Probe();
    if (c == "backup") return Backup();
    if (c == "restore") return Restore();
    if (c == "mode") return Mode();
    return Fail(exitcode::Usage, c + " is not built yet");
}

int RunCli(const CliOptions& options) {
    CliRun run(options);
    return run.Run();
}

}  // namespace vantrel
