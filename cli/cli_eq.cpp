// The commands on a channel's equaliser: eq export, eq import.

#include <QFile>
#include <QJsonObject>
#include <iostream>

#include "cli/cli_run.h"
#include "exchange/eq_exchange.h"
#include "exchange/eq_text.h"
#include "exchange/small_file.h"
#include "params/music_words.h"

namespace vantrel {

int CliRun::EqExport() {
    if (SeveralUnits())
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

int CliRun::EqImport() {
    const std::string& path = o_.args[1];
    const SmallFile file = ReadSmallFile(path, LargestEqFileBytes, path);
    if (file.fault != SmallFileFault::None) return Fail(exitcode::BadFile, file.message);
    const EqTextParse parsed = ParseEqText(EqFileText(file.bytes));
    if (!parsed.ok()) {
        for (const EqTextError& e : parsed.errors) Fail(exitcode::BadFile, path + ": " + e.message);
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

int CliRun::Eq() {
    const std::string what = o_.args.empty() ? std::string() : o_.args[0];
    if (o_.channel < 0)
        return Fail(exitcode::Usage,
                    "eq needs --channel (Music, MIC, Effect, Main, Center, SUB, SUR)");
    if (what == "export" && o_.args.size() <= 2) return EqExport();
    if (what == "import" && o_.args.size() == 2) return EqImport();
    return Fail(exitcode::Usage,
                "eq needs: import --channel C [--first] [--apo-channel L] FILE | export --channel "
                "C [--format rew|apo] [FILE]");
}

}  // namespace vantrel
