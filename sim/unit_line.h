#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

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
    long acksDuplicated = 0;
    long acksSpoiled = 0;
    long repliesDelayed = 0;
    long framesDroppedBusy = 0;
    long goodbyes = 0;  // goodbye commands heard (0930 = AA)
};

// Bytes the unit puts on the line some time after the frame that caused them.
struct DelayedBytes {
    int delayMs = 0;
    Bytes bytes;
};

// The unit's end of the line: bytes from the editor in, bytes for the editor out, with the
// faults asked for. Not thread-safe; the server serialises calls.
class UnitLine {
  public:
    UnitLine(UnitModel& model, const SimFaults& faults);

    // What the unit puts on the line in answer to these bytes.
    Bytes Feed(std::span<const std::uint8_t> bytes);

    // Bytes due later (a late duplicate acknowledgement); taken once.
    std::vector<DelayedBytes> TakeDelayed();
    // True once, when the unplug fault strikes: the server takes the terminal away.
    bool TakeUnplug();
    // Ends every fault; the unit answers as it should from now on.
    void Heal();
    bool Struck() const { return struck_; }

    bool HasPartialFrame() const { return reader_.HasPartialFrame(); }
    void DropPartialFrame() { reader_.DropPartialFrame(); }

    const UnitLineCounters& Counters() const { return counters_; }
    const SimFaults& Faults() const { return faults_; }

    // One line per frame received and per reply, for a verbose run.
    std::function<void(const std::string&)> log;
    // Milliseconds on a steady clock, for the faults that keep time; tests set their own.
    std::function<long long()> clock;

  private:
    void Send(UnitReply reply, Bytes& out);
    void Log(const std::string& line) const;
    bool IsStrike(const UnitFrame& frame);
    long long Now() const;
    // The reply leaves later: queued with the delayed bytes, in order behind earlier ones.
    void Delay(const Bytes& bytes);

    UnitModel& model_;
    SimFaults faults_;
    UnitFrameReader reader_;
    UnitLineCounters counters_;
    // Counted from the strike on.
    long frames_ = 0;
    long replies_ = 0;
    long acks_ = 0;
    long longReplies_ = 0;
    long strikeSeen_ = 0;
    bool struck_ = false;
    bool unplugDue_ = false;
    bool unplugDone_ = false;
    std::vector<DelayedBytes> delayed_;
    long long busyUntilMs_ = 0;
    long long lastLateReplyDueMs_ = 0;
    std::size_t lateReplies_ = 0;
};

}  // namespace vantrel
