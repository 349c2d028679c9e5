// Every line fault of the simulated unit, striking in every phase of the link: the real
// editor over a pseudo-terminal against vantrel-unit-sim. Each case checks what the operator
// is told, that Connect then finds the unit again, and that the editor's image and the
// unit's words agree at the end.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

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

}  // namespace
}  // namespace vantrel
