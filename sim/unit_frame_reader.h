#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "link/frame.h"
#include "params/param_address.h"

namespace vantrel {

// One long frame as the unit received it.
struct UnitFrame {
    std::uint8_t command = 0;
    ParamAddress address = 0;
    Bytes payload;
    bool checksumOk = false;
};

// The unit's side of the line: finds FC B9, the length, a command byte A7 or A0, the body
// and the checksum in whatever pieces the bytes arrive. A header that fails, or a frame whose
// checksum fails, gives up only its first byte, so a good frame hidden behind it is found.
class UnitFrameReader {
  public:
    // Frames completed by these bytes, in order; frames with a bad checksum are included
    // (checksumOk false) so the caller can count them.
    std::vector<UnitFrame> Feed(std::span<const std::uint8_t> bytes);

    bool HasPartialFrame() const { return !pending_.empty(); }
    // The editor stopped in the middle of a frame: forget it.
    void DropPartialFrame() { pending_.clear(); }

  private:
    Bytes pending_;
};

}  // namespace vantrel
