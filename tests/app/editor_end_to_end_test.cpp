// The real editor binary against the simulated unit on a pseudo-terminal, in its trace mode.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <memory>

#include "link/frame.h"
#include "link/system_addresses.h"
#include "sim/unit_line.h"
#include "sim/unit_model.h"
#include "tests/support/editor_run.h"
#include "tests/support/pseudo_terminal.h"

namespace vantrel {
namespace {

using namespace std::chrono_literals;

using testing::Connected;
using testing::EditorRun;
using testing::FailedBox;
using testing::LostBox;

QJsonArray TraceArray(const QStringList& trace, const QString& prefix) {
    return testing::LastTraceArray(trace, prefix);
}

TEST(EditorEndToEndTest, DownloadsEverythingTheUnitHolds) {
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("unit"));
    const QString dump = dir.filePath(QStringLiteral("dump.json"));
    QProcess sim;
    sim.start(QStringLiteral(VANTREL_SIM_BINARY),
              {QStringLiteral("--link"), link, QStringLiteral("--dump"), dump});
    ASSERT_TRUE(sim.waitForReadyRead(5000));

    {
        EditorRun editor(link, dir.filePath(QStringLiteral("trace")));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return editor.Count(Connected) == 1 &&
                       editor.Trace().last().startsWith(QStringLiteral("names "));
            },
            20000))
            << editor.Trace().join(QLatin1Char('\n')).left(2000).toStdString();
        const QStringList trace = editor.Trace();
        EXPECT_EQ(trace.first(), QStringLiteral("status Equipment search..."));
        EXPECT_TRUE(trace.contains(QStringLiteral("status Linking...")));

        sim.terminate();
        ASSERT_TRUE(sim.waitForFinished(5000));
        QFile file(dump);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QJsonObject unit = QJsonDocument::fromJson(file.readAll()).object();
        const QJsonArray blocks = unit.value(QStringLiteral("blocks")).toArray();
        ASSERT_EQ(blocks.size(), AudioBlockCount);
        for (int b = 0; b < AudioBlockCount; ++b)
            EXPECT_EQ(TraceArray(trace, QStringLiteral("image %1 ").arg(b)), blocks[b].toArray())
                << "block " << b;
        QStringList names;
        for (const auto& name : unit.value(QStringLiteral("modeNames")).toArray())
            names << name.toString();
        EXPECT_TRUE(trace.contains(QStringLiteral("names ") + names.join(QLatin1Char('|'))));
        editor.Command("close");
        EXPECT_TRUE(editor.process.waitForFinished(5000));
    }
}

// The unit's side of one pseudo-terminal, pumped by the test: bytes from the editor are
// kept and answered by the simulated unit's line, which can fall silent.
class PumpedUnit {
  public:
    PumpedUnit() { Answer(); }
    void Answer() { line_ = std::make_unique<UnitLine>(model_, SimFaults{}); }
    void FallSilent() {
        SimFaults silent;
        silent.silentAfterFrames = 0;
        line_ = std::make_unique<UnitLine>(model_, silent);
    }
    void Pump() {
        const Bytes in = pty.Read(4096, 5ms);
        if (in.empty()) return;
        received.insert(received.end(), in.begin(), in.end());
        const Bytes out = line_->Feed(in);
        if (!out.empty()) pty.Write(out);
    }
    bool WaitFor(const std::function<bool()>& done, int ms) {
        return QTest::qWaitFor(
            [&] {
                Pump();
                return done();
            },
            ms);
    }
    int Goodbyes(std::size_t from = 0) const {
        const Bytes goodbye = BuildWordFrame(frame::Write, sysaddr::LinkControl, linkcmd::Goodbye);
        int n = 0;
        for (auto at = received.begin() + static_cast<std::ptrdiff_t>(from);;) {
            at = std::search(at, received.end(), goodbye.begin(), goodbye.end());
            if (at == received.end()) return n;
            ++n;
            ++at;
        }
    }

    testing::PseudoTerminal pty;
    Bytes received;

  private:
    UnitModel model_;
    std::unique_ptr<UnitLine> line_;
};

TEST(EditorEndToEndTest, SilentUnitIsReportedLostThenFoundAgainAndClosingSaysGoodbye) {
    QTemporaryDir dir;
    PumpedUnit unit;
    ASSERT_TRUE(unit.pty.ok());
    EditorRun editor(QString::fromStdString(unit.pty.slaveName()),
                     dir.filePath(QStringLiteral("trace")));
    ASSERT_TRUE(unit.WaitFor([&] { return editor.Count(Connected) == 1; }, 20000));

    unit.FallSilent();
    ASSERT_TRUE(unit.WaitFor([&] { return editor.Count(LostBox) == 1; }, 16000));
    EXPECT_TRUE(editor.Trace().contains(QStringLiteral("status Unlink")));
    // Lost means quiet: nothing more goes out until the operator connects again.
    unit.WaitFor([] { return false; }, 1500);
    const std::size_t quietFrom = unit.received.size();
    unit.WaitFor([] { return false; }, 2500);
    EXPECT_EQ(unit.received.size(), quietFrom);

    unit.Answer();
    editor.Command("connect");
    ASSERT_TRUE(unit.WaitFor([&] { return editor.Count(Connected) == 2; }, 20000));

    const std::size_t beforeClose = unit.received.size();
    editor.Command("close");
    ASSERT_TRUE(unit.WaitFor([&] { return editor.process.state() == QProcess::NotRunning; }, 5000));
    unit.WaitFor([] { return false; }, 200);
    EXPECT_EQ(unit.Goodbyes(beforeClose), 1);
    EXPECT_EQ(editor.process.exitCode(), 0);
}

TEST(EditorEndToEndTest, ConnectFailureSaysWhichPortFailedAndWhy) {
    QTemporaryDir dir;
    EditorRun editor(QStringLiteral("/dev/vantrel-no-such-port"),
                     dir.filePath(QStringLiteral("trace")));
    ASSERT_TRUE(editor.WaitFor(FailedBox, 1, 20000)) << editor.Trace().join('\n').toStdString();
    const QStringList trace = editor.Trace();
    // The box keeps its text; what went wrong comes under it.
    const qsizetype box = trace.indexOf(FailedBox);
    ASSERT_LT(box + 1, trace.size());
    EXPECT_TRUE(trace[box + 1].startsWith(QStringLiteral("details ")));
    EXPECT_TRUE(trace[box + 1].contains(QStringLiteral("/dev/vantrel-no-such-port: not found")))
        << trace[box + 1].toStdString();
    editor.Command("close");
    EXPECT_TRUE(editor.process.waitForFinished(5000));
}

}  // namespace
}  // namespace vantrel
