// The commands on the unit's stored modes: mode list, call, save.

#include <QJsonArray>
#include <QJsonObject>
#include <iostream>

#include "cli/cli_run.h"
#include "cli/cli_texts.h"
#include "cli/stop_signals.h"
#include "link/system_addresses.h"
#include "presets/mode_name_check.h"

namespace vantrel {

namespace {

// Indexes count from 0 in the code and modes from 1 for the user, so index 0 is printed as number
// 1.
QJsonObject ModeJson(int index, const std::string& name) {
    return QJsonObject{{"number", index + 1}, {"name", QString::fromStdString(name)}};
}

}  // namespace

// Each form is tried in turn by its word, its argument count and its mode number; whatever fits
// none of them falls through to the usage error at the end.
int CliRun::Mode() {
    const std::string what = o_.args.empty() ? std::string() : o_.args[0];
    auto modeNumber = [&](int& index) {
        if (o_.args.size() < 2) return false;
        const std::string& text = o_.args[1];
        // At most two characters, all of them digits, so std::stoi can neither throw nor overflow.
        // "07" gives index 6; "0" gives -1 and fails the range test below.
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
                    // The port column appears only with several units, so one unit's list stays
                    // number, tab, name.
                    if (SeveralUnits()) std::cout << link.Port() << "\t";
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
    // modeNumber may change this even when it returns false, so the value counts only inside the
    // branch whose condition held.
    int index = -1;
    if (what == "call" && o_.args.size() == 2 && modeNumber(index)) {
        return OnEachUnit([&](UnitLink& link) {
            // The lock is checked before the call is sent, so a refusal leaves the unit in the
            // mode it was in.
            if (const int locked = CheckKeyLock(link); locked != exitcode::Ok) return locked;
            if (!link.CallMode(index)) return LinkFailed(link, "the mode call");
            if (o_.json)
                PrintJson(QJsonObject{{"port", QString::fromStdString(link.Port())},
                                      {"called", ModeJson(index, link.texts.modeNames[index])}});
            else
                Say(link.Port() + ": mode " + std::to_string(index + 1) + "-" +
                    link.texts.modeNames[index]);
            return exitcode::Ok;
        });
    }
    if (what == "save" && o_.args.size() == 3 && modeNumber(index)) {
        const std::string name = o_.args[2];
        // The name is checked before OnEachUnit, so a bad one costs no download and reaches no
        // unit.
        if (const auto fault = ModeNameFault(name)) return Fail(exitcode::Usage, *fault);
        // An unset variable in a script ("$ROOM") would wipe the stored mode's name.
        if (name.find_first_not_of(' ') == std::string::npos && !o_.yes)
            return Fail(exitcode::Usage,
                        "the name is empty: mode " + std::to_string(index + 1) +
                            " would keep no name; give --yes to save it so");
        return OnEachUnit([&](UnitLink& link) {
            if (const int locked = CheckKeyLock(link); locked != exitcode::Ok) return locked;
            // Only the value 1 counts as the Administrators level; a unit with another value takes
            // the password path.
            const bool wasUser = link.model.Mirror(sysaddr::UserLevel) != 1;
            if (wasUser) {
                // As on the System page: the system password opens the Administrators level.
                const std::optional<std::string>& password = SystemPassword();
                // Must come before the test for a missing password: a prompt ended by a stop
                // signal also leaves none, and would be reported as a refusal.
                if (!password && StopSignals::Requested()) return StoppedAtPrompt(&link);
                if (!password)
                    return Fail(exitcode::Refused,
                                "User mode can not save operation! Give the system password in " +
                                    std::string(SystemPasswordVariable) + " or on standard input");
                // Compared with the password in link.texts first, so a wrong one is refused before
                // anything is sent to the unit.
                if (password->size() != SystemPasswordLength ||
                    *password != link.texts.systemPassword)
                    return Fail(exitcode::Refused, link.Port() + ": Password error");
                // The password goes out before the level is raised, and && keeps the level write
                // from being tried when the password could not be sent.
                if (!link.SendPassword(sysaddr::SystemPassword, *password) ||
                    !link.Write(sysaddr::UserLevel, 1))
                    return LinkFailed(link, "the link");
            }
            const bool saved = link.SaveMode(index, name);
            // The unit goes back to the level it had, so a script leaves no door open.
            const bool back = !wasUser || link.Write(sysaddr::UserLevel, 0);
            // Built before the failure test, because the message for a level that could not be put
            // back must still say that the save went through.
            const std::string savedText =
                "Save OK! " + std::to_string(index + 1) + "-" + link.texts.modeNames[index];
            // A failed save leaves the level raised too: the write that lowers it is not sent.
            if (!saved || !back)
                return LinkFailed(
                    link,
                    saved ? savedText + ", but putting the operator level back" : "the mode save",
                    saved ? savedText : "the save was not sent", back ? "" : clitext::LevelStays);
            if (o_.json)
                PrintJson(QJsonObject{{"port", QString::fromStdString(link.Port())},
                                      {"saved", ModeJson(index, link.texts.modeNames[index])}});
            else
                Say(link.Port() + ": Save OK! " + std::to_string(index + 1) + "-" +
                    link.texts.modeNames[index]);
            return exitcode::Ok;
        });
    }
    // Also reached by a mode number outside the range or not made of digits, such as "call x".
    return Fail(exitcode::Usage, "mode needs: list | call N | save N NAME (N is 1..15)");
}

}  // namespace vantrel
