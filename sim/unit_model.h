#pragma once

#include <optional>
#include <string>

#include "link/frame.h"
#include "sim/starting_values.h"
#include "sim/unit_frame_reader.h"
#include "sim/unit_state.h"

namespace vantrel {

// What the unit sends back for one frame.
struct UnitReply {
    enum class Kind { Ack, Long };
    Kind kind = Kind::Ack;
    Bytes bytes;
    // For the verbose log: why a frame was acknowledged without storing anything.
    std::string note;
};

// The command byte of the unit's long replies.
constexpr std::uint8_t UnitReplyCommand = frame::Write;

// The unit's behaviour on the line: each frame the editor sends changes the state and gets the
// answer the editor waits for. Any word write is acknowledged, also one to a word, band, mode
// or link code that does not exist (nothing is stored then). Any other frame of unknown
// layout, or with a bad checksum, changes nothing and gets no answer.
class UnitModel {
  public:
    UnitModel() : state(StartingUnitState()) {}
    explicit UnitModel(UnitState initial) : state(std::move(initial)) {}

    UnitState state;

    std::optional<UnitReply> Answer(const UnitFrame& frame);

  private:
    std::optional<UnitReply> Write(ParamAddress address, const Bytes& payload);
    std::optional<UnitReply> Request(ParamAddress address, const Bytes& payload) const;
    std::optional<UnitReply> WriteParameter(int block, int index, const Bytes& payload);
    std::optional<UnitReply> WriteSystem(int index, const Bytes& payload);
};

// FE BB.
UnitReply AckReply();
// A long reply as the unit builds it.
UnitReply LongReply(ParamAddress address, std::span<const std::uint8_t> payload);

}  // namespace vantrel
