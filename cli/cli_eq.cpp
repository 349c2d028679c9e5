// The commands on a channel's equaliser: eq export, eq import.

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <iostream>

#include "cli/cli_run.h"
#include "cli/setting_values.h"
#include "exchange/eq_exchange.h"
#include "exchange/eq_text.h"
#include "exchange/small_file.h"
#include "link/system_addresses.h"
#include "params/music_words.h"

namespace vantrel {

// Only one unit is read, so standard output or the single FILE never has to hold the texts of two.
// The arguments are checked first; the text is then built from link.model inside OnEachUnit and
// ends in the file, in the JSON report or bare on standard output. This path makes no write to the
// unit, so it has no key lock check.
int CliRun::EqExport() {
    if (SeveralUnits())
        return Fail(exitcode::Usage, "eq export reads one unit: give one --port");
    // Whatever is not "apo" exports as REW, also when no --format was given; the option parser has
    // already refused words other than rew and apo.
    const EqFormat format = o_.format == "apo" ? EqFormat::EqualizerApo : EqFormat::Rew;
    // args[0] is the word export itself, so two arguments mean that a FILE was named.
    const bool toFile = o_.args.size() == 2;
    // Found before the download, not after it.
    if (toFile)
        if (const int s = CheckDestination(o_.args[1], o_.args[1]); s != exitcode::Ok) return s;
    return OnEachUnit([&](UnitLink& link) {
        const std::string text = ExportChannelEq(link.model, o_.channel, format);
        QJsonObject report{{"port", QString::fromStdString(link.Port())},
                           {"channel", QString::fromStdString(EqChannelName(o_.channel))},
                           {"format", format == EqFormat::EqualizerApo ? "apo" : "rew"}};
        if (!toFile) {
            // The text goes into the report only without a FILE; with one, the report carries the
            // file's name instead.
            if (o_.json) {
                report.insert("text", QString::fromStdString(text));
                PrintJson(report);
            } else {
                std::cout << text << std::flush;
            }
            return exitcode::Ok;
        }
        QFile file(QString::fromStdString(o_.args[1]));
        // write returns the number of bytes taken, or -1 on an error, so a count other than the
        // text's full length ends as a bad file. Truncate keeps the tail of a longer earlier file
        // from staying behind the new text.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(QByteArray::fromStdString(text)) != qint64(text.size()))
            return Fail(exitcode::BadFile, "cannot write " + o_.args[1]);
        if (o_.json) {
            report.insert("file", QString::fromStdString(o_.args[1]));
            PrintJson(report);
        } else {
            Say(link.Port() + ": " + EqChannelName(o_.channel) + " EQ written to " + o_.args[1]);
        }
        return exitcode::Ok;
    });
}

namespace {

// Stores into a copy and lists the words that would go out.
class ListingWriter : public ParamWriter {
  public:
    // Holds a reference: the model must outlive the writer, and it is the caller's own object that
    // changes.
    explicit ListingWriter(ParameterModel& model) : model_(model) {}
    // Keeps only the address, in the order of the writes; the dry run reads the values back from
    // the model once the whole plan has been applied.
    void WriteParam(ParamAddress address, ParamWord value) override {
        model_.StoreParameter(address, value);
        written.push_back(address);
    }
    void WriteEqBand(ParamAddress address, ParamWord value) override {
        WriteParam(address, value);
    }
    std::vector<ParamAddress> written;

  private:
    ParameterModel& model_;
};

}  // namespace

// Runs the same ApplyEqImport as the real import, but on a copy of the unit's words, then compares
// copy and original at each address written. The link is const here, and the difference between
// the two models is the whole result.
int CliRun::EqImportDryRun(const UnitLink& link, const EqImportPlan& plan) const {
    // Has to be a copy: link.model must keep the present words, or every comparison below would
    // find nothing changed.
    ParameterModel planned = link.model;
    ListingWriter writer(planned);
    ApplyEqImport(plan, writer);
    QJsonArray writes;
    std::string lines;
    for (const ParamAddress address : writer.written) {
        // Null for an address without a readable name; such a word is left out of the list.
        const ParameterName* word = FindParameter(address);
        const ParamWord now = link.model.Mirror(address);
        const ParamWord step = planned.Mirror(address);
        // Only the words that change; the band write sends the others as they are.
        if (!word || now == step) continue;
        writes.append(QJsonObject{{"name", QString::fromStdString(word->name)},
                                  {"address", QString::fromStdString(AddressText(address))},
                                  {"value", QString::fromStdString(ParameterValueText(*word, step))},
                                  {"step", step},
                                  {"now", QString::fromStdString(ParameterValueText(*word, now))},
                                  {"nowStep", now}});
        lines += link.Port() + ": " + word->name + " would be " + ParameterValueText(*word, step) +
                 " (#" + std::to_string(step) + "), now " + ParameterValueText(*word, now) +
                 " (#" + std::to_string(now) + ")\n";
    }
    // The lock is only reported. EqImport comes here before its own lock check, so a dry run works
    // on a locked unit without the password.
    const bool locked = link.model.Mirror(sysaddr::AutoKeyLock) == 1;
    if (o_.json) {
        QJsonObject report{{"port", QString::fromStdString(link.Port())},
                           {"channel", QString::fromStdString(EqChannelName(o_.channel))},
                           {"dryRun", true},
                           {"keyLock", locked},
                           {"largestCurveErrorDb", plan.largestCurveErrorDb},
                           {"report", QString::fromStdString(ImportReportText(plan))},
                           {"writes", writes}};
        // The field is left out, not set to null or zero, when the plan has no difference to the
        // whole file.
        if (plan.wholeFileCurveErrorDb)
            report.insert("wholeFileCurveErrorDb", *plan.wholeFileCurveErrorDb);
        PrintJson(report);
        return exitcode::Ok;
    }
    std::cout << link.Port() << ": " << EqChannelName(o_.channel) << " EQ\n"
              << ImportReportText(plan) << lines;
    if (locked)
        std::cout << link.Port() << ": the unit's key lock is on: the import will need its "
                  << "password\n";
    std::cout << link.Port() << ": nothing was written (--dry-run)\n" << std::flush;
    return exitcode::Ok;
}

// The file is read and parsed once, before a unit is reached, so a bad file fails without a
// download. Planning, the lock check and the write then happen separately for each unit.
int CliRun::EqImport() {
    const std::string& path = o_.args[1];
    const SmallFile file = ReadSmallFile(path, LargestEqFileBytes, path);
    if (file.fault != SmallFileFault::None) return Fail(exitcode::BadFile, file.message);
    const EqTextParse parsed = ParseEqText(EqFileText(file.bytes));
    if (!parsed.ok()) {
        // Called once per error for its message; the status it returns is dropped here and given
        // by the return below.
        for (const EqTextError& e : parsed.errors) Fail(exitcode::BadFile, path + ": " + e.message);
        return exitcode::BadFile;
    }
    EqImportOptions options;
    options.firstBandsOnly = o_.firstBands;
    options.fileName = path;
    options.apoChannel = o_.apoChannel;
    return OnEachUnit([&](UnitLink& link) {
        // Tested before planning, so a dry run is refused in the same way.
        if (o_.channel == Music && link.model.Mirror(OperatingModeWord) == 0)
            return Fail(exitcode::Refused, link.Port() + ": " + MusicAutoRefusal);
        // Planned on each unit's own words: pass filters the file leaves alone stay.
        const EqImportPlan plan = PlanEqImport(parsed.text, link.model, o_.channel, options);
        // A refused plan still has a report, which becomes the message; the hints added to it name
        // the option that would let this file through.
        if (!plan.ok) {
            std::string why = ImportReportText(plan);
            if (plan.tooManyFiltersOnly)
                why += "  --first imports the first " + std::to_string(EqBandCount(o_.channel)) +
                       " filters and reports the difference to the whole file\n";
            if (!plan.apoChannels.empty()) {
                std::string names;
                // Joins the names with commas: L and R give "L, R".
                for (const std::string& n : plan.apoChannels)
                    names += (names.empty() ? "" : ", ") + n;
                why += "  --apo-channel names the one to import (" + names + ")\n";
            }
            if (o_.json) return Fail(exitcode::BadFile, link.Port() + ": " + why);
            progress_.Done();
            std::cerr << why;
            return exitcode::BadFile;
        }
        if (o_.dryRun) return EqImportDryRun(link, plan);
        // Comes after the plan and the dry run, so neither a refused file nor a dry run gets as
        // far as the lock.
        if (const int locked = CheckKeyLock(link); locked != exitcode::Ok) return locked;
        // All of the plan's writes go through the one writer that Apply hands in; a false result
        // is reported as a failed link.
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

// Sorts out what the command table cannot express: the channel is compulsory, and import and
// export share one table entry but not all options.
int CliRun::Eq() {
    const std::string what = o_.args.empty() ? std::string() : o_.args[0];
    if (o_.channel < 0)
        return Fail(exitcode::Usage,
                    "eq needs --channel (Music, MIC, Effect, Main, Center, SUB, SUR)");
    // The options of one of the two only.
    for (const std::string& option : o_.given) {
        // With "eq export --dry-run" the parser finds --dry-run in the entry for eq and lets it
        // pass; it is refused here.
        const bool importOnly = option == "--first" || option == "--apo-channel" ||
                                option == "--dry-run" || option == "--password-stdin";
        if ((what == "export" && importOnly) || (what == "import" && option == "--format"))
            return Fail(exitcode::Usage, "eq " + what + " does not take " + option);
    }
    // One argument is export to standard output, two name a file. Import needs exactly two,
    // because EqImport reads args[1] without a check of its own.
    if (what == "export" && o_.args.size() <= 2) return EqExport();
    if (what == "import" && o_.args.size() == 2) return EqImport();
    return Fail(exitcode::Usage,
                "eq needs: import --channel C [--first] [--apo-channel L] FILE | export --channel "
                "C [--format rew|apo] [FILE]");
}

}  // namespace vantrel
