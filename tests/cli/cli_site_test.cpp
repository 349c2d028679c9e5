// vantrel-cli with a site file: units by name, each checked by its management code, found
// when moved to another port, refused when another unit stands on its port; backups named
// after the units; site scan; and site files that are wrong. Every unit is a simulated one at
// line rate on a pseudo-terminal of its own; unit k has the code 0000000(k+1).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "tests/cli/cli_units_fixture.h"

namespace vantrel {
namespace {

struct SiteRun : clitest::UnitsRun {
    QString folder;     // the run's working folder
    QString sitePath;   // the site file given with --site
    QStringList ports;  // the units' ports, then a port without a unit
};

struct SiteFileCase {
    const char* name;
    int units;
    // The site file's text, or none for no file; {portK} is unit k's port, {missing} a port
    // without a unit.
    const char* site;
    QStringList args;  // --site FILE is added
    int exit;
    std::function<void(const SiteRun&)> check;
};

using clitest::CodeOf;
using clitest::EqualsFixture;

QString Filled(QString text, const SiteRun& r) {
    for (int k = 0; k + 1 < r.ports.size(); ++k)
        text.replace(QStringLiteral("{port%1}").arg(k), r.ports[k]);
    return text.replace(QStringLiteral("{missing}"), r.ports.back());
}

// check runs while the run's folder still stands.
void RunWithSite(const SiteFileCase& c, const std::function<void(const SiteRun&)>& check) {
    SiteRun r;
    QTemporaryDir temp;
    r.folder = temp.path();
    clitest::SimulatedUnits units(c.units);
    r.ports = units.Ports();
    r.ports << temp.filePath(QStringLiteral("no-such-port"));
    r.sitePath = temp.filePath(QStringLiteral("site.json"));
    if (c.site) {
        QFile file(r.sitePath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Filled(QString::fromUtf8(c.site), r).toUtf8());
    }
    clitest::WriteFixtureBackup(temp.filePath(QStringLiteral("site.Nddt")));
    QDir(temp.path()).mkdir(QStringLiteral("backups"));
    QStringList args{QStringLiteral("--site"), r.sitePath};
    for (const QString& arg : c.args) args << Filled(arg, r);
    static_cast<clitest::UnitsRun&>(r) = clitest::RunCliOn(units, temp.path(), args);
    check(r);
}

void PrintTo(const SiteFileCase& c, std::ostream* os) {
    *os << c.name;
}

QStringList BackupsIn(const SiteRun& r) {
    return QDir(r.folder + QStringLiteral("/backups")).entryList(QDir::Files, QDir::Name);
}

// The hello, the identification and the goodbye of the probe; a download is hundreds.
constexpr long ProbeFramesOnly = 3;

const std::vector<SiteFileCase> Cases{
    // The pseudo-terminals are not among the serial ports listed, so the ports looked on are
    // the site file's own: Hall moved to the port of a unit taken away.
    {"AUnitMovedToAnotherPortIsFoundByItsCode",
     2,
     R"({"units": [{"name": "Hall", "port": "{missing}", "managementCode": "00000002"},
                   {"name": "Old", "port": "{port1}", "managementCode": "00000009"}]})",
     {"restore", "site.Nddt", "--yes", "--unit", "Hall"},
     0,
     [](const SiteRun& r) {
         EXPECT_TRUE(r.err.contains(QStringLiteral("unit Hall: not on ") + r.ports[2] +
                                    QStringLiteral(" (no unit answers there); found by its code "
                                                   "00000002 on ") +
                                    r.ports[1]));
         EXPECT_TRUE(EqualsFixture(r.after[1]));
         EXPECT_FALSE(EqualsFixture(r.after[0]));
     }},
    // Two cables swapped: each unit is found on the other's port.
    {"SwappedUnitsAreEachFoundByTheirCode",
     2,
     R"({"units": [{"name": "Bar", "port": "{port0}", "managementCode": "00000002"},
                   {"name": "Hall", "port": "{port1}", "managementCode": "00000001"}]})",
     {"get", "Music volume", "--unit", "Bar", "--unit", "Hall"},
     0,
     [](const SiteRun& r) {
         EXPECT_TRUE(r.err.contains(QStringLiteral("unit Bar: not on ") + r.ports[0] +
                                    QStringLiteral(" (the unit there has the management code "
                                                   "00000001); found by its code 00000002 on ") +
                                    r.ports[1]));
         const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
         ASSERT_EQ(lines.size(), 2);
         EXPECT_TRUE(lines[0].startsWith(r.ports[1] + QLatin1Char('\t')));
         EXPECT_TRUE(lines[1].startsWith(r.ports[0] + QLatin1Char('\t')));
     }},
    // Nothing is written: the unit heard the probe's frames only, and its image is its own.
    {"AWrongCodeIsRefusedBeforeAnythingIsWritten",
     1,
     R"({"units": [{"name": "Hall", "port": "{port0}", "managementCode": "0000000F"}]})",
     {"restore", "site.Nddt", "--yes", "--unit", "Hall"},
     5,
     [](const SiteRun& r) {
         EXPECT_TRUE(r.err.contains(QStringLiteral("unit Hall: ") + r.ports[0] +
                                    QStringLiteral(": the unit there has the management code "
                                                   "00000001, not 0000000F")))
             << r.err.toStdString();
         EXPECT_FALSE(EqualsFixture(r.after[0]));
         EXPECT_LE(r.counters[0].framesReceived, ProbeFramesOnly);
     }},
    // Commands that only read a unit check its code as those that write do.
    {"DiffOfAUnitWithAWrongCodeIsRefused",
     1,
     R"({"units": [{"name": "Hall", "port": "{port0}", "managementCode": "0000000F"}]})",
     {"diff", "unit", "site.Nddt", "--unit", "Hall"},
     5,
     [](const SiteRun& r) {
         EXPECT_TRUE(r.err.contains(QStringLiteral("unit Hall: ") + r.ports[0] +
                                    QStringLiteral(": the unit there has the management code "
                                                   "00000001, not 0000000F")));
         EXPECT_FALSE(r.out.contains(QStringLiteral("Compare:")));
         EXPECT_LE(r.counters[0].framesReceived, ProbeFramesOnly);
     }},
    {"DiffFindsAMovedUnitByItsCode",
     2,
     R"({"units": [{"name": "Hall", "port": "{missing}", "managementCode": "00000002"},
                   {"name": "Old", "port": "{port1}", "managementCode": "00000009"}]})",
     {"diff", "unit", "site.Nddt", "--unit", "Hall", "--exit-code"},
     1,
     [](const SiteRun& r) {
         EXPECT_TRUE(r.out.startsWith(QStringLiteral("Compare: ") + r.ports[1] +
                                      QStringLiteral(" -> site.Nddt\n")));
     }},
    {"StatusOfTheSiteUnitsRefusesAWrongCode",
     2,
     R"({"units": [{"name": "A", "port": "{port0}", "managementCode": "00000001"},
                   {"name": "B", "port": "{port1}", "managementCode": "0000000F"}]})",
     {"status", "--all-units"},
     5,
     [](const SiteRun& r) {
         const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
         ASSERT_EQ(lines.size(), 1);
         EXPECT_TRUE(lines[0].startsWith(r.ports[0] + QStringLiteral("\t00000001\t")));
         EXPECT_TRUE(r.err.contains(QStringLiteral("unit B: ") + r.ports[1] +
                                    QStringLiteral(": the unit there has the management code "
                                                   "00000002, not 0000000F")));
     }},
    {"AllUnitsRestoreEveryUnitAndTheRestRunWhenOneIsMissing",
     2,
     R"({"units": [{"name": "A", "port": "{port0}", "managementCode": "00000001"},
                   {"name": "Gone", "port": "{missing}", "managementCode": "00000009"},
                   {"name": "B", "port": "{port1}", "managementCode": "00000002"}]})",
     {"restore", "site.Nddt", "--yes", "--all-units"},
     2,
     [](const SiteRun& r) {
         EXPECT_TRUE(EqualsFixture(r.after[0]));
         EXPECT_TRUE(EqualsFixture(r.after[1]));
         EXPECT_TRUE(r.err.contains(QStringLiteral("unit Gone: no unit answers on ") + r.ports[2] +
                                    QStringLiteral(", and no port has its code 00000009")));
     }},
    {"BackupAllUnitsNamesEachFileAfterItsUnitSafely",
     3,
     R"({"units": [{"name": "Room 1", "port": "{port0}", "managementCode": "00000001"},
                   {"name": "../up", "port": "{port1}", "managementCode": "00000002"},
                   {"name": "a/b:c", "port": "{port2}", "managementCode": "00000003"}]})",
     {"backup", "--all-units", "backups"},
     0,
     [](const SiteRun& r) {
         EXPECT_EQ(BackupsIn(r), (QStringList{"Room 1.Nddt", "_._up.Nddt", "a_b_c.Nddt"}));
         EXPECT_FALSE(QFileInfo::exists(r.folder + QStringLiteral("/up.Nddt")));
     }},
    {"NamesThatClashAfterCleaningAreRefusedBeforeAnyDownload",
     2,
     R"({"units": [{"name": "a/b", "port": "{port0}", "managementCode": "00000001"},
                   {"name": "A\\b", "port": "{port1}", "managementCode": "00000002"}]})",
     {"backup", "--all-units", "backups"},
     4,
     [](const SiteRun& r) {
         EXPECT_TRUE(
             r.err.contains(QStringLiteral("the units a/b and A\\b would both be backed up")))
             << r.err.toStdString();
         EXPECT_TRUE(BackupsIn(r).isEmpty());
         EXPECT_EQ(r.counters[0].framesReceived, 0);
         EXPECT_EQ(r.counters[1].framesReceived, 0);
     }},
    // Known codes keep their names, a new unit is named after its code, a unit that did not
    // answer keeps its entry.
    {"SiteScanKeepsKnownNamesAndNamesNewUnitsByCode",
     2,
     R"({"units": [{"name": "Bar", "port": "{missing}", "managementCode": "00000002"},
                   {"name": "Off", "port": "{missing}", "managementCode": "00000009"}]})",
     {"site", "scan", "--port", "{port0}", "--port", "{port1}"},
     0,
     [](const SiteRun& r) {
         QFile file(r.sitePath);
         ASSERT_TRUE(file.open(QIODevice::ReadOnly));
         const QJsonArray units =
             QJsonDocument::fromJson(file.readAll()).object()["units"].toArray();
         ASSERT_EQ(units.size(), 3) << r.err.toStdString();
         auto entry = [&](int i) {
             const QJsonObject o = units[i].toObject();
             return QStringList{o["name"].toString(), o["port"].toString(),
                                o["managementCode"].toString()};
         };
         EXPECT_EQ(entry(0), (QStringList{CodeOf(0), r.ports[0], CodeOf(0)}));
         EXPECT_EQ(entry(1), (QStringList{"Bar", r.ports[1], CodeOf(1)}));
         EXPECT_EQ(entry(2), (QStringList{"Off", r.ports[2], "00000009"}));
     }},
};

class CliSiteTest : public ::testing::TestWithParam<SiteFileCase> {};

TEST_P(CliSiteTest, Runs) {
    const SiteFileCase& c = GetParam();
    RunWithSite(c, [&](const SiteRun& r) {
        SCOPED_TRACE("exit " + std::to_string(r.exit) + "\nstdout:\n" + r.out.toStdString() +
                     "stderr:\n" + r.err.toStdString());
        EXPECT_EQ(r.exit, c.exit);
        c.check(r);
    });
}

INSTANTIATE_TEST_SUITE_P(Cases, CliSiteTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A site file that cannot be used is an error naming the file and the fault, before any port
// is opened.
struct BadSiteCase {
    const char* name;
    const char* text;  // none: no file
    const char* fault;
};

void PrintTo(const BadSiteCase& c, std::ostream* os) {
    *os << c.name;
}

class BadSiteFileTest : public ::testing::TestWithParam<BadSiteCase> {};

TEST_P(BadSiteFileTest, IsRefusedWithTheFileAndTheFault) {
    const BadSiteCase& c = GetParam();
    const SiteFileCase run{c.name, 1,      c.text, {"get", "Music volume", "--unit", "Hall"},
                           4,      nullptr};
    RunWithSite(run, [&](const SiteRun& r) {
        EXPECT_EQ(r.exit, 4);
        EXPECT_TRUE(r.err.contains(QStringLiteral("site file ") + r.sitePath + ": "))
            << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.fault))) << r.err.toStdString();
        EXPECT_EQ(r.counters[0].framesReceived, 0);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadSiteFileTest,
    ::testing::Values(
        BadSiteCase{"Missing", nullptr, "cannot be read"},
        BadSiteCase{"NotJson", "{\"units\": [", "not JSON"},
        BadSiteCase{"NoUnitsArray", R"({"unit": []})", "needs an object with a \"units\" array"},
        BadSiteCase{"AnArrayAtTheTop", "[]", "needs an object with a \"units\" array"},
        BadSiteCase{"AUnitIsNotAnObject", R"({"units": ["Hall"]})", "unit 1 is not an object"},
        BadSiteCase{"NoPort", R"({"units": [{"name": "Hall", "managementCode": "00000001"}]})",
                    "unit 1 needs a \"port\" text"},
        BadSiteCase{"ANumberForAName",
                    R"({"units": [{"name": 7, "port": "x", "managementCode": "00000001"}]})",
                    "unit 1 needs a \"name\" text"},
        BadSiteCase{"ACodeThatIsNotHex",
                    R"({"units": [{"name": "Hall", "port": "x", "managementCode": "0000001G"}]})",
                    "unit 1 (Hall): the management code 0000001G is not 8 hexadecimal digits"},
        BadSiteCase{"ANameTwice",
                    R"({"units": [{"name": "Hall", "port": "x", "managementCode": "00000001"},
                                  {"name": "Hall", "port": "y", "managementCode": "00000002"}]})",
                    "the name Hall is given twice"},
        BadSiteCase{"ACodeTwice",
                    R"({"units": [{"name": "Hall", "port": "x", "managementCode": "00000001"},
                                  {"name": "Bar", "port": "y", "managementCode": "00000001"}]})",
                    "the management code 00000001 is given twice"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel
