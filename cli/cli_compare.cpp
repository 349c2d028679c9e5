// The commands that print or compare whole sets of settings: dump, diff.

#include <QJsonArray>
#include <QJsonObject>
#include <iostream>

#include "cli/cli_run.h"
#include "exchange/readable_settings.h"

namespace vantrel {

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
        if (SeveralUnits()) std::cout << "# " << link.Port() << "\n";
        for (const ReadableSetting& s : settings) std::cout << s.name << " = " << s.value << "\n";
        std::cout << std::flush;
        return exitcode::Ok;
    });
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
    } else {
        std::cout << DifferencesText(differences, labelA, labelB) << std::flush;
    }
    return o_.exitCode && !differences.empty() ? exitcode::Differ : exitcode::Ok;
}

}  // namespace vantrel
