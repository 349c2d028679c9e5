// status: which units answer, the mode they run and their operator level, read word by word.

#include <QJsonArray>
#include <QJsonObject>
#include <iostream>

#include "cli/cli_run.h"
#include "cli/stop_signals.h"
#include "cli/unit_query.h"
#include "link/system_addresses.h"
#include "link_qt/qt_serial_port.h"

namespace vantrel {

namespace {

// Two hexadecimal digits come from each of these bytes, so a management code has eight characters.
constexpr int IdentificationBytes = 4;
constexpr int NameCodeOffset = 32;  // names travel as character code - 32
// 95 + 32 = 127 is the last ASCII character. A higher byte would leave ASCII and could spoil the
// UTF-8 text, so NameOf puts '?' in its place.
constexpr int HighestNameByte = 95;

// Status fills one of these per port, from single words or from a download, and StatusJson and
// StatusLine both print from it, so the two outputs agree.
struct UnitStatus {
    std::string port;
    bool reachable = false;
    std::string cause;  // why not
    std::string code;
    // Stays empty after a download, since that path sets no mode; modeName counts only while this
    // is set.
    std::optional<int> mode;  // counted from 0
    std::string modeName;
    int userLevel = 0;
    bool keyLock = false;
    bool downloaded = false;  // the words could not be read one by one
};

// Low byte first: the bytes 2C 01 give 0x2C + 0x100 = 300. A missing or one-byte reply gives
// nothing, so callers can treat both as unanswered.
std::optional<int> WordOf(const std::optional<Bytes>& reply) {
    if (!reply || reply->size() < 2) return std::nullopt;
    return (*reply)[0] | ((*reply)[1] << 8);
}

// The caller must have checked that there are at least IdentificationBytes bytes, as they are
// indexed unchecked here. The high half comes first, so 0x0A becomes "0A".
std::string CodeOf(const Bytes& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (int k = 0; k < IdentificationBytes; ++k) {
        out += digits[bytes[k] >> 4];
        out += digits[bytes[k] & 0xF];
    }
    return out;
}

// Byte 33 becomes 'A' (65) and byte 0 a space. Trailing spaces are padding and go, inner ones
// stay, and a name of spaces alone ends up empty.
std::string NameOf(const Bytes& bytes) {
    std::string name;
    for (std::size_t k = 0; k < bytes.size() && k < std::size_t(ModeNameLength); ++k)
        name += bytes[k] > HighestNameByte ? '?' : static_cast<char>(bytes[k] + NameCodeOffset);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

// The words one by one; false when the unit left one of them unanswered.
bool ReadWords(UnitQuery& query, UnitStatus& unit) {
    const std::optional<Bytes> id = query.Ask(sysaddr::Identification);
    const std::optional<int> level = WordOf(query.Ask(sysaddr::UserLevel));
    const std::optional<int> lock = WordOf(query.Ask(sysaddr::AutoKeyLock));
    const std::optional<int> mode = WordOf(query.Ask(sysaddr::ModeCall));
    // The mode is checked against ModeCount before it is narrowed to one byte for the name
    // request. The size check is what CodeOf relies on.
    if (!id || id->size() < IdentificationBytes || !level || !lock || !mode || *mode >= ModeCount)
        return false;
    const std::optional<Bytes> name =
        query.Ask(sysaddr::ModeName, {static_cast<std::uint8_t>(*mode), 0});
    if (!name) return false;
    // The unit is written only once every answer is there, so a false return leaves it as it was
    // for the download to fill.
    unit.code = CodeOf(*id);
    unit.userLevel = *level;
    unit.keyLock = *lock == 1;
    unit.mode = *mode;
    unit.modeName = NameOf(*name);
    return true;
}

// An unreachable unit gets port, reachable and cause only; a reader must look at reachable before
// it expects the other keys.
QJsonObject StatusJson(const UnitStatus& unit) {
    QJsonObject o{{"port", QString::fromStdString(unit.port)}, {"reachable", unit.reachable}};
    if (!unit.reachable) {
        o.insert("cause", QString::fromStdString(unit.cause));
        return o;
    }
    o.insert("managementCode", QString::fromStdString(unit.code));
    // Modes are shown counted from 1, so a stored 0 prints as number 1. An unknown mode is null,
    // and the key is there either way.
    o.insert("mode", unit.mode ? QJsonValue(QJsonObject{
                                     {"number", *unit.mode + 1},
                                     {"name", QString::fromStdString(unit.modeName)}})
                               : QJsonValue());
    o.insert("userLevel", unit.userLevel == 1 ? "Administrators" : "User");
    o.insert("keyLock", unit.keyLock);
    o.insert("read", unit.downloaded ? "download" : "words");
    return o;
}

// Tab-separated columns: port, code, mode and level, with a fifth only while the key lock is on.
// An unreachable unit has two.
std::string StatusLine(const UnitStatus& unit) {
    if (!unit.reachable) return unit.port + "\tno unit (" + unit.cause + ")";
    const std::string mode =
        unit.mode ? "mode " + std::to_string(*unit.mode + 1) + "-" + unit.modeName
                  : std::string("mode unknown");
    return unit.port + "\t" + unit.code + "\t" + mode + "\t" +
           (unit.userLevel == 1 ? "Administrators" : "User") +
           (unit.keyLock ? "\tkey lock on" : "");
}

}  // namespace

int CliRun::Status() {
    if (!o_.args.empty()) return Fail(exitcode::Usage, "status takes no arguments");
    // True when neither ports nor site units were named. A silent port is then passed over, while
    // a named one is listed with its cause and makes the run fail.
    const bool searched = o_.ports.empty() && !BySiteUnits();
    std::vector<UnitTarget> targets;
    if (BySiteUnits()) {
        if (const int s = SiteTargets(targets); s != exitcode::Ok) return s;
    } else {
        for (const std::string& port : o_.ports) targets.push_back({port, std::nullopt, {}, {}, 0});
        if (searched)
            for (const QString& name : ListSerialPorts({}))
                targets.push_back({name.toStdString(), std::nullopt, {}, {}, 0});
    }
    QJsonArray list;
    int status = exitcode::Ok;
    int reachable = 0;
    for (const UnitTarget& target : targets) {
        // Looked at before each unit, so a stop never opens a further port.
        if (StopSignals::Requested()) return exitcode::Stopped;
        // A refused target is reported without opening its port, and the remaining targets still
        // get their turn.
        if (!target.refusal.empty()) {
            status = WorstStatus(status, Fail(target.refusalStatus, target.refusal));
            continue;
        }
        UnitStatus unit;
        unit.port = target.port.value_or(std::string());
        {
            // The query lives in its own block and is closed before the download below opens the
            // same port.
            UnitQuery query;
            unit.reachable = query.Open(unit.port, unit.cause);
            if (unit.reachable && !ReadWords(query, unit)) unit.downloaded = true;
            query.Close();
        }
        if (unit.downloaded) {
            // A unit that does not answer single reads: the editor's whole download.
            UnitLink link(progress_, o_.verbose);
            // A failed download turns the unit back to unreachable, although its port did open for
            // the query.
            if (link.Connect({unit.port}) != LinkOutcome::Connected) {
                unit.reachable = false;
                unit.cause = link.failure().empty() ? "no answer" : link.failure();
            } else {
                unit.code = link.texts.deviceId;
                unit.userLevel = link.model.Mirror(sysaddr::UserLevel);
                unit.keyLock = link.model.Mirror(sysaddr::AutoKeyLock) == 1;
            }
            link.Disconnect();
        }
        // Another unit may have been plugged in since the site's probe.
        if (unit.reachable && target.managementCode && unit.code != *target.managementCode) {
            // The unit is neither listed nor counted as reachable, and the loop goes on with the
            // next target.
            status = WorstStatus(
                status, Fail(exitcode::Refused, WrongUnitText(target, unit.port, unit.code)));
            continue;
        }
        if (unit.reachable) ++reachable;
        if (!unit.reachable && !searched) status = WorstStatus(status, exitcode::NoUnit);
        if (!unit.reachable && searched) continue;
        list.append(StatusJson(unit));
        if (!o_.json) std::cout << StatusLine(unit) << std::endl;
    }
    // Printed before the failure below, so a run that reaches no unit still writes its array.
    if (o_.json) PrintJson(list);
    // A refused unit was named already; "no unit" would hide why.
    if (reachable == 0 && status <= exitcode::NoUnit)
        return Fail(exitcode::NoUnit, "no unit found on " + (searched ? std::string("any serial port")
                                                                      : std::string("the given ports")));
    // Reached when some unit answered or when something ranked worse than NoUnit happened; one bad
    // target among good ones therefore still shows in the exit code.
    return status;
}

}  // namespace vantrel
