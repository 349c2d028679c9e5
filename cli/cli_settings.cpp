// The commands on single settings by name: get, set.

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <iostream>

#include "cli/cli_run.h"
#include "cli/setting_values.h"
#include "link/system_addresses.h"
#include "params/music_words.h"
#include "params/volume_limits.h"

namespace vantrel {

namespace {

// The System page's volume groups (normal, start, limit), as the window's rule pairs them.
struct VolumeGroup {
    // The table below fills these by position: for music, 0x0920 is normal, 0x0906 start and
    // 0x0907 limit. Reordering the members would swap the roles without a compile error.
    ParamAddress normal, start, limit;
};
// No address stands in two groups, so one written word concerns at most one of them.
constexpr VolumeGroup VolumeGroups[] = {
    {0x0920, 0x0906, 0x0907},  // music
    {0x0921, 0x0908, 0x0909},  // MIC
    {0x0922, 0x090A, 0x090B},  // effect
};

// EqSlotOfAddress packs two numbers: the slot in the low byte, the band in the bits above it.
// 0x0201 is slot 1 of band 2, which counts only in a block with at least three bands; a band
// number at or past the block's eqBands is no band word.
bool IsBandWord(ParamAddress address) {
    const int packed = EqSlotOfAddress(address);
    return (packed & 0xFF) != NoEqSlot && (packed >> 8) < Blocks[BlockOf(address)].eqBands;
}

// The words the window locks while the Music channel runs in Auto.
bool IsMusicEqWord(ParamAddress address) {
    // Besides the bands, the lock covers the one word just before the first band, at index
    // EqBandStart(Music) - 1, which is why IsBandWord alone does not decide it.
    return BlockOf(address) == Music &&
           (IsBandWord(address) || IndexOf(address) == EqBandStart(Music) - 1);
}

// The music gain, which the window offers to Administrators only.
constexpr ParamAddress MusicGainWord = 0x0903;

// The words the window writes only after the system password: the operator level and the
// key lock.
bool NeedsSystemPassword(ParamAddress address) {
    // One such word among the changes makes Set ask for the system password before it writes any
    // of them.
    return address == sysaddr::UserLevel || address == sysaddr::AutoKeyLock;
}

// A negative scene means the name was given without one and adds nothing; 0 is Sing and every
// other number is Disco.
std::string SceneSuffix(int scene) {
    return scene < 0 ? "" : scene == 0 ? " (Sing)" : " (Disco)";
}

}  // namespace

// Resolves every name first and only then goes to the units, so an unknown name fails the call
// before a unit is contacted. The values come from link.model; nothing is written.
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
            // named.scene picks which scene's copy is read, so unlike set, get can read a scene
            // the unit is not playing.
            const ParamWord step = ReadSetting(link.model, *word, named.scene);
            // An unnamed setting shows its bare step: step 12 prints as "12 (#12)", while a named
            // one gets its value text in front of the step.
            const std::string text =
                named.unnamed ? std::to_string(step) : ParameterValueText(*word, step);
            const std::string name = word->name + SceneSuffix(named.scene);
            values.append(
                QJsonObject{{"name", QString::fromStdString(name)},
                            {"address", QString::fromStdString(AddressText(word->address))},
                            {"value", QString::fromStdString(text)},
                            {"step", step}});
            if (!o_.json) {
                // With several units each line starts with its port and a tab. With one unit,
                // --quiet leaves the bare value, which a script can take as it is.
                if (SeveralUnits()) std::cout << link.Port() << "\t";
                if (o_.quiet)
                    std::cout << text << "\n";
                else
                    std::cout << name << " = " << text << " (#" << step << ")\n";
            }
        }
        // Printed once after the loop, so a unit gives one object however many names were asked
        // for.
        if (o_.json)
            PrintJson(
                QJsonObject{{"port", QString::fromStdString(link.Port())}, {"settings", values}});
        std::cout << std::flush;
        return exitcode::Ok;
    });
}

// One parsed NAME=VALUE. word points at the setting's entry, and ReadChanges finds duplicates by
// comparing that pointer; typed keeps the user's own text for messages and for "asked"; scene is
// negative when the name carried none.
struct CliRun::SettingChange {
    const ParameterName* word;
    SettingValue value;
    std::string typed;
    int scene;
};

namespace {

// The window's volume rule: start and normal stay at or below the limit. Writes what the
// rule moves and notes the words it moved.
void FollowVolumeRule(const ParameterModel& model, ParamAddress written, ParamWriter& writer,
                      std::vector<ParamAddress>& moved) {
    // Call this after the word itself has been written: the rule reads all three volumes from the
    // model and takes from the argument only which one changed.
    for (const VolumeGroup& g : VolumeGroups) {
        // The role tells ResolveVolumeLimits which of the three was just set. A word outside this
        // group gets -1 and the group is passed over, so for most settings the whole function does
        // nothing.
        const int role = written == g.normal  ? int(VolumeRole::Normal)
                         : written == g.start ? int(VolumeRole::Start)
                         : written == g.limit ? int(VolumeRole::Limit)
                                              : -1;
        if (role < 0) continue;
        const VolumeLimitDecision d = ResolveVolumeLimits(
            model.Mirror(g.normal), model.Mirror(g.start), model.Mirror(g.limit), role, false);
        // The decision moves only normal and start, not the limit. With normal at step 30, a limit
        // set to 20 brings normal down to 20. The move goes through the caller's writer, so in a
        // dry run it lands in the copy.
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

}  // namespace

// Stops at the first argument that fails, with changes filled up to that point, so the list may be
// used only after Ok. The order of the arguments is kept, since RefusedChange and the writes
// depend on it.
int CliRun::ReadChanges(std::vector<SettingChange>& changes) const {
    for (const std::string& arg : o_.args) {
        // The split is at the first equals sign: "A=b=c" gives the name A and the value "b=c".
        // "=5" has no name and is refused here, while "A=" goes on with an empty value for
        // ParseSettingValue to judge.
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
        // A typed value never turns into another one: outside the range is refused.
        if (value.clamped)
            return Fail(exitcode::Usage, word->name + ": " + typed + " is outside its range, " +
                                             ParameterValueText(*word, word->minimum) + " to " +
                                             ParameterValueText(*word, word->maximum) + " (#" +
                                             std::to_string(word->minimum) + " to #" +
                                             std::to_string(word->maximum) + ")");
        // Only the last of two would be written, and both reported as it.
        for (const SettingChange& earlier : changes)
            if (earlier.word == word && earlier.scene == named.scene)
                return Fail(exitcode::Usage, word->name + " is given twice (" + earlier.typed +
                                                 ", then " + typed + "): give each setting once");
        // The same word for Sing and for Disco passes the check above, as the scenes differ.
        // RefusedChange then stops the call, because the unit plays only one of the two.
        changes.push_back({word, value, typed, named.scene});
    }
    return exitcode::Ok;
}

// Walks the changes as if they were being made and returns at the first one refused. It writes
// nothing, so Set and SetDryRun both use it and refuse the same calls.
int CliRun::RefusedChange(const UnitLink& link, const std::vector<SettingChange>& changes) const {
    // Checked in the order given: an earlier change of the level or the mode counts.
    int operating = link.model.Mirror(OperatingModeWord);
    // Level and mode start from what the unit holds and then follow the changes. On a unit at
    // level 0, the music gain passes after a change to another level, but is refused when it
    // stands before that change.
    int level = link.model.Mirror(sysaddr::UserLevel);
    for (const SettingChange& c : changes) {
        if (c.word->address == MusicGainWord && level == 0)
            return Fail(exitcode::Refused,
                        link.Port() + ": " + c.word->name +
                            ": only Administrators set the music gain; set Operator "
                            "level=Administrators first (with the system password)");
        if (c.word->address == sysaddr::UserLevel) level = c.value.step;
        // A negative scene skips this check. The scene compared is the one in the unit's model: a
        // Scene= earlier in the same command does not count, unlike the level and the mode, so
        // changing the scene takes a run of its own.
        if (c.scene >= 0 && c.scene != link.model.currentScene)
            return Fail(exitcode::Refused,
                        link.Port() + ": " + c.word->name + SceneSuffix(c.scene) +
                            ": the unit plays " + (link.model.currentScene ? "Disco" : "Sing") +
                            ", and a word is written to the scene it plays; set Scene=" +
                            (c.scene ? "Disco" : "Sing") + " first");
        // Step 0 of the operating mode is Auto. Going to Manual earlier in the same command lifts
        // the lock for the EQ words after it, and going to Auto sets it for them.
        if (IsMusicEqWord(c.word->address) && operating == 0)
            return Fail(exitcode::Refused,
                        link.Port() + ": " + c.word->name + ": " + MusicAutoRefusal);
        if (c.word->address == OperatingModeWord) operating = c.value.step;
    }
    return exitcode::Ok;
}

// Runs after the writes and reads every value back from the model instead of repeating the
// request, so it shows where each word ended up.
void CliRun::ReportChanges(const UnitLink& link, const std::vector<SettingChange>& changes,
                           const std::vector<ParamAddress>& moved) const {
    QJsonArray values;
    for (const SettingChange& c : changes) {
        // No scene is passed, because RefusedChange has let through only words of the scene the
        // unit plays.
        const ParamWord step = ReadSetting(link.model, *c.word);
        const std::string text = ParameterValueText(*c.word, step);
        // "asked" and "value" can differ: with normal=30 and then limit=20, the volume rule lowers
        // normal, which is reported as asked 30 with the value 20.
        values.append(QJsonObject{{"name", QString::fromStdString(c.word->name)},
                                  {"address", QString::fromStdString(AddressText(c.word->address))},
                                  {"asked", QString::fromStdString(c.typed)},
                                  {"value", QString::fromStdString(text)},
                                  {"step", step}});
        if (!o_.json && !o_.quiet)
            std::cout << link.Port() << ": " << c.word->name << " = " << text << " (#" << step
                      << ")\n";
    }
    for (const ParamAddress address : moved) {
        const ParameterName* word = FindParameter(address);
        // A moved address that has no name in the parameter table was still written; it is only
        // left out of the report.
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
        PrintJson(QJsonObject{{"port", QString::fromStdString(link.Port())}, {"settings", values}});
    std::cout << std::flush;
}

// Gives the refusals of a real run with the same exit status, but asks for no password: the key
// lock and the system password become notes.
int CliRun::SetDryRun(const UnitLink& link, const std::vector<SettingChange>& changes,
                      bool gated) const {
    if (const int refused = RefusedChange(link, changes); refused != exitcode::Ok) return refused;
    // The writes as the run would make them, into a copy: nothing goes to the unit.
    ParameterModel planned = link.model;
    // The writer and FollowVolumeRule below must share this copy. Each change then sees the ones
    // before it, as in the real run, while link.model keeps the old values for "now".
    ModelOnlyWriter writer(planned);
    std::vector<ParamAddress> moved;
    for (const SettingChange& c : changes) {
        writer.WriteParam(c.word->address, c.value.step);
        FollowVolumeRule(planned, c.word->address, writer, moved);
    }
    std::vector<std::string> notes;
    if (link.model.Mirror(sysaddr::AutoKeyLock) == 1)
        notes.emplace_back("the unit's key lock is on: the writes will need its password");
    if (gated)
        notes.emplace_back("the operator level and the key lock are written only with the "
                           "system password");
    QJsonArray values;
    // Takes the old step from the unit's model and the new one from the copy, so a change to the
    // value already set shows the same step twice.
    auto add = [&](const ParameterName& word, const std::string& asked, bool byRule) {
        const ParamWord now = ReadSetting(link.model, word);
        const ParamWord step = ReadSetting(planned, word);
        QJsonObject o{{"name", QString::fromStdString(word.name)},
                      {"address", QString::fromStdString(AddressText(word.address))},
                      {"value", QString::fromStdString(ParameterValueText(word, step))},
                      {"step", step},
                      {"now", QString::fromStdString(ParameterValueText(word, now))},
                      {"nowStep", now}};
        // An entry carries either "movedByVolumeRule" or "asked", which tells a script whether the
        // word was in its request.
        if (byRule)
            o.insert("movedByVolumeRule", true);
        else
            o.insert("asked", QString::fromStdString(asked));
        values.append(o);
        if (!o_.json)
            std::cout << link.Port() << ": " << word.name << " would be "
                      << ParameterValueText(word, step) << " (#" << step << "), now "
                      << ParameterValueText(word, now) << " (#" << now << ")"
                      << (byRule ? ", moved by the volume rule" : "") << "\n";
    };
    for (const SettingChange& c : changes) add(*c.word, c.typed, false);
    for (const ParamAddress address : moved)
        if (const ParameterName* word = FindParameter(address)) add(*word, {}, true);
    if (o_.json) {
        QJsonArray noteList;
        for (const std::string& n : notes) noteList.append(QString::fromStdString(n));
        PrintJson(QJsonObject{{"port", QString::fromStdString(link.Port())},
                              {"dryRun", true},
                              {"settings", values},
                              {"notes", noteList}});
    } else {
        for (const std::string& n : notes) std::cout << link.Port() << ": " << n << "\n";
        std::cout << link.Port() << ": nothing was written (--dry-run)\n";
    }
    std::cout << std::flush;
    return exitcode::Ok;
}

// Reads all arguments once, then per unit goes through the key lock, the refusals, the system
// password, the writes and the report. Each step returns early on failure, so the setting writes
// start only when all checks have passed.
int CliRun::Set() {
    if (o_.args.empty()) return Fail(exitcode::Usage, "set needs at least one NAME=VALUE");
    // Every value is read before the first port opens: a typing error sends nothing.
    std::vector<SettingChange> changes;
    if (const int s = ReadChanges(changes); s != exitcode::Ok) return s;
    // Worked out once, since every unit gets the same changes.
    const bool gated = std::any_of(changes.begin(), changes.end(), [](const SettingChange& c) {
        return NeedsSystemPassword(c.word->address);
    });
    return OnEachUnit([&](UnitLink& link) {
        // Must stay ahead of CheckKeyLock, so that a dry run asks for no password.
        if (o_.dryRun) return SetDryRun(link, changes, gated);
        if (const int locked = CheckKeyLock(link); locked != exitcode::Ok) return locked;
        // A refusal sends nothing.
        if (const int refused = RefusedChange(link, changes); refused != exitcode::Ok)
            return refused;
        if (gated) {
            // As on the System page: the system password first, then the level or the lock.
            const std::optional<std::string>& password = SystemPassword();
            if (!password)
                return Fail(exitcode::Refused,
                            "the operator level and the key lock are written only with the "
                            "system password: give it in " +
                                std::string(SystemPasswordVariable) + " or on standard input");
            // The password is compared with the one read from this unit before it is sent, so a
            // wrong one stops here. With several units the same password is checked against each,
            // and one may refuse while others go on.
            if (password->size() != SystemPasswordLength || *password != link.texts.systemPassword)
                return Fail(exitcode::Refused, link.Port() + ": Password error");
            if (!link.SendPassword(sysaddr::SystemPassword, *password))
                return Fail(exitcode::LinkFailed,
                            link.Port() + ": the link failed (" + link.failure() + ")");
        }
        // Local to this unit's call: the units run side by side, and a shared list would mix their
        // moved words.
        std::vector<ParamAddress> moved;
        const bool ok = link.Apply([&](ParamWriter& writer) {
            for (const SettingChange& c : changes) {
                // Band words have a write call of their own and skip the volume rule; all others
                // take the path below.
                if (IsBandWord(c.word->address)) {
                    writer.WriteEqBand(c.word->address, c.value.step);
                    continue;
                }
                writer.WriteParam(c.word->address, c.value.step);
                // A moved word is written straight after the word that caused it and before the
                // next change, so a later change works on volumes that already keep the rule.
                FollowVolumeRule(link.model, c.word->address, writer, moved);
            }
        });
        // After a failure there is no report, since some changes may have reached the unit and
        // others not.
        if (!ok) return LinkFailed(link, "the write", "changes that waited were not sent");
        ReportChanges(link, changes, moved);
        return exitcode::Ok;
    });
}

}  // namespace vantrel
