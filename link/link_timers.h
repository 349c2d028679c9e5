#pragma once

#include <array>
#include <functional>

namespace vantrel {

// The link form's three timers. The link only switches them; the Qt layer (or a test's
// clock) calls the handlers while they are on.
enum class LinkTimer { Search, Transfer, Hold };

struct LinkTimerInfo {
    const char* name;
    int intervalMs;
};

inline constexpr std::array<LinkTimerInfo, 3> LinkTimerTable{{
    {"Timer1", 1000},   // search: one port per tick
    {"Timer2", 100},    // transfer: one step per reply
    {"HoldTimer", 20},  // pending actions, write queues, keep-alive
}};

constexpr int IntervalOf(LinkTimer timer) {
    return LinkTimerTable[static_cast<int>(timer)].intervalMs;
}

class LinkTimers {
  public:
    bool IsOn(LinkTimer timer) const { return on_[static_cast<int>(timer)]; }

    // Only real switches are reported: switching a running timer on again keeps its
    // rhythm, as the form's timers do.
    void Set(LinkTimer timer, bool on) {
        bool& state = on_[static_cast<int>(timer)];
        if (state == on) return;
        state = on;
        if (onChange) onChange(timer, on);
    }

    std::function<void(LinkTimer, bool)> onChange;

  private:
    std::array<bool, 3> on_{};
};

}  // namespace vantrel
