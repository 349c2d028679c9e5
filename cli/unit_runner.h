#pragma once

// Several units side by side: one link per port, each on a thread of its own with its own
// event loop, so every link keeps its own timers and pace exactly as the window's one link
// does, and a slow unit holds up none of the others.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vantrel {

// One unit a command runs on.
struct UnitTarget {
    std::optional<std::string> port;  // none: the editor's search over every serial port
    // The management code the unit there must have; none: whichever unit answers.
    std::optional<std::string> managementCode;
    std::string name;  // the unit's name in the site file; empty for a --port
    // Refused before its link opens (a site unit not found, or another unit on its port).
    std::string refusal;
    int refusalStatus = 0;
};

// What one unit's command printed on standard output and standard error, in order, kept
// until the unit's turn comes so that no unit's lines mix with another's.
class UnitOutput {
  public:
    void Append(bool toStderr, std::string text);
    // Everything, each part to the stream it was written to.
    void Print() const;
    void PrintStderr() const;
    std::string StdoutText() const;

  private:
    std::vector<std::pair<bool, std::string>> parts_;
};

struct UnitRun {
    bool started = false;  // false: a stop came before its turn
    int status = 0;
    UnitOutput output;
};

// Runs job(i) for each of count units, at most jobs at once (0: all at once). While a job
// runs, what its thread writes to std::cout and std::cerr goes to its UnitOutput. done(i, run)
// is called on this thread in the order of the units, each as soon as it and every unit
// before it ended. A stop signal starts no further unit; those still running stop as one
// link does. The event loop runs meanwhile, so stop signals are taken in.
void RunSideBySide(std::size_t count, int jobs, const std::function<int(std::size_t)>& job,
                   const std::function<void(std::size_t, const UnitRun&)>& done);

// The worst of two exit statuses: the higher number (0 ok, then usage, no unit, link,
// file, refused, and 130 for a stop above all).
int WorstStatus(int a, int b);

}  // namespace vantrel
