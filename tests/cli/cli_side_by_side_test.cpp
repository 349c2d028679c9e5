// vantrel-cli with several ports: one link per unit at once, each unit's output kept together
// in the order of the ports, one JSON document, the worst status, the --jobs cap, and the
// quick probe. Every unit is a simulated one at line rate on a pseudo-terminal of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "presets/backup_file.h"
#include "sim/pty_unit_server.h"

namespace vantrel {
namespace {

constexpr int KeyLockWord = 13;  // 090D

// When a unit first and last heard a frame, on the test's steady clock.
struct HeardSpan {
    long long first = -1;
    long long last = -1;
};

struct SiteOutcome {
    int exit = -1;
    QString out;
    QString err;
    QStringList ports;  // the units' ports, then any port without a unit
    std::vector<UnitState> after;
    std::vector<PtyUnitCounters> counters;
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

// A pseudo-terminal for the program's standard error, read while the program runs so that
// it never waits on a full terminal.
class TerminalCapture {
  public:
    TerminalCapture() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
        name_ = QString::fromLocal8Bit(ptsname(master_));
        // Held open, so the terminal stays up between the program's writes.
        slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
        reader_ = std::thread([this] {
            while (!stop_) Read(100);
        });
    }
    ~TerminalCapture() { Finish(); }
    TerminalCapture(const TerminalCapture&) = delete;
    TerminalCapture& operator=(const TerminalCapture&) = delete;

    QString Name() const { return name_; }
    // Everything the program wrote, once it has ended.
    QString Finish() {
        if (reader_.joinable()) {
            stop_ = true;
            reader_.join();
            while (Read(0)) {
            }
        }
        if (slave_ >= 0) ::close(slave_);
        if (master_ >= 0) ::close(master_);
        slave_ = master_ = -1;
        return QString::fromUtf8(text_);
    }

  private:
    bool Read(int waitMs) {
        pollfd fd{master_, POLLIN, 0};
        if (::poll(&fd, 1, waitMs) <= 0 || (fd.revents & POLLIN) == 0) return false;
        char buffer[4096];
        const ssize_t got = ::read(master_, buffer, sizeof buffer);
        if (got <= 0) return false;
        text_.append(buffer, static_cast<int>(got));
        return true;
    }

    int master_ = -1;
    int slave_ = -1;
    QString name_;
    QByteArray text_;
    std::atomic<bool> stop_{false};
    std::thread reader_;
};

ParameterModel FixtureImage() {
    ParameterModel model;
    for (int b = 0; b < AudioBlockCount; ++b)
        for (int i = 0; i <= LastBackupWord(b); ++i) model.SetImage(b, i, (b * 29 + i * 5) % 173);
    return model;
}

bool EqualsFixture(const UnitState& unit) {
    const ParameterModel file = FixtureImage();
    for (int b = 0; b < AudioBlockCount; ++b)
        for (int i = 0; i < UploadWordCount(b); ++i)
            if (unit.blocks[b][i] != file.Image(b, i)) return false;
    return true;
}

// A management code of each unit's own: 0000000k.
void OwnCode(int unit, UnitState& s) {
    s.identification = {};
    s.identification.back() = static_cast<std::uint8_t>(unit + 1);
}

QString CodeOf(int unit) {
    return QStringLiteral("0000000%1").arg(unit + 1);
}

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

SiteOutcome RunSite(const SiteCase& c) {
    SiteOutcome o;
    QTemporaryDir temp;
    std::vector<std::unique_ptr<PtyUnitServer>> units;
    std::mutex heardMutex;
    o.heard.resize(static_cast<std::size_t>(c.units));
    for (int k = 0; k < c.units; ++k) {
        UnitModel model;
        OwnCode(k, model.state);
        if (c.prepare) c.prepare(k, model.state);
        units.push_back(std::make_unique<PtyUnitServer>(model));
        PtyUnitServerOptions options;
        if (c.faults) options.faults = c.faults(k);
        options.log = [&heardMutex, &o, k](const std::string& line) {
            if (line.rfind("rx ", 0) != 0) return;
            const std::lock_guard<std::mutex> lock(heardMutex);
            HeardSpan& span = o.heard[static_cast<std::size_t>(k)];
            span.last = NowMs();
            if (span.first < 0) span.first = span.last;
        };
        EXPECT_TRUE(units.back()->Start(options)) << units.back()->LastError();
        o.ports << QString::fromStdString(units.back()->PortPath());
    }
    const QString missing = temp.filePath(QStringLiteral("no-such-port"));
    {
        QFile file(temp.filePath(QStringLiteral("site.Nddt")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        for (const std::string& line : BuildBackupLines(FixtureImage(), DefaultBackupKey))
            file.write(QByteArray::fromStdString(ScrambleLine(line, DefaultBackupKey) + "\r\n"));
    }
    QStringList args;
    for (const QString& arg : c.args) {
        if (arg == QLatin1String("{ports}")) {
            for (const QString& port : o.ports) args << QStringLiteral("--port") << port;
        } else {
            args << (arg == QLatin1String("{missing}") ? missing : arg);
        }
    }
    o.ports << missing;
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("VANTREL_SYSTEM_PASSWORD"));
    env.remove(QStringLiteral("VANTREL_KEY_LOCK_PASSWORD"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), temp.filePath(QStringLiteral("config")));
    cli.setProcessEnvironment(env);
    cli.setWorkingDirectory(temp.path());
    TerminalCapture terminal;
    if (c.stderrOnTerminal) cli.setStandardErrorFile(terminal.Name());
    cli.start(QStringLiteral(VANTREL_CLI_BINARY), args);
    EXPECT_TRUE(cli.waitForStarted(5000));
    cli.closeWriteChannel();
    EXPECT_TRUE(cli.waitForFinished(180000));
    o.exit = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    o.out = QString::fromUtf8(cli.readAllStandardOutput());
    o.err = c.stderrOnTerminal ? terminal.Finish() : QString::fromUtf8(cli.readAllStandardError());
    for (auto& unit : units) {
        o.after.push_back(unit->Snapshot());
        o.counters.push_back(unit->Counters());
        unit->Stop();
    }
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
     },
     OwnCode},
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
         OwnCode(unit, s);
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
     },
     OwnCode},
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
