#pragma once

#include <algorithm>

#include "link/connection.h"
#include "link/link_timers.h"
#include "link/link_variables.h"
#include "link/write_path.h"

namespace vantrel {

// Hold ticks from now until one may do more than count the idle second (at least 1): the
// next one while anything waits or is unanswered (a write, a band, a mode call or save, an
// acknowledgement) or the link is not connected; otherwise the tick at which IdleTicks
// reaches the keep-alive second. The ticks before it only count IdleTicks.
inline int HoldTicksUntilWork(const LinkVariables& vars, const WritePath& writes) {
    if (vars.linkState != LinkConnected || vars.pendingAction != linkaction::None ||
        !writes.Drained())
        return 1;
    // A tick raises IdleTicks by one, or takes it down to the second when it is past it.
    constexpr int Second = linktiming::HoldTicksPerSecond;
    if (vars.idleTicks < Second) return Second - vars.idleTicks;
    return vars.idleTicks == Second ? 2 : 1;
}

// The hold timer's 20 ms rhythm for a timer that sleeps through the ticks that would only
// count idle time and runs them when it wakes, on a steady clock in milliseconds. A wake
// later than planned (a busy loop) runs the ticks slept through and one tick for the time
// lost, as a late periodic timer fires once.
class HoldSchedule {
  public:
    static constexpr int IntervalMs = IntervalOf(LinkTimer::Hold);

    // The timer is switched on: the first tick is one interval away.
    void Start(long long now) {
        last_ = now;
        quiet_ = 0;
    }
    // The ticks to run now, in a row; the rhythm moves on past them.
    int TicksDue(long long now) {
        const long long due = (now - last_) / IntervalMs;
        if (due <= 0) return 0;
        last_ += due * IntervalMs;
        return static_cast<int>(std::min<long long>(due, quiet_ + 1LL));
    }
    // When to wake for the first of the coming ticks that may work.
    long long WakeAt(int ticksUntilWork) {
        quiet_ = std::max(0, ticksUntilWork - 1);
        return last_ + static_cast<long long>(quiet_ + 1) * IntervalMs;
    }

  private:
    long long last_ = 0;  // the time of the last tick on the rhythm
    int quiet_ = 0;       // ticks before the wake that only count idle time
};

}  // namespace vantrel
