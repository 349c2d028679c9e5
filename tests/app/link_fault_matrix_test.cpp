// Every line fault of the simulated unit, striking in every phase of the link: the real
// editor over a pseudo-terminal against vantrel-unit-sim. Each case checks what the operator
// is told, that Connect then finds the unit again, and that the editor's image and the
// unit's words agree at the end.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include "link/frame.h"
#include "params/block_table.h"
#include "tests/support/editor_run.h"

namespace vantrel {
namespace {

using testing::Connected;
using testing::EditorRun;
using testing::FailedBox;
using testing::LastTraceArray;
using testing::LostBox;
using testing::SimRun;
using testing::UnitLogLine;
using testing::UnitLogLines;

enum class Phase { Search, Download, Connected, Upload, ModeCall };
enum class Fault { Silence, LostAck, BadChecksum, StrayBytes, CutFrame, Unplug, DuplicateAck, LateAck };
enum class Outcome { Connected, ConnectFailure, DeviceDisconnect };

struct PhaseInfo {
    const char* name;
    const char* strike;  // the frame the fault strikes on
};
PhaseInfo Info(Phase p) {
    switch (p) {
        case Phase::Search:
            return {"Search", "0930=17"};  // the hello
        case Phase::Download:
            return {"Download", "0910=4"};  // the request for block 4
        case Phase::Connected:
            return {"Connected", "0500"};  // the first edit of Main word 0
        case Phase::Upload:
            return {"Upload", "090F=3"};  // block 3 going up
        case Phase::ModeCall:
            break;
    }
    return {"ModeCall", "0902=4"};  // the call of mode 5
}

struct FaultInfo {
    const char* name;
    QStringList options;
};
FaultInfo Info(Fault f) {
    switch (f) {
        case Fault::Silence:
            return {"Silence", {"--silent"}};
        case Fault::LostAck:
            return {"LostAck", {"--drop-ack-every", "1", "--heal-after-frames", "1"}};
        case Fault::BadChecksum:
            return {"BadChecksum", {"--bad-checksum-every", "1", "--heal-after-frames", "1"}};
        case Fault::StrayBytes:
            return {"StrayBytes", {"--stray-bytes"}};
        case Fault::CutFrame:
            return {"CutFrame", {"--cut-frame-after", "0"}};
        case Fault::Unplug:
            return {"Unplug", {"--unplug-for", "2"}};
        case Fault::DuplicateAck:
            return {"DuplicateAck", {"--duplicate-acks"}};
        case Fault::LateAck:
            break;
    }
    return {"LateDuplicateAck", {"--late-duplicate-acks"}};
}

struct Case {
    Phase phase;
    Fault fault;
    Outcome outcome;
};

constexpr Outcome C = Outcome::Connected;
constexpr Outcome F = Outcome::ConnectFailure;
constexpr Outcome L = Outcome::DeviceDisconnect;

// What the operator meets, phase by fault. A fault that finds nothing to spoil in its phase
// (a checksum where only acknowledgements flow) leaves the link as it is.
const Case Cases[] = {
    // clang-format off
    {Phase::Search,    Fault::Silence, F}, {Phase::Search,    Fault::LostAck, F},
    {Phase::Search,    Fault::BadChecksum, C}, {Phase::Search, Fault::StrayBytes, C},
    {Phase::Search,    Fault::CutFrame, F}, {Phase::Search,   Fault::Unplug, F},
    {Phase::Search,    Fault::DuplicateAck, C}, {Phase::Search, Fault::LateAck, C},

    {Phase::Download,  Fault::Silence, F}, {Phase::Download,  Fault::LostAck, C},
    {Phase::Download,  Fault::BadChecksum, C}, {Phase::Download, Fault::StrayBytes, C},
    {Phase::Download,  Fault::CutFrame, C}, {Phase::Download, Fault::Unplug, F},
    {Phase::Download,  Fault::DuplicateAck, C}, {Phase::Download, Fault::LateAck, C},

    {Phase::Connected, Fault::Silence, L}, {Phase::Connected, Fault::LostAck, C},
    {Phase::Connected, Fault::BadChecksum, C}, {Phase::Connected, Fault::StrayBytes, C},
    {Phase::Connected, Fault::CutFrame, C}, {Phase::Connected, Fault::Unplug, L},
    {Phase::Connected, Fault::DuplicateAck, C}, {Phase::Connected, Fault::LateAck, C},

    {Phase::Upload,    Fault::Silence, F}, {Phase::Upload,    Fault::LostAck, F},
    {Phase::Upload,    Fault::BadChecksum, C}, {Phase::Upload, Fault::StrayBytes, C},
    {Phase::Upload,    Fault::CutFrame, F}, {Phase::Upload,   Fault::Unplug, F},
    {Phase::Upload,    Fault::DuplicateAck, C}, {Phase::Upload, Fault::LateAck, C},

    {Phase::ModeCall,  Fault::Silence, L}, {Phase::ModeCall,  Fault::LostAck, L},
    {Phase::ModeCall,  Fault::BadChecksum, C}, {Phase::ModeCall, Fault::StrayBytes, C},
    {Phase::ModeCall,  Fault::CutFrame, L}, {Phase::ModeCall, Fault::Unplug, L},
    {Phase::ModeCall,  Fault::DuplicateAck, C}, {Phase::ModeCall, Fault::LateAck, C},
    // clang-format on
};

QString Box(Outcome o) {
    return o == Outcome::ConnectFailure ? FailedBox : o == Outcome::DeviceDisconnect ? LostBox : QString();
}

// The details under the box that ends a cut whole-unit operation: what the unit now holds.
// Empty where the phase has no such operation (other details may stand there).
QString ExpectedDetails(const Case& c) {
    if (c.outcome == Outcome::Connected) return {};
    if (c.phase == Phase::Upload)
        return QStringLiteral(
            "details The upload was cut off. These blocks of the file reached the unit: 0 Music, "
            "1 MicA, 2 MicB. Block 3 Echo was sent, but the unit did not confirm it. The unit may "
            "hold part of the file and part of its former setting: upload the file again.");
    if (c.phase == Phase::ModeCall)
        return QStringLiteral(
            "details The unit did not confirm the call of mode 5 (\"Speech\"): whether it "
            "switched to it is not known. Connect again: the download then shows the setting the "
            "unit holds.");
    return {};
}

// The line that follows the last box of this text: the box's details, when it has any.
QString LineAfterLast(const QStringList& trace, const QString& box) {
    const qsizetype at = trace.lastIndexOf(box);
    return at >= 0 && at + 1 < trace.size() ? trace[at + 1] : QString();
}

QStringList Messages(const QStringList& trace) {
    QStringList out;
    for (const QString& line : trace)
        if (line.startsWith(QLatin1String("message "))) out << line;
    return out;
}

class LinkFaultMatrixTest : public ::testing::TestWithParam<Case> {};

TEST_P(LinkFaultMatrixTest, OperatorIsToldConnectRecoversAndNoWordDiffers) {
    const Case c = GetParam();
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("unit"));
    SimRun sim(link, dir.filePath(QStringLiteral("dump.json")),
               Info(c.fault).options + QStringList{QStringLiteral("--strike-at"),
                                                   QString::fromLatin1(Info(c.phase).strike)});
    ASSERT_TRUE(sim.started);
    EditorRun editor(link, dir.filePath(QStringLiteral("trace")));
    const auto dumpTrace = [&] { return editor.Trace().join(QLatin1Char('\n')).right(3000).toStdString(); };
    // A search outside the fault that finds nothing (on a machine loaded so heavily that the
    // hello's answer misses its one-second tick) is simply tried again.
    const auto connectedAgain = [&](int connects) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const int failures = editor.Count(FailedBox);
            // Either way the count below decides: a failure box means one more try.
            static_cast<void>(QTest::qWaitFor(
                [&] {
                    return editor.Count(Connected) >= connects ||
                           editor.Count(FailedBox) > failures;
                },
                30000));
            if (editor.Count(Connected) >= connects) return true;
            editor.Command("connect");
        }
        return false;
    };

    // The operator's part: what makes the fault's frame go out.
    const bool strikesBeforeConnect = c.phase == Phase::Search || c.phase == Phase::Download;
    qsizetype before = 0;  // messages shown before the fault struck
    if (!strikesBeforeConnect) {
        ASSERT_TRUE(connectedAgain(1)) << dumpTrace();
        before = Messages(editor.Trace()).size();
        switch (c.phase) {
            case Phase::Connected:
                for (const char* edit : {"write 0500 41", "write 0501 42", "write 0600 43",
                                         "write 0700 44", "write 0500 45"})
                    editor.Command(edit);
                break;
            case Phase::Upload:
                editor.Command("write 0501 55");
                QTest::qWait(300);
                editor.Command("upload");
                break;
            default:
                editor.Command("call 4");
                break;
        }
    }

    // What the operator is told.
    int connects = strikesBeforeConnect ? 0 : 1;
    if (c.outcome == Outcome::Connected) {
        if (c.phase == Phase::Connected) {
            QTest::qWait(6000);  // long enough for a resend of the write in flight
        } else {
            ASSERT_TRUE(editor.WaitFor(Connected, connects + 1, 30000)) << dumpTrace();
            ++connects;
        }
        EXPECT_TRUE(Messages(editor.Trace()).mid(before).isEmpty()) << dumpTrace();
    } else {
        const int limit = c.outcome == Outcome::DeviceDisconnect ? 70000 : 30000;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return Messages(editor.Trace()).size() > before; }, limit))
            << dumpTrace();
        QTest::qWait(200);  // nothing else follows
        EXPECT_EQ(Messages(editor.Trace()).mid(before), QStringList{Box(c.outcome)}) << dumpTrace();
        if (const QString details = ExpectedDetails(c); !details.isEmpty()) {
            EXPECT_EQ(LineAfterLast(editor.Trace(), Box(c.outcome)), details) << dumpTrace();
        }

        // Connect finds the unit again once it is back.
        sim.Heal();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(link); }, 5000));
        editor.Command("connect");
        ASSERT_TRUE(connectedAgain(connects + 1)) << dumpTrace();
    }

    // The editor's image against the unit's words.
    const int namesBefore = static_cast<int>(
        editor.Trace().filter(QRegularExpression(QStringLiteral("^names "))).size());
    editor.Command("image");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return editor.Trace().filter(QRegularExpression(QStringLiteral("^names "))).size() >
                   namesBefore;
        },
        5000));
    const QStringList trace = editor.Trace();
    const QJsonObject unit = sim.Stop();
    const QJsonArray blocks = unit.value(QStringLiteral("blocks")).toArray();
    ASSERT_EQ(blocks.size(), AudioBlockCount);
    for (int b = 0; b < AudioBlockCount; ++b) {
        const QJsonArray editorWords = LastTraceArray(trace, QStringLiteral("image %1 ").arg(b));
        const QJsonArray unitWords = blocks[b].toArray();
        ASSERT_EQ(editorWords.size(), unitWords.size()) << "block " << b;
        for (int i = 0; i < unitWords.size(); ++i)
            EXPECT_EQ(editorWords[i].toInt(), unitWords[i].toInt())
                << "block " << b << " word " << i << "\n" << dumpTrace();
    }
    editor.Command("close");
    EXPECT_TRUE(editor.process.waitForFinished(5000));
}

void PrintTo(const Case& c, std::ostream* out) {
    *out << Info(c.phase).name << " × " << Info(c.fault).name;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(Info(info.param.phase).name) + "_" + Info(info.param.fault).name;
}

INSTANTIATE_TEST_SUITE_P(EveryPhase, LinkFaultMatrixTest, ::testing::ValuesIn(Cases), CaseName);

// Rows with a scenario of their own: the operator keeps editing, saves, or meets a slow unit.
// The unit logs every frame with the steady clock's time, which this process reads too.
qint64 SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class LinkFaultRowTest : public ::testing::Test {
  protected:
    void Start(const QStringList& faults) {
        link = dir.filePath(QStringLiteral("unit"));
        logPath = dir.filePath(QStringLiteral("unit.log"));
        sim = std::make_unique<SimRun>(link, dir.filePath(QStringLiteral("dump.json")), faults,
                                       logPath);
        ASSERT_TRUE(sim->started);
        editor = std::make_unique<EditorRun>(link, dir.filePath(QStringLiteral("trace")));
    }
    std::string Tail() const {
        return editor->Trace().join(QLatin1Char('\n')).right(3000).toStdString();
    }
    QList<UnitLogLine> UnitLog() const { return UnitLogLines(logPath); }
    // The unit's log lines that start with this text, e.g. "rx A7 0500".
    QList<UnitLogLine> Logged(const QString& start) const {
        QList<UnitLogLine> out;
        for (const UnitLogLine& line : UnitLog())
            if (line.text.startsWith(start)) out << line;
        return out;
    }
    // Writes the editing commands, twice a second, until the time is up or the loss is shown;
    // returns the steady time at which the loss was seen, or 0.
    qint64 EditTwiceASecond(const QByteArray& address, int edits, int firstValue) {
        for (int n = 0; n < edits; ++n) {
            editor->Command("write " + address + " " + QByteArray::number(firstValue + n));
            if (QTest::qWaitFor([&] { return editor->Count(LostBox) > 0; }, 500)) return SteadyMs();
        }
        return 0;
    }
    void ExpectNoMessage() { EXPECT_TRUE(Messages(editor->Trace()).isEmpty()) << Tail(); }
    // The editor's image, read after its last download, against the unit's words.
    void ExpectImageEqualsUnit() {
        const int before = static_cast<int>(
            editor->Trace().filter(QRegularExpression(QStringLiteral("^names "))).size());
        editor->Command("image");
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return editor->Trace()
                           .filter(QRegularExpression(QStringLiteral("^names ")))
                           .size() > before;
            },
            5000));
        const QStringList trace = editor->Trace();
        unit = sim->Stop();
        const QJsonArray blocks = unit.value(QStringLiteral("blocks")).toArray();
        ASSERT_EQ(blocks.size(), AudioBlockCount);
        for (int b = 0; b < AudioBlockCount; ++b) {
            const QJsonArray editorWords =
                LastTraceArray(trace, QStringLiteral("image %1 ").arg(b));
            const QJsonArray unitWords = blocks[b].toArray();
            ASSERT_EQ(editorWords.size(), unitWords.size()) << "block " << b;
            for (int i = 0; i < unitWords.size(); ++i)
                EXPECT_EQ(editorWords[i].toInt(), unitWords[i].toInt())
                    << "block " << b << " word " << i;
        }
        QStringList names;
        for (const auto& name : unit.value(QStringLiteral("modeNames")).toArray())
            names << name.toString();
        for (auto line = trace.rbegin(); line != trace.rend(); ++line)
            if (line->startsWith(QLatin1String("names "))) {
                EXPECT_EQ(line->mid(6).toStdString(), names.join(QLatin1Char('|')).toStdString());
                break;
            }
    }
    int ImageWord(int block, int word) const {
        return LastTraceArray(editor->Trace(), QStringLiteral("image %1 ").arg(block))[word]
            .toInt();
    }

    QTemporaryDir dir;
    QString link;
    QString logPath;
    std::unique_ptr<SimRun> sim;
    std::unique_ptr<EditorRun> editor;
    QJsonObject unit;
};

const QString SavedBox = QStringLiteral("message Prompt|Save OK!");

// One acknowledgement spoiled while the operator edits one word twice a second for 20 s.
TEST_F(LinkFaultRowTest, SpoiledAcknowledgementWhileEditing) {
    Start({"--spoil-ack-every", "1", "--heal-after-frames", "1", "--strike-at", "0500"});
    ASSERT_TRUE(editor->WaitFor(Connected, 1, 30000)) << Tail();
    EXPECT_EQ(EditTwiceASecond("0500", 40, 100), 0);
    editor->Command("settle");
    ASSERT_TRUE(editor->WaitFor(QStringLiteral("settled"), 1, 10000)) << Tail();

    // Every edit landed, and the line never stood still for long while the operator edited.
    QSet<int> landed;
    qint64 previous = 0, longest = 0;
    for (const UnitLogLine& line : Logged(QStringLiteral("rx A7 0500"))) {
        landed << line.text.section(QLatin1String(": "), 1).toInt();
        if (previous > 0) longest = std::max(longest, line.ms - previous);
        previous = line.ms;
    }
    for (int value = 100; value < 140; ++value) EXPECT_TRUE(landed.contains(value)) << value;
    EXPECT_LE(longest, 2000);
    EXPECT_EQ(Logged(QStringLiteral("tx FE B3")).size(), 1);
    ExpectNoMessage();
    ExpectImageEqualsUnit();
}

// The port vanishes while the operator edits twice a second: the loss is told 11 s after the
// unit last answered, not 11 s after the operator stops.
TEST_F(LinkFaultRowTest, PortVanishesWhileEditing) {
    Start({"--unplug-for", "60", "--strike-at", "0500=105"});
    ASSERT_TRUE(editor->WaitFor(Connected, 1, 30000)) << Tail();
    qint64 lostAt = EditTwiceASecond("0500", 40, 100);
    if (lostAt == 0 && QTest::qWaitFor([&] { return editor->Count(LostBox) > 0; }, 20000))
        lostAt = SteadyMs();
    ASSERT_GT(lostAt, 0) << Tail();
    qint64 lastAnswer = 0;
    for (const UnitLogLine& line : UnitLog()) {
        if (line.text.startsWith(QLatin1String("unplugged"))) break;
        if (line.text.startsWith(QLatin1String("tx FE BB"))) lastAnswer = line.ms;
    }
    ASSERT_GT(lastAnswer, 0);
    EXPECT_GE(lostAt - lastAnswer, 10500);
    EXPECT_LE(lostAt - lastAnswer, 11000 + 2500);  // the margin of a loaded machine
    EXPECT_EQ(Messages(editor->Trace()), QStringList{LostBox}) << Tail();
}

// Every reply 1.2 s late, past the 1.1 s after which a step is asked again: the unit answers
// most steps twice, and neither the names nor the reload after a mode call may shift.
TEST_F(LinkFaultRowTest, LateUnitThroughConnectAndModeCall) {
    Start({"--late-replies", "1200", "--strike-at", "0910=0"});
    ASSERT_TRUE(editor->WaitFor(Connected, 1, 120000)) << Tail();
    editor->Command("call 4");
    ASSERT_TRUE(editor->WaitFor(QStringLiteral("status Loading..."), 1, 10000)) << Tail();
    ASSERT_TRUE(editor->WaitFor(Connected, 2, 60000)) << Tail();
    ExpectNoMessage();
    ExpectImageEqualsUnit();
    EXPECT_EQ(unit.value(QStringLiteral("currentMode")).toInt(), 4);
}

// A unit busy for 300 ms after a word write drops the save that follows an edit: the save is
// sent again, and only its own answer shows "Save OK!".
TEST_F(LinkFaultRowTest, BusyUnitDropsTheSave) {
    Start({"--busy-after-write", "300", "--strike-at", "0500"});
    ASSERT_TRUE(editor->WaitFor(Connected, 1, 30000)) << Tail();
    editor->Command("write 0500 41\nsave 3 Party");
    ASSERT_TRUE(editor->WaitFor(SavedBox, 1, 15000)) << Tail();
    const qint64 savedAt = SteadyMs();
    const QList<UnitLogLine> saves = Logged(QStringLiteral("rx A7 0901"));
    ASSERT_EQ(saves.size(), 2);
    EXPECT_GE(saves[1].ms - saves[0].ms, 2500);
    EXPECT_GT(savedAt, saves[1].ms);
    EXPECT_EQ(Messages(editor->Trace()), QStringList{SavedBox}) << Tail();

    // The stored mode holds the name and the edit.
    sim->Heal();
    editor->Command("call 3");
    ASSERT_TRUE(editor->WaitFor(Connected, 2, 30000)) << Tail();
    ExpectImageEqualsUnit();
    EXPECT_EQ(unit.value(QStringLiteral("modeNames")).toArray()[3].toString(),
              QStringLiteral("Party"));
    EXPECT_EQ(ImageWord(Main, 0), 41);
}

// Three edits, then Save at once: the save goes after them, and the stored mode holds them.
TEST_F(LinkFaultRowTest, EditsQueuedBeforeASave) {
    Start({});
    ASSERT_TRUE(editor->WaitFor(Connected, 1, 30000)) << Tail();
    editor->Command("write 0500 31\nwrite 0501 32\nwrite 0502 33\nsave 6 Late");
    ASSERT_TRUE(editor->WaitFor(SavedBox, 1, 10000)) << Tail();
    const QList<UnitLogLine> saves = Logged(QStringLiteral("rx A7 0901"));
    ASSERT_EQ(saves.size(), 1);
    for (const char* edit : {"rx A7 0500", "rx A7 0501", "rx A7 0502"}) {
        const QList<UnitLogLine> edits = Logged(QLatin1String(edit));
        ASSERT_FALSE(edits.isEmpty()) << edit;
        EXPECT_LE(edits.last().ms, saves[0].ms) << edit;
    }
    editor->Command("call 6");
    ASSERT_TRUE(editor->WaitFor(Connected, 2, 30000)) << Tail();
    ExpectImageEqualsUnit();
    EXPECT_EQ(ImageWord(Main, 0), 31);
    EXPECT_EQ(ImageWord(Main, 1), 32);
    EXPECT_EQ(ImageWord(Main, 2), 33);
    EXPECT_EQ(unit.value(QStringLiteral("modeNames")).toArray()[6].toString(),
              QStringLiteral("Late"));
}

// A mode save that the unit never acknowledges ends in "Device Disconnect!" with the save's
// outcome unknown; the next connect tells whether the unit holds the name sent. The fault
// strikes at the save of mode 3 (0901 with the mode index 2 first).
struct SaveCase {
    const char* name;
    QStringList faults;  // struck by the save frame
    bool stored;
};

void PrintTo(const SaveCase& c, std::ostream* out) {
    *out << c.name;
}

class UnconfirmedSaveTest : public ::testing::TestWithParam<SaveCase> {};

TEST_P(UnconfirmedSaveTest, NextConnectComparesTheNameWithTheOneSent) {
    const SaveCase c = GetParam();
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("unit"));
    SimRun sim(link, dir.filePath(QStringLiteral("dump.json")),
               c.faults + QStringList{QStringLiteral("--strike-at"), QStringLiteral("0901=2")});
    ASSERT_TRUE(sim.started);
    EditorRun editor(link, dir.filePath(QStringLiteral("trace")));
    const auto dumpTrace = [&] {
        return editor.Trace().join(QLatin1Char('\n')).right(3000).toStdString();
    };
    ASSERT_TRUE(editor.WaitFor(Connected, 1, 30000)) << dumpTrace();

    editor.Command("save 2 Wedding");
    ASSERT_TRUE(editor.WaitFor(LostBox, 1, 70000)) << dumpTrace();
    EXPECT_EQ(LineAfterLast(editor.Trace(), LostBox),
              "details The unit did not confirm the save of mode 3 (\"Wedding\"): whether it "
              "stored it is not known. Connect again: the editor then compares the mode's name "
              "with the name sent.")
        << dumpTrace();

    sim.Heal();
    editor.Command("connect");
    const QString told = c.stored
                             ? QStringLiteral(
                                   "message Prompt|Mode 3 now holds the name \"Wedding\", as sent: "
                                   "the unit stored the save it did not confirm.")
                             : QStringLiteral(
                                   "message Prompt|Mode 3 holds the name \"Concert\", not "
                                   "\"Wedding\" as sent: the unit did not store the save. Save it "
                                   "again.");
    ASSERT_TRUE(editor.WaitFor(told, 1, 30000)) << dumpTrace();
    const QJsonObject unit = sim.Stop();
    EXPECT_EQ(unit.value(QStringLiteral("modeNames")).toArray().at(2).toString(),
              c.stored ? QStringLiteral("Wedding") : QStringLiteral("Concert"));
    editor.Command("close");
    EXPECT_TRUE(editor.process.waitForFinished(5000));
}

// --silent: the unit stores the save and answers nothing more; --deaf: the save is lost.
INSTANTIATE_TEST_SUITE_P(StoredOrLost, UnconfirmedSaveTest,
                         ::testing::Values(SaveCase{"Stored", {QStringLiteral("--silent")}, true},
                                           SaveCase{"Lost", {QStringLiteral("--deaf")}, false}),
                         [](const ::testing::TestParamInfo<SaveCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vantrel
