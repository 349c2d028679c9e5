#pragma once

#include <array>
#include <string>
#include <vector>

#include "link/diagnostic_log.h"
#include "link/encoders.h"
#include "link/link_actions.h"
#include "link/link_host.h"
#include "link/link_variables.h"
#include "params/param_writer.h"
#include "params/parameter_model.h"

namespace vantrel {

// Room and caps of the two write queues. Slot 0 is the write in flight. A write that would
// pass the cap first thins the queue to the newest waiting entry of each address (or band);
// only when that frees nothing does the queue grow, so no change is ever dropped.
namespace writequeue {
constexpr int WriteSlots = 98;  // room reserved up front: no allocation below the cap
constexpr int WriteCap = 60;    // the count may reach WriteCap + 1 before thinning
constexpr int BandSlots = 97;
constexpr int BandCap = 48;  // the count may reach BandCap + 1 before thinning
}  // namespace writequeue

// Hold ticks (20 ms) of the frame in flight.
namespace inflight {
// A word or band frame unanswered this long is sent again; the unit answers one in a few
// milliseconds at 57600 baud, and a busy unit that dropped it is free again by then.
constexpr int WriteResendTicks = 25;  // 500 ms
// The keep-alive and the mode save are sent again every 3 s.
constexpr int SlowResendTicks = 150;
// A copy of a frame that the unit has not answered yet may still be answered this late; a
// mode save waits this long rather than take that answer for its own.
constexpr int LateAnswerTicks = 100;  // 2 s
// And at least this long after the last frame went out, so that a second answer that some
// units give a few tens of milliseconds after the first is not taken for the save's.
constexpr int QuietTicks = 5;  // 100 ms
constexpr int TicksCap = 1 << 20;
}  // namespace inflight

// Stop-and-wait writes to the unit: at most one frame unacknowledged, the rest queued and
// merged so that a slider drag does not build a backlog. Every write is stored in the
// model first, whatever happens to the frame.
class WritePath : public ParamWriter {
  public:
    struct WriteSlot {
        ParamAddress address = 0;
        ParamWord value = 0;  // the frame carries the low 16 bits
        // A band write that has to reach the unit before a scene change: its group address,
        // band number and words as they were in the scene they were edited in. -1: a word.
        int band = -1;
        std::array<std::uint16_t, EqSlotsPerBand> words{};
    };
    struct BandSlot {
        ParamAddress group = 0;  // the block's EQ band command word
        int band = 0;
    };

    WritePath(LinkVariables& vars, ParameterModel& model, FrameEncoder& encoder, LinkHost& host);

    void WriteParam(ParamAddress address, ParamWord value) override;
    // Throws SerialWriteError when the band frame cannot be written.
    void WriteEqBand(ParamAddress address, ParamWord value) override;

    // Hold-tick steps: each releases at most one frame on an acknowledgement.
    void DrainWriteQueue();
    void DrainBandQueue();  // throws SerialWriteError

    // What the unit has not yet acknowledged. A mode call is never sent again: the unit
    // would switch in the middle of the reload.
    enum class InFlightKind { None, Write, KeepAlive, ModeSave, Password };
    void SendKeepAlive();
    // A password frame (0904 or 0905 with its digits), acknowledged like a write. Throws
    // SerialWriteError.
    void SendPassword(ParamAddress address, const std::string& digits);
    // The mode save frame (0901 with index and name). Throws SerialWriteError.
    void SendModeSave(const std::string& text);
    // Hold-tick step: sends the frame in flight again once it has waited its time.
    void ResendWhenUnanswered();
    // Forgets the frame in flight (a transfer takes over the line).
    void ForgetInFlight();
    InFlightKind inFlightKind() const { return inFlight_.kind; }
    // Nothing waits or is in flight, and no copy of the last frame can still be answered
    // late: the unit's next acknowledgement is for the next frame.
    bool LineFree() const;
    // Answers the unit may still give to copies of the frame in flight that it has not
    // answered yet (none once they are too late to come).
    int AnswersOwed() const;
    // A mode call waits in the write queue.
    bool ModeCallWaiting() const;

    void EmptyWriteQueue();
    void EmptyBandQueue();

    int queuedWrites() const { return static_cast<int>(writes_.size()) - 1; }
    int queuedBands() const { return static_cast<int>(bands_.size()) - 1; }
    bool repeatLastWrite() const { return repeatLastWrite_; }
    // Nothing waits, no repeat is due and the unit has acknowledged the last frame.
    bool Drained() const {
        return queuedWrites() == 0 && queuedBands() == 0 && !repeatLastWrite_ && vars_.ackFlag;
    }
    const WriteSlot& writeSlot(int i) const { return writes_[i]; }
    const BandSlot& bandSlot(int i) const { return bands_[i]; }

    DiagnosticLog log;

  private:
    bool CanSend() const;
    // The mode call and the mode save wait for the unit's acknowledgement before the
    // link goes on; anything else clears a waiting action.
    void StartActionFor(ParamAddress address);
    void SendBandFrame(const BandSlot& slot);
    void SendSlot(const WriteSlot& slot);
    // Records what just went out (slot for a word or band frame, text for a mode save).
    void NoteSent(InFlightKind kind, const WriteSlot& slot, const std::string& text);
    // A band as a word-queue entry, with its words as the mirror holds them now.
    WriteSlot BandEntry(const BandSlot& slot) const;
    // A single write waits: the band goes behind it, with the words of the scene it was
    // edited in.
    void QueueBandBehindWrites(const BandSlot& slot);
    // Adds a waiting write, thinning the queue first when it is past its cap.
    void AppendWrite(const WriteSlot& slot);
    // The band's five words as the mirror holds them now.
    std::array<std::uint16_t, EqSlotsPerBand> BandWords(const BandSlot& slot) const;
    // The scene word is about to be queued: the bands still waiting were edited in the
    // scene that plays now, so they go ahead of it, as they are now.
    void MoveWaitingBandsAhead();
    // Keeps only what the unit has to get to end as the editor is: the newest waiting write of
    // each word in each scene, at most two scene changes, slot 1 as it is. Writes from a mode
    // call or save on stay as they are.
    void ThinWriteQueue();
    void ThinBandQueue();
    // The scene the unit plays once slots 0 and 1 have reached it.
    int SceneAfterSlot1() const;

    LinkVariables& vars_;
    ParameterModel& model_;
    FrameEncoder& encoder_;
    LinkHost& host_;

    // Slot 0 and the waiting slots 1..queued; sized to slot 0 plus the waiting ones.
    std::vector<WriteSlot> writes_;
    bool repeatLastWrite_ = false;
    std::vector<BandSlot> bands_;
    // The scene the unit plays after the frames sent so far.
    int unitScene_ = 0;

    struct InFlight {
        InFlightKind kind = InFlightKind::None;
        WriteSlot frame;
        std::string text;
        int ticks = inflight::TicksCap;  // hold ticks since it was last sent
        int copies = 0;         // times sent
        int answersAtSend = 0;  // LinkVariables::answers when first sent
    } inFlight_;
};

}  // namespace vantrel
