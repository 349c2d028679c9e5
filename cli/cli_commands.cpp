#include "cli/cli_commands.h"

#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <filesystem>
#include <iostream>

#include "cli/cli_run.h"
#include "cli/stop_signals.h"
#include "link/system_addresses.h"
#include "link_qt/qt_serial_port.h"
#include "presets/backup_store.h"
#include "presets_view/backup_key_settings.h"

namespace vantrel {

namespace {

constexpr int KeyLockPasswordLength = 4;

}  // namespace

CliRun::CliRun(const CliOptions& options)
    : o_(options),
      progress_(!options.quiet && isatty(STDERR_FILENO)),
      passwords_(options.passwordStdin) {}

int CliRun::Fail(int status, const std::string& message) const {
    progress_.Done();
    if (o_.json)
        std::cerr << JsonErrorLine(status, message) << std::flush;
    else
        std::cerr << "vantrel-cli: " << message << std::endl;
    return status;
}

BackupKey CliRun::SettingsBackupKey() const {
    const QSettings settings;
    std::call_once(backupKeyTold_, [&] {
        for (const std::string& problem : BackupKeySettingProblems(settings)) {
            if (o_.json)
                std::cerr << QJsonDocument(
                                 QJsonObject{{"warning", QString::fromStdString(problem)}})
                                 .toJson(QJsonDocument::Compact)
                                 .toStdString()
                          << "\n";
            else
                std::cerr << "vantrel-cli: warning: " << problem << "\n";
        }
        std::cerr << std::flush;
    });
    return BackupKeyFromSettings(settings);
}

int CliRun::CheckDestination(const std::string& path, const std::string& given) const {
    namespace fs = std::filesystem;
    const fs::path file = PathFromUtf8(path);
    fs::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    const std::string folderText = Utf8FromPath(folder);
    std::error_code error;
    std::string cause;
    if (fs::is_directory(file, error) || fs::is_directory(PathFromUtf8(given), error))
        cause = given + " is a folder, not a file";
    else if (!fs::exists(folder, error))
        cause = "there is no folder " + folderText;
    else if (!fs::is_directory(folder, error))
        cause = folderText + " is not a folder";
    else if (access(folder.c_str(), W_OK | X_OK) != 0)
        cause = "no permission to write in " + folderText;
    else if (fs::exists(file, error) && access(file.c_str(), W_OK) != 0)
        cause = "no permission to write " + given;
    if (cause.empty()) return exitcode::Ok;
    return Fail(exitcode::BadFile, "cannot write " + given + ": " + cause + "; nothing was read");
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

int CliRun::Targets(std::vector<UnitTarget>& targets) {
    if (BySiteUnits()) return SiteTargets(targets);
    for (const std::string& port : o_.ports) targets.push_back({port, std::nullopt, {}, {}, 0});
    if (targets.empty()) targets.push_back({std::nullopt, std::nullopt, {}, {}, 0});
    return exitcode::Ok;
}

bool CliRun::BySiteUnits() const {
    return o_.allUnits || !o_.units.empty();
}

bool CliRun::SeveralUnits() const {
    return o_.ports.size() > 1 || o_.units.size() > 1 || o_.allUnits;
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

std::string CliRun::WrongUnitText(const UnitTarget& target, const std::string& port,
                                  const std::string& code) {
    return (target.name.empty() ? std::string() : "unit " + target.name + ": ") + port +
           ": the unit there has the management code " + code + ", not " +
           target.managementCode.value_or(std::string());
}

int CliRun::OnUnit(const UnitTarget& target, const std::function<int(UnitLink&)>& command,
                   std::string* managementCode) {
    if (!target.refusal.empty()) return Fail(target.refusalStatus, target.refusal);
    UnitLink link(progress_, o_.verbose);
    int status = ConnectTo(link, target.port);
    if (status == exitcode::Ok && managementCode) *managementCode = link.texts.deviceId;
    if (status == exitcode::Ok && target.managementCode &&
        link.texts.deviceId != *target.managementCode)
        status = Fail(exitcode::Refused, WrongUnitText(target, link.Port(), link.texts.deviceId) +
                                             "; nothing was sent");
    if (status == exitcode::Ok) status = command(link);
    link.Disconnect();
    return status;
}

int CliRun::OnEachUnit(const std::function<int(UnitLink&)>& command) {
    std::vector<UnitTarget> targets;
    if (const int s = Targets(targets); s != exitcode::Ok) return s;
    if (targets.size() == 1) return OnUnit(targets.front(), command, nullptr);
    std::vector<std::string> codes(targets.size());
    int result = exitcode::Ok;
    QJsonArray units;
    std::vector<std::string> labels;
    labels.reserve(targets.size());
    for (const UnitTarget& target : targets)
        labels.push_back(target.name.empty() ? target.port.value_or("search") : target.name);
    progress_.BeginUnits(labels);
    RunSideBySide(
        targets.size(), o_.jobs,
        [&](std::size_t i) {
            const Progress::UnitScope running(progress_, i);
            return OnUnit(targets[i], command, &codes[i]);
        },
        [&](std::size_t i, const UnitRun& run) {
            progress_.Between([&] {
                const std::string port = targets[i].port.value_or("any serial port");
                int status = run.status;
                if (!run.started)
                    status = Fail(exitcode::Stopped, port + ": stopped by " + StopSignals::Name() +
                                                         " before its turn; nothing was sent");
                result = WorstStatus(result, status);
                if (!o_.json) return run.output.Print();
                // One document for the call: each unit's own document goes into its entry.
                run.output.PrintStderr();
                QJsonObject unit{
                    {"port", QString::fromStdString(port)},
                    {"managementCode", codes[i].empty()
                                           ? QJsonValue()
                                           : QJsonValue(QString::fromStdString(codes[i]))},
                    {"exit", status}};
                const QJsonDocument printed =
                    QJsonDocument::fromJson(QByteArray::fromStdString(run.output.StdoutText()));
                if (printed.isObject()) unit.insert("result", printed.object());
                if (printed.isArray()) unit.insert("result", printed.array());
                units.append(unit);
            });
        });
    progress_.EndUnits();
    if (o_.json) PrintJson(units);
    return result;
}

int CliRun::CheckKeyLock(UnitLink& link) {
    if (link.model.Mirror(sysaddr::AutoKeyLock) != 1) return exitcode::Ok;
    // Asked once for all units of the call, which may run side by side.
    const std::lock_guard<std::mutex> asking(asking_);
    if (!keyLockAsked_) {
        progress_.Pause();
        keyLockPassword_ = passwords_.Get(KeyLockPasswordVariable, "Key lock password");
        progress_.Resume();
    }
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

const std::optional<std::string>& CliRun::SystemPassword() {
    const std::lock_guard<std::mutex> asking(asking_);
    if (!systemPasswordAsked_) {
        progress_.Pause();
        systemPassword_ = passwords_.Get(SystemPasswordVariable, "System password");
        progress_.Resume();
    }
    systemPasswordAsked_ = true;
    return systemPassword_;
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
    if (c == "status") return Status();
    if (c == "__complete") return Complete();
    if (c == "backup") return Backup();
    if (c == "restore") return Restore();
    if (c == "mode") return Mode();
    if (c == "site") return Site();
    return Fail(exitcode::Usage, c + " is not built yet");
}

int RunCli(const CliOptions& options) {
    StopSignals::Install();
    CliRun run(options);
    const int status = run.Run();
    return StopSignals::Requested() ? exitcode::Stopped : status;
}

}  // namespace vantrel
