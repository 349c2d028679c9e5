// The side-by-side probe on the event loop: every unit that answered the hello is told
// goodbye, however the probe ends.
#include "link_qt/unit_probe.h"

#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "sim/pty_unit_server.h"

namespace vantrel {
namespace {

// A unit that answers the hello and nothing after it: the probe waits for its code.
void StartHelloOnlyUnit(PtyUnitServer& unit) {
    PtyUnitServerOptions options;
    options.faults.paced = false;
    options.faults.silentAfterFrames = 1;
    ASSERT_TRUE(unit.Start(options)) << unit.LastError();
}

TEST(SideBySideProbeTest, AUnitAskedForItsCodeIsToldGoodbyeHoweverTheProbeEnds) {
    enum class End { Destroyed, StartedAgain, Stopped };
    for (const End end : {End::Destroyed, End::StartedAgain, End::Stopped}) {
        SCOPED_TRACE(static_cast<int>(end));
        PtyUnitServer unit;
        StartHelloOnlyUnit(unit);
        auto probe = std::make_unique<SideBySideProbe>();
        probe->Start({unit.PortPath()});
        // The hello and the first ask for the code have arrived.
        ASSERT_TRUE(QTest::qWaitFor([&] { return unit.Counters().framesReceived >= 2; }, 5000));
        switch (end) {
            case End::Destroyed: probe.reset(); break;
            case End::StartedAgain: probe->Start({}); break;
            case End::Stopped: probe->Stop(); break;
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return unit.Counters().goodbyes == 1; }, 3000));
        if (probe) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !probe->Running(); }, 3000));
            EXPECT_EQ(unit.Counters().goodbyes, 1);
        }
    }
}

}  // namespace
}  // namespace vantrel
