// vantrel-cli with several ports: one link per unit at once, each unit's output kept together
// in the order of the ports, one JSON document, the worst status, the --jobs cap, and the
// quick probe. Every unit is a simulated one at line rate on a pseudo-terminal of its own.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

#include "tests/cli/cli_units_fixture.h"

namespace vantrel {
namespace {

constexpr int KeyLockWord = 13;  // 090D

// When a unit first and last heard a frame, on the test's steady clock.
struct HeardSpan {
    long long first = -1;
    long long last = -1;
};

struct SiteOutcome : clitest::UnitsRun {
    QStringList ports;  // the units' ports, then any port without a unit
    std::vector<HeardSpan> heard;
};

struct SiteCase {
    const char* name;
    int units;
    QStringList args;  // {ports} stands for a --port per unit, {missing} for a port without one
    int exit;
    std::function<void(const SiteOutcome&)> check;
    std::function<void(int, UnitState&)> prepare = nullptr;  // each unit's state, by number
    std::function<SimFaults(int)> faults = nullptr;          // each unit's faults, by number
    bool stderrOnTerminal = false;  // the program's standard error on a pseudo-terminal
};

using clitest::CodeOf;
using clitest::EqualsFixture;

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

SiteOutcome RunSite(const SiteCase& c) {
    SiteOutcome o;
    QTemporaryDir temp;
    std::mutex heardMutex;
    o.heard.resize(static_cast<std::size_t>(c.units));
    const clitest::UnitsSetup setup{c.prepare, c.faults,
                                    [&heardMutex, &o](int k, const std::string& line) {
                                        if (line.rfind("rx ", 0) != 0) return;
                                        const std::lock_guard<std::mutex> lock(heardMutex);
                                        HeardSpan& span = o.heard[static_cast<std::size_t>(k)];
                                        span.last = NowMs();
                                        if (span.first < 0) span.first = span.last;
                                    }};
    clitest::SimulatedUnits units(c.units, setup);
    o.ports = units.Ports();
    const QString missing = temp.filePath(QStringLiteral("no-such-port"));
    clitest::WriteFixtureBackup(temp.filePath(QStringLiteral("site.Nddt")));
    QStringList args;
    for (const QString& arg : c.args) {
        if (arg == QLatin1String("{ports}")) {
            for (const QString& port : o.ports) args << QStringLiteral("--port") << port;
        } else {
            args << (arg == QLatin1String("{missing}") ? missing : arg);
        }
    }
    o.ports << missing;
    static_cast<clitest::UnitsRun&>(o) =
        clitest::RunCliOn(units, temp.path(), args, c.stderrOnTerminal);
    return o;
}

void PrintTo(const SiteCase& c, std::ostream* os) {
    *os << c.name;
}

// Unit 0 answers each frame a little late: it ends last, so port order is not the order in
// which the units finish.
SimFaults SlowFirst(int unit) {
    SimFaults f;
    if (unit == 0) f.lateReplyMs = {150};
    return f;
}

QStringList Lines(const QString& text) {
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// What a terminal showed on its last line, one state after another: the text between
// carriage returns and line ends, with the erasing of the line taken out.
QStringList TerminalLines(QString text) {
    text.remove(QStringLiteral("\x1b[K"));
    return text.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts);
}

const QRegularExpression UnitsLine(QStringLiteral("^[0-9] of 5 units done(; .*)?$"));

// The most units any one unit's run overlapped with, itself included.
int MostAtOnce(const std::vector<HeardSpan>& heard) {
    int most = 0;
    for (const HeardSpan& at : heard) {
        const auto n = std::count_if(heard.begin(), heard.end(), [&](const HeardSpan& s) {
            return s.first <= at.first && at.first <= s.last;
        });
        most = std::max(most, static_cast<int>(n));
    }
    return most;
}

const std::vector<SiteCase> Cases{
    {"RestoreToFourUnitsEachEqualToTheFileInPortOrder",
     4,
     {"restore", "site.Nddt", "--yes", "{ports}"},
     0,
     [](const SiteOutcome& o) {
         QStringList expected;
         for (int k = 0; k < 4; ++k) {
             EXPECT_TRUE(EqualsFixture(o.after[k])) << "unit " << k;
             expected << o.ports[k] + QStringLiteral(": restored site.Nddt");
         }
         EXPECT_EQ(Lines(o.out), expected);
         EXPECT_EQ(MostAtOnce(o.heard), 4);
     },
     nullptr,
     SlowFirst},
    {"EachUnitsLinesStayTogetherInPortOrder",
     3,
     {"get", "Music volume", "Main output music level", "{ports}"},
     0,
     [](const SiteOutcome& o) {
         const QStringList lines = Lines(o.out);
         ASSERT_EQ(lines.size(), 6) << o.out.toStdString();
         for (int k = 0; k < 6; ++k)
             EXPECT_TRUE(lines[k].startsWith(o.ports[k / 2] + QLatin1Char('\t')))
                 << o.out.toStdString();
     },
     nullptr,
     SlowFirst},
    {"JsonIsOneArrayOfTheUnitsInPortOrder",
     2,
     {"get", "Music volume", "--json", "{ports}", "--port", "{missing}"},
     2,
     [](const SiteOutcome& o) {
         const QJsonDocument doc = QJsonDocument::fromJson(o.out.toUtf8());
         ASSERT_TRUE(doc.isArray()) << o.out.toStdString();
         const QJsonArray units = doc.array();
         ASSERT_EQ(units.size(), 3);
         for (int k = 0; k < 3; ++k) {
             const QJsonObject unit = units[k].toObject();
             EXPECT_EQ(unit.value("port").toString(), o.ports[k]);
             EXPECT_EQ(unit.value("exit").toInt(), k < 2 ? 0 : 2);
             if (k < 2) {
                 EXPECT_EQ(unit.value("managementCode").toString(), CodeOf(k));
                 const QJsonObject result = unit.value("result").toObject();
                 EXPECT_EQ(result.value("port").toString(), o.ports[k]);
                 EXPECT_EQ(result.value("settings").toArray().size(), 1);
             } else {
                 EXPECT_TRUE(unit.value("managementCode").isNull());
                 EXPECT_FALSE(unit.contains("result"));
             }
         }
         EXPECT_TRUE(o.err.contains(QStringLiteral("no unit found on ") + o.ports[2]))
             << o.err.toStdString();
     }},
    // No unit on the first port (2), a key lock refusing on the second (5): the higher one,
    // while the third unit takes the change.
    {"TheWorstStatusIsTheCallsStatus",
     3,
     {"set", "Music volume=70", "--port", "{missing}", "{ports}"},
     5,
     [](const SiteOutcome& o) {
         EXPECT_TRUE(o.err.contains(QStringLiteral("key lock is on"))) << o.err.toStdString();
         const QStringList lines = Lines(o.out);
         ASSERT_EQ(lines.size(), 2) << o.out.toStdString();
         EXPECT_TRUE(lines[0].startsWith(o.ports[1] + QLatin1Char(':')));
         EXPECT_TRUE(lines[1].startsWith(o.ports[2] + QLatin1Char(':')));
     },
     [](int unit, UnitState& s) {
         if (unit == 0) s.system[KeyLockWord] = 1;
     }},
    {"JobsCapsTheUnitsAtOnce",
     3,
     {"restore", "site.Nddt", "--yes", "--jobs", "2", "{ports}"},
     0,
     [](const SiteOutcome& o) {
         for (int k = 0; k < 3; ++k) EXPECT_TRUE(EqualsFixture(o.after[k])) << "unit " << k;
         EXPECT_EQ(MostAtOnce(o.heard), 2);
     }},
    // The hello, the identification and the goodbye: no download, and every unit found.
    {"QuickProbeFindsEightUnitsWithoutADownload",
     8,
     {"probe", "--all", "{ports}"},
     0,
     [](const SiteOutcome& o) {
         QStringList expected;
         for (int k = 0; k < 8; ++k) {
             expected << o.ports[k] + QLatin1Char('\t') + CodeOf(k);
             EXPECT_LE(o.counters[k].framesReceived, 3) << "unit " << k;
             EXPECT_EQ(o.counters[k].goodbyes, 1) << "unit " << k;
         }
         EXPECT_EQ(Lines(o.out), expected);
     }},
    // While standard error is a terminal, one line for the units together, never wider
    // than the terminal's 80 columns, taken away at the end.
    {"SeveralUnitsShareOneProgressLineOnATerminal",
     5,
     {"get", "Music volume", "{ports}"},
     0,
     [](const SiteOutcome& o) {
         const QStringList shown = TerminalLines(o.err);
         int units = 0;
         bool counted = false;
         for (const QString& line : shown) {
             if (!UnitsLine.match(line).hasMatch()) continue;
             ++units;
             EXPECT_LT(line.size(), 80) << line.toStdString();
             counted = counted || line.contains(QRegularExpression(QStringLiteral(
                                      ", \\+[1-4] more$")));
             EXPECT_FALSE(line.contains(QStringLiteral(": "))) << line.toStdString();
         }
         EXPECT_GT(units, 10);
         EXPECT_TRUE(counted);
         EXPECT_TRUE(shown.contains(QStringLiteral("5 of 5 units done")));
         // The first unit by its port and its percent while it works.
         EXPECT_FALSE(shown.filter(QRegularExpression(QStringLiteral("^[0-4] of 5 units done; ") +
                                                      QRegularExpression::escape(o.ports[0]) +
                                                      QStringLiteral(" [0-9]+%")))
                          .isEmpty());
         EXPECT_TRUE(o.err.endsWith(QStringLiteral("\r\x1b[K"))) << o.err.toStdString();
         EXPECT_EQ(Lines(o.out).size(), 5);
     },
     nullptr,
     nullptr,
     true},
    {"OneUnitKeepsItsOwnProgressLine",
     1,
     {"get", "Music volume", "{ports}"},
     0,
     [](const SiteOutcome& o) {
         const QStringList shown = TerminalLines(o.err);
         EXPECT_FALSE(shown.filter(QRegularExpression(QStringLiteral("^") +
                                                      QRegularExpression::escape(o.ports[0]) +
                                                      QStringLiteral(": .* [0-9]+%$")))
                          .isEmpty());
         EXPECT_FALSE(o.err.contains(QStringLiteral("units done")));
     },
     nullptr,
     nullptr,
     true},
};

class CliSideBySideTest : public ::testing::TestWithParam<SiteCase> {};

TEST_P(CliSideBySideTest, Runs) {
    const SiteCase& c = GetParam();
    const SiteOutcome o = RunSite(c);
    SCOPED_TRACE("exit " + std::to_string(o.exit) + "\nstdout:\n" + o.out.toStdString() +
                 "stderr:\n" + o.err.toStdString());
    EXPECT_EQ(o.exit, c.exit);
    // Standard error that is no terminal gets no progress line: scripts see messages only.
    if (!c.stderrOnTerminal) {
        EXPECT_FALSE(o.err.contains(QStringLiteral("\x1b[K")));
        EXPECT_FALSE(o.err.contains(QStringLiteral("units done")));
    }
    c.check(o);
}

INSTANTIATE_TEST_SUITE_P(Cases, CliSideBySideTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel
