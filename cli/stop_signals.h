#pragma once

#include <string>

namespace vantrel {

// Ctrl-C (SIGINT) and SIGTERM ask vantrel-cli to stop cleanly rather than end it at once: the
// frame in flight is finished, the unit is told goodbye and the terminal is left as it was.
// The handler only writes the signal's number into a socket pair; the event loop watches the
// other end through a QSocketNotifier, and a prompt that blocks watches it with poll.
class StopSignals {
  public:
    // Once, after the QCoreApplication exists.
    static void Install();

    static bool Requested();
    // "SIGINT" or "SIGTERM"; empty while no stop was asked for.
    static std::string Name();

    // Readable once a signal came; -1 before Install.
    static int WakeDescriptor();
    // Takes in what the handler wrote; for a prompt that found WakeDescriptor readable.
    static void Collect();
};

}  // namespace vantrel
