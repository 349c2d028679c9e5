#include "link/hold_schedule.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "link/system_addresses.h"
#include "tests/link/link_fixture.h"

namespace vantrel {
namespace {

using testing::LinkFixture;
using testing::ScriptedUnit;

// Everything a hold tick can change but the idle count.
auto Observable(const LinkVariables& v, const WritePath& w, const testing::RecordingHost& h,
                const LinkTimers& t, const testing::FakeSerialPort& p) {
    return std::make_tuple(v.linkState, v.unitAnswered, v.ackFlag, v.replyState, v.transferStep,
                           v.transferTotal, v.pendingAction, v.missedKeepAlives,
                           w.queuedWrites(), w.queuedBands(), w.repeatLastWrite(),
                           h.statusHistory.size(), h.messages.size(), h.refreshes,
                           t.IsOn(LinkTimer::Search), t.IsOn(LinkTimer::Transfer),
                           t.IsOn(LinkTimer::Hold), p.written.size());
}

// The form's hold timer sleeps through the ticks HoldTicksUntilWork calls quiet and runs
// them on waking; anything else that happens makes it ask again. Here every tick runs on
// time, and each one that was called quiet must change nothing but the idle count; the
// scenes are the link's busy and idle states.
class HoldTicksUntilWorkTest : public LinkFixture {
  protected:
    HoldTicksUntilWorkTest() {
        holdTick = [this] {
            auto seen = Observable(vars, writes, host, connection.timers, port);
            // A reply, a write or a switch since the last tick: the form plans afresh.
            if (seen != after_ || vars.idleTicks != afterIdle_)
                quietLeft_ = HoldTicksUntilWork(vars, writes) - 1;
            const bool quiet = quietLeft_ > 0;
            const int idle = vars.idleTicks;
            connection.HoldTimerTimer();
            after_ = Observable(vars, writes, host, connection.timers, port);
            afterIdle_ = vars.idleTicks;
            if (quiet) {
                --quietLeft_;
                ++quietTicks;
                EXPECT_EQ(after_, seen) << scene << ": a tick called quiet acted at " << now;
                EXPECT_EQ(vars.idleTicks, idle + 1) << scene << " at " << now << " ms";
            } else {
                quietLeft_ = HoldTicksUntilWork(vars, writes) - 1;
            }
        };
    }

    std::string scene;
    int quietTicks = 0;

  private:
    int quietLeft_ = 0;
    decltype(Observable(vars, writes, host, connection.timers, port)) after_{};
    int afterIdle_ = -1;
};

TEST_F(HoldTicksUntilWorkTest, QuietTicksOnlyCountTheIdleSecondInEveryLinkState) {
    const struct {
        const char* scene;
        std::function<void()> act;
        int runMs;
    } scenes[] = {
        {"idle with keep-alives", [] {}, 5000},
        {"a burst of writes, then idle",
         [this] {
             for (int v = 0; v < 30; ++v)
                 writes.WriteParam(0x0500 + v % 4, v);
             writes.WriteEqBand(MakeAddress(Music, 5), 3);
         },
         4000},
        {"a unit that answers late",
         [this] {
             unit.replyDelayMs = 70;
             writes.WriteParam(0x0500, 1);
             writes.WriteParam(0x0501, 2);
         },
         4000},
        {"a silent unit until the link is lost",
         [this] {
             unit.mode = ScriptedUnit::Mode::Silent;
             writes.WriteParam(0x0500, 1);
         },
         14000},
        {"a mode save that the unit confirms late",
         [this] {
             unit.replyDelayMs = 1500;
             connection.SaveMode(1, "Late");
         },
         5000},
        {"a mode save the unit never confirms",
         [this] {
             unit.mode = ScriptedUnit::Mode::Silent;
             connection.SaveMode(1, "Lost");
         },
         53000},
    };
    for (const auto& s : scenes) {
        scene = s.scene;
        unit = ScriptedUnit();
        unit.port = "ttyB";
        Connect();
        clock.Advance(20);
        s.act();
        clock.Advance(s.runMs);
    }
    // Most ticks of the idle seconds were slept through.
    EXPECT_GT(quietTicks, 350);
}

TEST(HoldScheduleTest, WakesForTheFirstTickThatMayWorkAndRunsTheQuietOnesFirst) {
    HoldSchedule s;
    s.Start(1000);
    EXPECT_EQ(s.TicksDue(1019), 0);
    EXPECT_EQ(s.WakeAt(1), 1020);
    EXPECT_EQ(s.TicksDue(1020), 1);
    // 49 quiet ticks and the keep-alive's: one wake at the second.
    EXPECT_EQ(s.WakeAt(50), 2020);
    EXPECT_EQ(s.TicksDue(1500), 24);  // a reply in between: the ticks due so far
    EXPECT_EQ(s.WakeAt(26), 2020);
    EXPECT_EQ(s.TicksDue(2021), 26);
    // Late by three intervals while every tick works: one tick, as a periodic timer does,
    // and the rhythm goes on from where it was.
    EXPECT_EQ(s.WakeAt(1), 2040);
    EXPECT_EQ(s.TicksDue(2105), 1);
    EXPECT_EQ(s.WakeAt(1), 2120);
}

}  // namespace
}  // namespace vantrel
