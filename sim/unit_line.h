#pragma once

#include <functional>
#include <span>
#include <string>

#include "sim/sim_faults.h"
#include "sim/unit_frame_reader.h"
#include "sim/unit_model.h"

namespace vantrel {

struct UnitLineCounters {
    long framesReceived = 0;  // good frames
    long badFrames = 0;       // checksum failed
    long unanswered = 0;      // good frames of unknown layout
    long repliesSent = 0;     // whole or cut
    long acksDropped = 0;
    long checksumsSpoiled = 0;
    long framesCut = 0;
};

// The unit's end of the line: bytes from the editor in, bytes for the editor out, with the
// faults asked for. Not thread-safe; the server serialises calls.
class UnitLine {
  public:
    UnitLine(UnitModel& model, SimFaults faults);

    // What the unit puts on the line in answer to these bytes.
    Bytes Feed(std::span<const std::uint8_t> bytes);

    bool HasPartialFrame() const { return reader_.HasPartialFrame(); }
    void DropPartialFrame() { reader_.DropPartialFrame(); }

    const UnitLineCounters& Counters() const { return counters_; }
    const SimFaults& Faults() const { return faults_; }

    // One line per frame received and per reply, for a verbose run.
    std::function<void(const std::string&)> log;

  private:
    void Send(UnitReply reply, Bytes& out);
    void Log(const std::string& line) const;

    UnitModel& model_;
    SimFaults faults_;
    UnitFrameReader reader_;
    UnitLineCounters counters_;
    long acks_ = 0;
    long longReplies_ = 0;
};

}  // namespace vantrel
