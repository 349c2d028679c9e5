// The units of a site by name: the site file, --unit and --all-units, site scan, and the
// backup of every unit into a folder.

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <map>

#include "cli/cli_run.h"
#include "cli/stop_signals.h"
#include "exchange/small_file.h"
#include "link_qt/qt_serial_port.h"
#include "link_qt/unit_probe.h"
#include "presets/backup_file.h"
#include "presets/backup_store.h"

namespace vantrel {

namespace {

// The cast to unsigned char is needed: std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127, as in UTF-8 names.
std::string Folded(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Every port a site's unit may be on: the serial ports, then the site file's own (a network
// port is never listed), then the extra ones, each once.
std::vector<std::string> PortsToLookOn(const SiteFile& site,
                                       const std::vector<std::string>& extra) {
    // The result keeps the order of the calls below: the site file's ports, then the listed serial
    // ports, then the extra ones. A port named twice keeps its first place.
    std::vector<std::string> ports;
    auto add = [&ports](const std::string& port) {
        // Names are compared exactly, so two spellings of one port count as two ports.
        if (std::find(ports.begin(), ports.end(), port) == ports.end()) ports.push_back(port);
    };
    for (const SiteUnit& unit : site.units) add(unit.port);
    for (const QString& name : ListSerialPorts({})) add(name.toStdString());
    for (const std::string& port : extra) add(port);
    return ports;
}

DiagnosticLog VerboseLog(bool verbose) {
    // Without --verbose the log is empty; with it the lines go to standard error and stay out of
    // the results and the JSON on standard output.
    if (!verbose) return {};
    return [](const std::string& line) { std::cerr << line << std::endl; };
}

}  // namespace

std::string CliRun::SitePath() const {
    return o_.siteFile.empty() ? DefaultSitePath().toStdString() : o_.siteFile;
}

int CliRun::LoadSite() {
    // Later calls use the file already read, so the whole run works on one state of it. After a
    // failed read site_ stays empty, and callers must not touch it unless this returned Ok.
    if (site_) return exitcode::Ok;
    SiteRead read = ReadSiteFile(QString::fromStdString(SitePath()));
    if (!read.site) return Fail(exitcode::BadFile, "site file " + read.error);
    site_ = std::move(read.site);
    return exitcode::Ok;
}

// --all-units wins over names and takes the file's order; named units come in the order of the
// command line. The first unknown name ends the call, before any port is probed.
int CliRun::ChosenSiteUnits(std::vector<SiteUnit>& units) {
    if (const int s = LoadSite(); s != exitcode::Ok) return s;
    if (o_.allUnits) {
        if (site_->units.empty())
            return Fail(exitcode::NoUnit, SitePath() + " names no units (vantrel-cli site scan)");
        units = site_->units;
        return exitcode::Ok;
    }
    for (const std::string& name : o_.units) {
        const SiteUnit* unit = site_->ByName(name);
        if (!unit) return Fail(exitcode::Usage, "no unit named " + name + " in " + SitePath());
        // Copied out of the site, so the caller's list does not point into site_.
        units.push_back(*unit);
    }
    return exitcode::Ok;
}

// A unit that is not found does not fail the call. Its target carries the refusal and its status,
// so the other units can still be worked on and the order of the targets stays that of the chosen
// units.
int CliRun::SiteTargets(std::vector<UnitTarget>& targets) {
    std::vector<SiteUnit> chosen;
    if (const int s = ChosenSiteUnits(chosen); s != exitcode::Ok) return s;
    // One quick probe of every port before any link opens: a unit is looked for on the other
    // ports while none of them is in use.
    const std::vector<std::string> ports = PortsToLookOn(*site_, {});
    std::map<std::string, std::string> codeOnPort;
    std::map<std::string, std::string> portOfCode;
    for (const ProbeAnswer& answer : ProbeSideBySide(ports, VerboseLog(o_.verbose), StopSignals::Requested)) {
        if (answer.kind != ProbeAnswer::Kind::Unit) continue;
        codeOnPort[answer.port] = answer.managementCode;
        // emplace keeps the first port when two answer with the same code.
        portOfCode.emplace(answer.managementCode, answer.port);
    }
    for (const SiteUnit& unit : chosen) {
        UnitTarget target{unit.port, unit.managementCode, unit.name, {}, 0};
        const auto there = codeOnPort.find(unit.port);
        // An answer on the right port is not enough, the code must match too. If the file has A1
        // on COM3, but COM3 answers B2 and COM5 answers A1, the target moves to COM5.
        const bool home = there != codeOnPort.end() && there->second == unit.managementCode;
        if (!home) {
            const std::string onItsPort =
                there == codeOnPort.end()
                    ? "no unit answers there"
                    : "the unit there has the management code " + there->second;
            const auto moved = portOfCode.find(unit.managementCode);
            if (moved != portOfCode.end()) {
                target.port = moved->second;
                std::cerr << "vantrel-cli: unit " << unit.name << ": not on " << unit.port << " ("
                          << onItsPort << "); found by its code " << unit.managementCode << " on "
                          << moved->second << std::endl;
            } else if (there != codeOnPort.end()) {
                // Another unit sits on the port and the wanted code is nowhere: this is a refusal,
                // so that the command does not reach the wrong unit. Silence on the port gives
                // NoUnit below instead.
                target.refusalStatus = exitcode::Refused;
                target.refusal = "unit " + unit.name + ": " + unit.port +
                                 ": the unit there has the management code " + there->second +
                                 ", not " + unit.managementCode +
                                 " (no other port has it); nothing was sent";
            } else {
                target.refusalStatus = exitcode::NoUnit;
                target.refusal = "unit " + unit.name + ": no unit answers on " + unit.port +
                                 ", and no port has its code " + unit.managementCode;
            }
        }
        targets.push_back(target);
    }
    return exitcode::Ok;
}

int CliRun::Site() {
    if (o_.args.size() == 1 && o_.args[0] == "scan") return SiteScan();
    return Fail(exitcode::Usage, "site takes one word: scan");
}

// Builds a new list from the units that answer, adds the old entries that did not, and writes the
// file once at the end. Known units are matched by code, so they keep their names when their port
// has changed.
int CliRun::SiteScan() {
    const QString path = QString::fromStdString(SitePath());
    SiteFile site;
    // A missing file is no error: site stays empty and the scan creates the file.
    if (QFileInfo::exists(path)) {
        // A file that cannot be read is not overwritten: the names in it would be lost.
        if (const int s = LoadSite(); s != exitcode::Ok) return s;
        site = *site_;
    }
    const std::vector<std::string> ports = PortsToLookOn(site, o_.ports);
    SiteFile scanned;
    // Runs parallel to site.units, one flag per old entry.
    std::vector<bool> seen(site.units.size(), false);
    for (const ProbeAnswer& answer : ProbeSideBySide(ports, VerboseLog(o_.verbose), StopSignals::Requested)) {
        // Leaves before the file is written, so a stopped scan keeps the old one as it was.
        if (answer.kind == ProbeAnswer::Kind::Stopped) return exitcode::Stopped;
        if (answer.kind != ProbeAnswer::Kind::Unit) continue;
        // The code serves as the first name. If A1 is taken in the old file or in this scan, A1-2
        // is tried, then A1-3, until one is free.
        SiteUnit unit{answer.managementCode, answer.port, answer.managementCode};
        if (const SiteUnit* known = site.ByCode(answer.managementCode)) {
            unit.name = known->name;
            // known points into site.units, so the difference is its index there. site.units must
            // not change during this loop.
            seen[static_cast<std::size_t>(known - site.units.data())] = true;
        } else {
            // A new unit is named after its code, for the installer to rename.
            for (int n = 2; site.ByName(unit.name) || scanned.ByName(unit.name); ++n)
                unit.name = answer.managementCode + "-" + std::to_string(n);
        }
        scanned.units.push_back(unit);
    }
    // A unit switched off keeps its entry: a scan does not forget its name.
    for (std::size_t i = 0; i < site.units.size(); ++i) {
        if (seen[i]) continue;
        std::cerr << "vantrel-cli: unit " << site.units[i].name << " ("
                  << site.units[i].managementCode
                  << ") did not answer; its entry is kept with the port " << site.units[i].port
                  << std::endl;
        scanned.units.push_back(site.units[i]);
    }
    // The list is printed only after the write has succeeded, so it shows what the file holds.
    if (const std::string error = WriteSiteFile(path, scanned); !error.empty())
        return Fail(exitcode::BadFile, "site file " + error);
    QJsonArray units;
    for (const SiteUnit& unit : scanned.units) {
        units.append(QJsonObject{{"name", QString::fromStdString(unit.name)},
                                 {"port", QString::fromStdString(unit.port)},
                                 {"managementCode", QString::fromStdString(unit.managementCode)}});
        if (!o_.json) Say(unit.name + "\t" + unit.port + "\t" + unit.managementCode);
    }
    if (o_.json)
        PrintJson(QJsonObject{{"siteFile", path}, {"units", units}});
    else
        Say("wrote " + path.toStdString());
    return exitcode::Ok;
}

int CliRun::BackupSiteUnits() {
    if (o_.args.size() != 1)
        return Fail(exitcode::Usage, "backup with --unit or --all-units needs one folder");
    const std::filesystem::path folder = PathFromUtf8(o_.args[0]);
    // With the error code the test does not throw; a path that cannot be examined counts as not a
    // folder.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return Fail(exitcode::BadFile, o_.args[0] + ": not a folder (each unit's file goes in it)");
    std::vector<SiteUnit> chosen;
    if (const int s = ChosenSiteUnits(chosen); s != exitcode::Ok) return s;
    // Checked before any download: two units must never write the same file.
    std::map<std::string, std::string> fileOf;   // unit's code -> file name
    // Folded because some file systems ignore case: there "Bar" and "bar" would be one file, and
    // the second backup would replace the first.
    std::map<std::string, std::string> ownerOf;  // folded file name -> unit's name
    for (const SiteUnit& unit : chosen) {
        const std::string file = SafeFileName(unit.name);
        if (!IsValidBackupName(file))
            return Fail(exitcode::BadFile,
                        SitePath() + ": the unit name " + unit.name + " cannot be a file name");
        // When the key exists, emplace changes nothing and at points to the earlier unit, whose
        // name the message needs.
        const auto [at, added] = ownerOf.emplace(Folded(file), unit.name);
        if (!added)
            return Fail(exitcode::BadFile, SitePath() + ": the units " + at->second + " and " +
                                               unit.name + " would both be backed up to " + file +
                                               ".Nddt; rename one");
        // Keyed by code, because the command below gets only a link and knows its unit by the code
        // it reports.
        fileOf[unit.managementCode] = file;
    }
    // Read once here, so all files of the call are scrambled with the same key.
    const BackupKey key = SettingsBackupKey();
    return OnEachUnit([&](UnitLink& link) {
        // OnUnit refuses a unit whose code is not the expected one, so the entry exists. at() only
        // reads the map, which matters as units run side by side; operator[] could insert.
        const std::string& name = fileOf.at(link.texts.deviceId);
        const std::vector<std::string> lines = ScrambledBackupLines(link.model, key);
        // The full name serves the messages only; WriteBackup is given the name without its
        // ending.
        const std::string written = Utf8FromPath(folder / PathFromUtf8(name + ".Nddt"));
        if (WriteBackup(folder, name, lines) != BackupFileResult::Ok)
            return Fail(exitcode::BadFile, "cannot write " + written);
        return SayBackupWritten(link, written);
    });
}

}  // namespace vantrel
