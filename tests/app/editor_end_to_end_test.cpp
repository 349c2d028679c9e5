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
#include "params/block_table.h"
#include "params/parameter_model.h"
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

// Gives the numbers printed after the prefix as a JSON array, which can be compared directly with
// the arrays of the unit's dump.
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
    // The simulator's first output is taken as the sign that its link is there; the editor started
    // below would otherwise find no port to open.
    ASSERT_TRUE(sim.waitForReadyRead(5000));

    {
        EditorRun editor(link, dir.filePath(QStringLiteral("trace")));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Connected alone is not enough, because the image and names lines are read as
                // well; the wait goes on until the names line is the last one. The count is tested
                // first, so last() is not called on an empty trace.
                return editor.Count(Connected) == 1 &&
                       editor.Trace().last().startsWith(QStringLiteral("names "));
            },
            20000))
            << editor.Trace().join(QLatin1Char('\n')).left(2000).toStdString();
        const QStringList trace = editor.Trace();
        EXPECT_EQ(trace.first(), QStringLiteral("status Equipment search..."));
        EXPECT_TRUE(trace.contains(QStringLiteral("status Linking...")));

        // The dump is read only after the simulator has ended, when the file is complete.
        sim.terminate();
        ASSERT_TRUE(sim.waitForFinished(5000));
        QFile file(dump);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QJsonObject unit = QJsonDocument::fromJson(file.readAll()).object();
        const QJsonArray blocks = unit.value(QStringLiteral("blocks")).toArray();
        // Checked before the loop, so that a short or missing dump stops the test here instead of
        // being indexed past its end.
        ASSERT_EQ(blocks.size(), AudioBlockCount);
        for (int b = 0; b < AudioBlockCount; ++b)
            EXPECT_EQ(TraceArray(trace, QStringLiteral("image %1 ").arg(b)), blocks[b].toArray())
                << "block " << b;
        QStringList names;
        for (const auto& name : unit.value(QStringLiteral("modeNames")).toArray())
            names << name.toString();
        // The editor prints the mode names on one line with a bar between them, so the unit's
        // names are joined the same way and compared as a whole, order included.
        EXPECT_TRUE(trace.contains(QStringLiteral("names ") + names.join(QLatin1Char('|'))));
        editor.Command("close");
        EXPECT_TRUE(editor.process.waitForFinished(5000));
    }
}

// Changes still on their way to a slow unit when the window closes reach it before the
// goodbye: the unit ends up with what the window showed.
TEST(EditorEndToEndTest, ChangesWaitingWhenTheWindowClosesReachASlowUnit) {
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("unit"));
    const QString dump = dir.filePath(QStringLiteral("dump.json"));
    QProcess sim;
    // The simulator is told to reply late, so that the writes below pile up in the editor faster
    // than the unit acknowledges them.
    sim.start(QStringLiteral(VANTREL_SIM_BINARY),
              {QStringLiteral("--link"), link, QStringLiteral("--dump"), dump,
               QStringLiteral("--late-replies"), QStringLiteral("60")});
    ASSERT_TRUE(sim.waitForReadyRead(5000));
    EditorRun editor(link, dir.filePath(QStringLiteral("trace")));
    ASSERT_TRUE(editor.WaitFor(Connected, 1, 30000)) << editor.Trace().join('\n').toStdString();
    // Six rounds over ten Main output words; the last round leaves word i at 95 + i.
    for (int k = 0; k < 60; ++k)
        editor.Command(QStringLiteral("write 05%1 %2")
                           .arg(k % 10, 2, 16, QLatin1Char('0'))
                           .arg(45 + k)
                           .toUtf8());
    // Sent straight after the last write with no wait between them, so the close meets changes
    // that are still queued.
    editor.Command("close");
    // The editor gets longer than the usual five seconds to end, because it first has to bring the
    // queued words to the slow unit.
    ASSERT_TRUE(editor.process.waitForFinished(15000));
    sim.terminate();
    ASSERT_TRUE(sim.waitForFinished(5000));
    QFile file(dump);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray main =
        QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("blocks")).toArray()[5].toArray();
    // Word 3, for instance, is last written at k = 53 with 45 + 53 = 98, which is 95 + 3. A unit
    // that missed the last round would still hold 88.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(main[i].toInt(), 95 + i) << "word 05" << i;
}

// A simulated unit with its dump, and the editor connected to it in trace mode.
class UnitAndEditor {
  public:
    // Starts the simulator, waits for its first output and only then starts the editor. The name
    // keeps the link, dump and trace of one run apart from those of another in the same folder.
    explicit UnitAndEditor(const QTemporaryDir& dir, const QString& name)
        : link_(dir.filePath(name)), dump_(dir.filePath(name + QStringLiteral(".json"))) {
        sim_.start(QStringLiteral(VANTREL_SIM_BINARY),
                   {QStringLiteral("--link"), link_, QStringLiteral("--dump"), dump_,
                    QStringLiteral("--unpaced")});
        sim_.waitForReadyRead(5000);
        editor = std::make_unique<EditorRun>(link_, dir.filePath(name + QStringLiteral(".trace")));
    }
    // Waits for the first connection only: the count must be exactly one, so this does not serve
    // after a mode call or a reconnect.
    bool WaitConnected() {
        return QTest::qWaitFor([&] { return editor->Count(Connected) == 1; }, 20000);
    }
    // Runs a command and waits for the trace line it answers with.
    bool Run(const char* command, const QString& answer) {
        // The trace is never emptied, so the answers already there are counted before the command
        // goes out. Otherwise a second "settle" would be satisfied by the answer to the first.
        const int before = editor->Count(answer);
        editor->Command(command);
        return QTest::qWaitFor([&] { return editor->Count(answer) > before; }, 10000);
    }
    // The image the editor printed on connecting, used as the unit's state before the test changed
    // anything.
    QJsonArray ImageAtConnect(int block) const {
        return TraceArray(editor->Trace(), QStringLiteral("image %1 ").arg(block));
    }
    // The image the latest download brought.
    QJsonArray LatestImage(int block) const {
        const QString prefix = QStringLiteral("image %1 ").arg(block);
        QString latest;
        for (const QString& line : editor->Trace())
            if (line.startsWith(prefix)) latest = line;
        return TraceArray({latest}, prefix);
    }
    // Closes the editor, ends the unit and reads what it held at the end.
    QJsonArray FinalBlocks() {
        // The editor is closed first, while the unit can still take its last words, and the unit
        // ends after it and leaves its dump. Nothing can be run on this object afterwards. The
        // result is empty if the dump cannot be opened, which is why the callers check the size
        // first.
        editor->Command("close");
        editor->process.waitForFinished(5000);
        sim_.terminate();
        sim_.waitForFinished(5000);
        QFile file(dump_);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("blocks")).toArray();
    }

    // Held by pointer because it may start only after the simulator is up, in the constructor's
    // body.
    std::unique_ptr<EditorRun> editor;

  private:
    QString link_, dump_;
    QProcess sim_;
};

// A failed open is recorded as a failure of the test but leaves only this function; the calling
// test goes on. The file is closed on return, so the editor finds the whole text.
void WriteFile(const QString& path, const char* text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A mix of cases for the import: a peak, a low shelf, a filter switched off, a high shelf without
// a Q and an empty entry. Only filters 1, 2 and 4 count, and they land in bands 1, 2 and 3 with no
// gap left for the one switched off.
const char* const RewMusic =
    "Filter Settings file\n"
    "\n"
    "Room EQ V5.20\n"
    "Notes: living room\n"
    "Equaliser: Generic\n"
    "Filter  1: ON  PK       Fc    63.0 Hz  Gain  -5.0 dB  Q  4.00\n"
    "Filter  2: ON  LS       Fc   100.0 Hz  Gain   3.0 dB  Q  0.71\n"
    "Filter  3: OFF PK       Fc   500.0 Hz  Gain   6.0 dB  Q  2.00\n"
    "Filter  4: ON  HS       Fc  8000.0 Hz  Gain  -2.0 dB\n"
    "Filter  5: ON  None\n";

TEST(EditorEndToEndTest, ImportedRewFileReachesTheUnitAndThreeUndosBringBackItsDump) {
    QTemporaryDir dir;
    const QString rew = dir.filePath(QStringLiteral("music.txt"));
    const QString apo = dir.filePath(QStringLiteral("main.txt"));
    const QString sub = dir.filePath(QStringLiteral("sub.txt"));
    WriteFile(rew, RewMusic);
    WriteFile(apo, "Preamp: -3 dB\nFilter 1: ON PK Fc 40 Hz Gain -8 dB Q 5\nFilter 2: ON HP Fc 35 Hz\n");
    WriteFile(sub, "Filter 1: ON LSC Fc 60 Hz Gain 4 dB Q 0.9\nFilter 2: ON LPQ Fc 90 Hz Q 1.2\n");

    {
        // Each half of the test has its own unit and editor, so the undo half starts from a unit
        // that the first import has not touched.
        UnitAndEditor run(dir, QStringLiteral("import"));
        ASSERT_TRUE(run.WaitConnected());
        const std::string command = "import-eq Music " + rew.toStdString();
        ASSERT_TRUE(run.Run(command.c_str(), QStringLiteral("imported")));
        // The unit's final state is read only after the editor has answered that it has settled.
        ASSERT_TRUE(run.Run("settle", QStringLiteral("settled")));
        const QJsonArray before = run.ImageAtConnect(Music);
        const QJsonArray blocks = run.FinalBlocks();
        ASSERT_EQ(blocks.size(), AudioBlockCount);
        const QJsonArray music = blocks[Music].toArray();
        // Word 1 of the Music block holds the scene in use, and the import goes to that scene's
        // bands.
        const int scene = music[1].toInt();
        // Takes an index as the window sees it and finds the place in the dump where the current
        // scene keeps that word.
        auto word = [&](int index) { return music[MirrorToImageIndex(Music, index, scene)].toInt(); };
        // Band 1: PEQ 62.5 Hz, -5.0 dB, Q 4.00; band 2: LSEQ 101.0 Hz, +3.0 dB, Q 0.71;
        // band 3: HSEQ 8000.0 Hz, -2.0 dB, Q 0.71; bands 4..7 flat.
        const int expected[][4] = {{0, 60, 95, 40}, {1, 85, 135, 10}, {2, 312, 110, 10}};
        // The columns are type, frequency, gain and Q as stored. The gains follow (dB + 24) * 5,
        // so -5 dB is 95, 3 dB is 135 and -2 dB is 110.
        for (int b = 0; b < 3; ++b) {
            // Bands start at index 4 and take five words each, so the third one begins at 4 + 5 *
            // 2 = 14.
            const int t = 4 + 5 * b;
            EXPECT_EQ(word(t), expected[b][0]) << b;
            EXPECT_EQ(word(t + 1), expected[b][1]) << b;
            EXPECT_EQ(word(t + 2), expected[b][2]) << b;
            // A band has two Q words, one for a peak and one for a shelf, and the type says which
            // counts. Band 1 is a peak, so its Q is word 4 + 3 = 7; band 2 is a shelf, so its Q is
            // word 9 + 4 = 13.
            EXPECT_EQ(word(t + (expected[b][0] == 0 ? 3 : 4)), expected[b][3]) << b;
        }
        // The bands the file does not fill must be peaks of 0 dB, stored as (0 + 24) * 5 = 120.
        for (int b = 3; b < 7; ++b) {
            EXPECT_EQ(word(4 + 5 * b), 0) << b;
            EXPECT_EQ(word(6 + 5 * b), 120) << b;
        }
        // The other scene's bands are as they were.
        const int other = MirrorToImageIndex(Music, 6, 1 - scene);
        // Index 6 is the gain of band 1, which the import did change in the scene in use. An
        // import that wrote to both scenes would show here.
        EXPECT_EQ(music[other], before[other]);
    }
    {
        UnitAndEditor run(dir, QStringLiteral("undo"));
        ASSERT_TRUE(run.WaitConnected());
        // Each import is one step of the history however many words it moves, so three undos are
        // enough for the three files.
        for (const std::string& command :
             {"import-eq Music " + rew.toStdString(), "import-eq Main " + apo.toStdString(),
              "import-eq SUB " + sub.toStdString()})
            ASSERT_TRUE(run.Run(command.c_str(), QStringLiteral("imported"))) << command;
        ASSERT_TRUE(run.Run("settle", QStringLiteral("settled")));
        // The undos are sent without waiting in between; the one settle after them covers all
        // three.
        for (int i = 0; i < 3; ++i) run.editor->Command("undo");
        ASSERT_TRUE(run.Run("settle", QStringLiteral("settled")));
        QJsonArray before;
        for (int b = 0; b < AudioBlockCount; ++b) before.append(run.ImageAtConnect(b));
        const QJsonArray blocks = run.FinalBlocks();
        ASSERT_EQ(blocks.size(), AudioBlockCount);
        // Every block is compared, not just the three imported into, so a stray write elsewhere is
        // found too.
        for (int b = 0; b < AudioBlockCount; ++b) EXPECT_EQ(blocks[b], before[b]) << "block " << b;
    }
}

// A mode call brings the unit's stored values: they are the new base, nothing before it is undone.
TEST(EditorEndToEndTest, UndoAfterAModeCallLeavesTheCalledModeAlone) {
    QTemporaryDir dir;
    const QString rew = dir.filePath(QStringLiteral("music.txt"));
    WriteFile(rew, RewMusic);
    UnitAndEditor run(dir, QStringLiteral("call"));
    ASSERT_TRUE(run.WaitConnected());
    const std::string command = "import-eq Music " + rew.toStdString();
    ASSERT_TRUE(run.Run(command.c_str(), QStringLiteral("imported")));
    ASSERT_TRUE(run.Run("settle", QStringLiteral("settled")));
    // The call makes the editor download again, which the trace shows as a second Connected line.
    run.editor->Command("call 3");
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.editor->Count(Connected) == 2; }, 20000));
    // What the call brought, before the undo.
    auto images = [&] {
        // Counts the lines for block 8, so a higher number than before tells that a new listing
        // has got at least that far.
        int n = 0;
        for (const QString& line : run.editor->Trace()) n += line.startsWith(QLatin1String("image 8 "));
        return n;
    };
    const int shown = images();
    run.editor->Command("image");
    ASSERT_TRUE(QTest::qWaitFor([&] { return images() > shown; }, 5000));
    // Taken after the call and before the undo: this is the state that the undo must leave alone.
    QJsonArray called;
    for (int b = 0; b < AudioBlockCount; ++b) called.append(run.LatestImage(b));
    // The import made before the call must no longer be on the history, so this undo should find
    // nothing to take back.
    run.editor->Command("undo");
    ASSERT_TRUE(run.Run("settle", QStringLiteral("settled")));
    const QJsonArray blocks = run.FinalBlocks();
    ASSERT_EQ(blocks.size(), AudioBlockCount);
    for (int b = 0; b < AudioBlockCount; ++b)
        EXPECT_EQ(blocks[b].toArray(), called[b].toArray()) << "block " << b;
}

// The unit's side of one pseudo-terminal, pumped by the test: bytes from the editor are
// kept and answered by the simulated unit's line, which can fall silent.
class PumpedUnit {
  public:
    PumpedUnit() { Answer(); }
    // Puts a fresh line without faults in place of the old one. The model stays, so the unit still
    // holds its values when it answers again.
    void Answer() { line_ = std::make_unique<UnitLine>(model_, SimFaults{}); }
    void FallSilent() {
        SimFaults silent;
        // Zero frames are answered, so the unit is silent from the next one on.
        silent.silentAfterFrames = 0;
        line_ = std::make_unique<UnitLine>(model_, silent);
    }
    // Takes what the editor has sent, waiting at most 5 ms for it, and writes back the unit's
    // reply if there is one. Bytes are kept in received before the line sees them, so the editor's
    // traffic is recorded even while the unit is silent.
    void Pump() {
        const Bytes in = pty.Read(4096, 5ms);
        if (in.empty()) return;
        received.insert(received.end(), in.begin(), in.end());
        const Bytes out = line_->Feed(in);
        if (!out.empty()) pty.Write(out);
    }
    // Bytes move only while this runs, since nothing else reads the terminal; a test that waited
    // in another way would leave the editor without answers. With a condition that is never true
    // it simply pumps for the given time.
    bool WaitFor(const std::function<bool()>& done, int ms) {
        return QTest::qWaitFor(
            [&] {
                Pump();
                return done();
            },
            ms);
    }
    // Counts the goodbye frames in the bytes received from the given position on. The search runs
    // over the joined bytes, so a frame that arrived in two reads is found as well. The position
    // must not lie beyond the end of received.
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

    // The terminal stays open and is still read, so the editor sees a port that works but a unit
    // that no longer replies.
    unit.FallSilent();
    ASSERT_TRUE(unit.WaitFor([&] { return editor.Count(LostBox) == 1; }, 16000));
    EXPECT_TRUE(editor.Trace().contains(QStringLiteral("status Unlink")));
    // Lost means quiet: nothing more goes out until the operator connects again.
    unit.WaitFor([] { return false; }, 1500);
    // The 1.5 seconds before this let the last bytes already under way arrive, so that they do not
    // count against the quiet time that follows.
    const std::size_t quietFrom = unit.received.size();
    unit.WaitFor([] { return false; }, 2500);
    EXPECT_EQ(unit.received.size(), quietFrom);

    unit.Answer();
    editor.Command("connect");
    ASSERT_TRUE(unit.WaitFor([&] { return editor.Count(Connected) == 2; }, 20000));

    // Only bytes after this point are searched, so that a goodbye from an earlier part of the
    // session cannot be counted.
    const std::size_t beforeClose = unit.received.size();
    editor.Command("close");
    // The editor's end is awaited while pumping, because its closing frames still need someone to
    // read and answer them. A plain waitForFinished would stop the pump.
    ASSERT_TRUE(unit.WaitFor([&] { return editor.process.state() == QProcess::NotRunning; }, 5000));
    // Collects what may still lie in the terminal after the editor has ended, so that a second
    // goodbye would be seen too.
    unit.WaitFor([] { return false; }, 200);
    EXPECT_EQ(unit.Goodbyes(beforeClose), 1);
    EXPECT_EQ(editor.process.exitCode(), 0);
}

TEST(EditorEndToEndTest, ConnectFailureSaysWhichPortFailedAndWhy) {
    QTemporaryDir dir;
    // A name of this test's own: Qt's lock file for a shared name would make it "in use".
    const QString missing = dir.filePath(QStringLiteral("no-such-port"));
    EditorRun editor(missing, dir.filePath(QStringLiteral("trace")));
    ASSERT_TRUE(editor.WaitFor(FailedBox, 1, 20000)) << editor.Trace().join('\n').toStdString();
    const QStringList trace = editor.Trace();
    // The box keeps its text; what went wrong comes under it.
    const qsizetype box = trace.indexOf(FailedBox);
    // Makes sure there is a line after the box before it is read.
    ASSERT_LT(box + 1, trace.size());
    EXPECT_TRUE(trace[box + 1].startsWith(QStringLiteral("details ")));
    EXPECT_TRUE(trace[box + 1].contains(missing + QStringLiteral(": not found")))
        << trace[box + 1].toStdString();
    editor.Command("close");
    EXPECT_TRUE(editor.process.waitForFinished(5000));
}

// A site file that is there but cannot be read is said at start, with the file and the fault;
// the search then runs as without one.
TEST(EditorEndToEndTest, SiteFileThatCannotBeUsedIsSaidAtStart) {
    QTemporaryDir dir;
    const QString sitePath = dir.filePath(QStringLiteral("site.json"));
    QFile site(sitePath);
    ASSERT_TRUE(site.open(QIODevice::WriteOnly));
    // This is well-formed JSON, but its only unit has just a name and a port, and the editor is
    // expected to refuse it. The fault is thus in the content, not in the syntax.
    site.write(R"({"units": [{"name": "Room 1", "port": "/dev/ttyUSB0"}]})");
    // Closed before the editor starts, so that the text is on disk when it reads the file.
    site.close();
    EditorRun editor(dir.filePath(QStringLiteral("no-such-port")), dir.filePath(QStringLiteral("trace")),
                     {QStringLiteral("--site"), sitePath});
    const QString box = QStringLiteral(
        "message Vantrel En|The site file cannot be used: Connect takes the first unit it finds.");
    ASSERT_TRUE(editor.WaitFor(box, 1, 20000)) << editor.Trace().join('\n').toStdString();
    const QStringList trace = editor.Trace();
    const qsizetype at = trace.indexOf(box);
    ASSERT_LT(at + 1, trace.size());
    EXPECT_TRUE(trace[at + 1].startsWith(QStringLiteral("details ")) && trace[at + 1].contains(sitePath))
        << trace[at + 1].toStdString();
    // Without a usable site the search is the plain one, and it ends as it always does.
    EXPECT_TRUE(editor.WaitFor(FailedBox, 1, 20000)) << editor.Trace().join('\n').toStdString();
    editor.Command("close");
    EXPECT_TRUE(editor.process.waitForFinished(5000));
}

// A backup key setting that cannot be read is said at start, before any backup is written
// with the default key in its place; the key's value is not shown.
TEST(EditorEndToEndTest, BackupKeySettingThatCannotBeReadIsSaidAtStart) {
    QTemporaryDir dir;
    // The folder and file names are those under which the editor looks for its settings inside
    // XDG_CONFIG_HOME.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("config/Vantrel")));
    QFile settings(dir.filePath(QStringLiteral("config/Vantrel/Vantrel En.conf")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // The value has fifteen hexadecimal digits and then an X, which is not one, so it cannot be
    // read as a hexadecimal key.
    settings.write("[backup]\nlineKey=0123456789ABCDEX\n");
    settings.close();
    // Kept so that it can be put back. A null result means the variable was not set at all, which
    // is different from set but empty.
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // Set in the test's own process because the editor inherits its environment when it is
    // started.
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    EditorRun editor(dir.filePath(QStringLiteral("no-such-port")), dir.filePath(QStringLiteral("trace")));
    // Put back as soon as the editor runs: the child has its own copy by then, and later tests in
    // this process must not see the temporary folder.
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
    const QString box = QStringLiteral(
        "message Vantrel En|The backup key settings cannot be read: backup files use the default key.");
    ASSERT_TRUE(editor.WaitFor(box, 1, 20000)) << editor.Trace().join('\n').toStdString();
    const QStringList trace = editor.Trace();
    const qsizetype at = trace.indexOf(box);
    ASSERT_LT(at + 1, trace.size());
    EXPECT_TRUE(trace[at + 1].startsWith(QStringLiteral("details ")) &&
                trace[at + 1].contains(QStringLiteral("backup/lineKey")))
        << trace[at + 1].toStdString();
    // The whole trace is searched, not just the details line, since the value must not be printed
    // anywhere.
    EXPECT_FALSE(trace.join('\n').contains(QStringLiteral("0123456789ABCDEX")));
    editor.Command("close");
    EXPECT_TRUE(editor.process.waitForFinished(5000));
}

}  // namespace
}  // namespace vantrel
