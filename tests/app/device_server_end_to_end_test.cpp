// The editor and vantrel-cli reaching a simulated unit through the real ser2net, as a unit
// behind a serial device server on a venue's network is reached.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/device_server_run.h"
#include "tests/support/editor_run.h"

namespace vantrel {
namespace {

using testing::Connected;
using testing::DeviceServerRun;
using testing::EditorRun;
using testing::LostBox;
using testing::SimRun;

// Position of the Main block in the dump's "blocks" array, the same 5 that stands in the upper
// byte of word address 0500.
constexpr int MainBlock = 5;
constexpr int MainMusicLevel = 0;  // 0500 in the Sing scene, in steps of 2 %

// How one vantrel-cli call ended. The exit stays -1 for a run that crashed, so a crash never
// passes for one of the tool's own codes such as 0 or 3.
struct CliResult {
    int exit = -1;
    QString err;
};

// Runs vantrel-cli to its end and blocks the test for up to a minute. With a meanwhile function,
// that function is called on the test's own thread the given time after the start, while the
// command is still at work.
CliResult RunCli(const QTemporaryDir& dir, const QStringList& args,
                 const std::function<void()>& meanwhile = nullptr, int meanwhileAfterMs = 0) {
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The settings are looked up under the test's own folder, so those of the user who runs the
    // tests neither change the result nor get changed.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    cli.setProcessEnvironment(env);
    cli.setWorkingDirectory(dir.path());
    cli.start(QStringLiteral(VANTREL_CLI_BINARY), args);
    // With its input closed, a command that reads an answer gets end of file at once instead of
    // waiting for a keyboard.
    cli.closeWriteChannel();
    if (meanwhile) {
        QTest::qWait(meanwhileAfterMs);
        meanwhile();
    }
    cli.waitForFinished(60000);
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
            QString::fromUtf8(cli.readAllStandardError())};
}

// One simulated unit on a pseudo-terminal link, with the device server in front of it. Both are
// given the same link path, so the simulator is declared first and has its link before the server
// starts.
class DeviceServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(sim.started);
        ASSERT_TRUE(server.listening);
    }
    // Stops the simulator to get its dump, so this can only come after the last command that needs
    // the unit.
    QJsonArray UnitBlock(int block) {
        return sim.Stop().value(QStringLiteral("blocks")).toArray().at(block).toArray();
    }

    QTemporaryDir dir;
    SimRun sim{dir.filePath(QStringLiteral("unit")), dir.filePath(QStringLiteral("dump.json")), {}};
    DeviceServerRun server{dir.filePath(QStringLiteral("unit")),
                           dir.filePath(QStringLiteral("ser2net.yaml"))};
};

TEST_F(DeviceServerTest, CommandLineSetsBacksUpAndRestoresThroughTheServer) {
    const QString port = server.Url();
    const QString backup = dir.filePath(QStringLiteral("hall.Nddt"));
    ASSERT_EQ(RunCli(dir, {"--port", port, "set", "Main output music level=84%"}).exit, 0);
    const CliResult saved = RunCli(dir, {"--port", port, "backup", backup});
    ASSERT_EQ(saved.exit, 0) << saved.err.toStdString();
    // The unit must differ from the backup before the restore: 20 % is stored as 10, and only the
    // restore can bring the word back to 84 / 2 = 42.
    ASSERT_EQ(RunCli(dir, {"--port", port, "set", "Main output music level=20%"}).exit, 0);
    const CliResult restored = RunCli(dir, {"--port", port, "restore", backup, "--yes"});
    ASSERT_EQ(restored.exit, 0) << restored.err.toStdString();
    EXPECT_EQ(UnitBlock(MainBlock).at(MainMusicLevel).toInt(), 42);
}

// One call over two ports, one of them behind the server: both units at once hold the file.
TEST_F(DeviceServerTest, OneCallRestoresAUnitOnTheNetworkBesideOneOnASerialPort) {
    SimRun local{dir.filePath(QStringLiteral("local")), dir.filePath(QStringLiteral("local.json")),
                 {}};
    ASSERT_TRUE(local.started);
    const QStringList both{"--port", server.Url(), "--port", dir.filePath(QStringLiteral("local"))};
    const QString backup = dir.filePath(QStringLiteral("hall.Nddt"));
    ASSERT_EQ(RunCli(dir, {"--port", server.Url(), "set", "Main output music level=84%"}).exit, 0);
    ASSERT_EQ(RunCli(dir, {"--port", server.Url(), "backup", backup}).exit, 0);
    // The local unit has never held 84 %, so a 42 found in it at the end can only have come from
    // the backup file made on the other unit.
    ASSERT_EQ(RunCli(dir, both + QStringList{"set", "Main output music level=20%"}).exit, 0);
    const CliResult restored = RunCli(dir, both + QStringList{"restore", backup, "--yes"});
    ASSERT_EQ(restored.exit, 0) << restored.err.toStdString();
    EXPECT_EQ(UnitBlock(MainBlock).at(MainMusicLevel).toInt(), 42);
    EXPECT_EQ(local.Stop()
                  .value(QStringLiteral("blocks"))
                  .toArray()
                  .at(MainBlock)
                  .toArray()
                  .at(MainMusicLevel)
                  .toInt(),
              42);
}

TEST_F(DeviceServerTest, ADroppedConnectionEndsTheCommandClearlyAndLeavesTheFile) {
    struct Case {
        const char* name;
        QStringList args;
    };
    const QString backup = dir.filePath(QStringLiteral("hall.Nddt"));
    ASSERT_EQ(RunCli(dir, {"--port", server.Url(), "backup", backup}).exit, 0);
    QFile file(backup);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The content of a complete backup, against which the file is compared after each broken
    // command.
    const QByteArray before = file.readAll();
    file.close();
    for (const Case& c : {Case{"mid-backup", {"backup", backup}},
                          Case{"mid-restore", {"restore", backup, "--yes"}}}) {
        // The first round leaves the server dead, so the second has to start it again before its
        // command can reach the unit.
        ASSERT_TRUE(server.listening || server.Start()) << c.name;
        // A download takes about six seconds; the server dies two seconds in.
        const CliResult result = RunCli(
            dir, QStringList{"--port", server.Url()} + c.args,
            [&] {
                server.Kill();
                // Cleared by hand after the kill, because the check at the top of the loop reads
                // this flag to decide on a restart.
                server.listening = false;
            },
            2000);
        EXPECT_EQ(result.exit, 3) << c.name << ": " << result.err.toStdString();
        // The message has to name the port that failed, not only that something did.
        EXPECT_TRUE(result.err.contains(server.Url()))
            << c.name << ": " << result.err.toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before) << c.name;  // the older backup is whole
        file.close();
    }
}

TEST_F(DeviceServerTest, EditorConnectsEditsAndReportsADroppedConnectionThenConnectsAgain) {
    EditorRun editor(server.Url(), dir.filePath(QStringLiteral("trace")));
    ASSERT_TRUE(editor.WaitFor(Connected, 1, 20000)) << editor.Trace().join('\n').toStdString();
    // The address is hexadecimal and the value decimal: word 0500 becomes 42, which the last line
    // looks for in the unit.
    editor.Command("write 0500 42");
    QTest::qWait(1000);  // one frame and its acknowledgement

    server.Kill();  // the device server goes away while the editor is idle and connected
    ASSERT_TRUE(editor.WaitFor(LostBox, 1, 20000)) << editor.Trace().join('\n').toStdString();
    ASSERT_TRUE(server.Start());
    editor.Command("connect");
    // The trace keeps its earlier lines, so the new connection shows as the second Connected line.
    ASSERT_TRUE(editor.WaitFor(Connected, 2, 20000)) << editor.Trace().join('\n').toStdString();
    editor.Command("close");
    EXPECT_TRUE(editor.process.waitForFinished(5000));
    EXPECT_EQ(UnitBlock(MainBlock).at(MainMusicLevel).toInt(), 42);
}

}  // namespace
}  // namespace vantrel
