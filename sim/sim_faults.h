#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace vantrel {

// The serial line's rate and framing: 8 data bits, a start and a stop bit.
constexpr int LineBaud = 57600;
constexpr int LineBitsPerByte = 10;

// Faults the simulated unit can show on request. Counts start at 1: "every 3rd" is the 3rd,
// the 6th, ... A setting of 0 (or -1 where noted) is off.
struct SimFaults {
    // Answer only the first N good frames, then nothing; 0 is silent from the start, -1 never.
    // The unit still hears and applies what it no longer answers.
    int silentAfterFrames = -1;
    // Every Nth acknowledgement is lost (the write it acknowledges is still applied).
    int dropAckEvery = 0;
    // Every Nth long reply goes out with a wrong checksum.
    int badChecksumEvery = 0;
    // A few bytes that start no frame go out before every reply.
    bool strayBytes = false;
    // After N whole replies the next one goes out only half way; later replies go out whole.
    // -1 never. Combine with silentAfterFrames to model a unit that dies inside a frame.
    int cutFrameAfter = -1;
    // Frames are neither applied nor answered, as by a unit whose receiver stopped: what the
    // editor sends is lost. Ends with the faults (heal).
    bool deaf = false;
    // Every acknowledgement goes out twice in a row (FE BB FE BB).
    bool duplicateAcks = false;
    // Every Nth acknowledgement goes out spoiled: FE and a byte that is neither BB nor AA.
    int spoilAckEvery = 0;
    // Every reply leaves this many milliseconds after its frame, in turn through the list,
    // and never before the reply to an earlier frame; empty: at once.
    std::vector<int> lateReplyMs;
    // After each word write the unit is busy this many milliseconds and drops every frame
    // that arrives meanwhile (neither applied nor answered); 0 off.
    int busyAfterWriteMs = 0;
    // A second acknowledgement follows each one this many milliseconds later; 0 off.
    int lateDuplicateAckMs = 0;
    // The terminal goes away for this many seconds, then comes back under the same link
    // name, as an adapter pulled out and plugged in again; 0 off. Happens once.
    int unplugSeconds = 0;
    // The faults end by themselves after this many frames from the strike on; -1 never.
    int healAfterFrames = -1;
    // Replies leave at the line rate; false sends them as fast as the pseudo-terminal takes them.
    bool paced = true;

    // The faults above lie dormant until this frame arrives (the frame itself is the first
    // one they act on, and their counts start there). No address: from the start.
    struct Strike {
        int address = -1;  // -1: no strike frame, the faults act from the start
        int value = -1;    // the frame's first word; -1 any
        int occurrence = 1;
    } strike;
};

// How late the late duplicate acknowledgement comes.
constexpr int LateDuplicateAckMs = 40;

// The second byte of a spoiled acknowledgement.
constexpr std::uint8_t SpoiledAckByte = 0xB3;

// Neither FC nor FE, so the editor's receiver drops them while hunting.
inline constexpr std::array<std::uint8_t, 3> StrayBytes{0x00, 0x12, 0x5A};

}  // namespace vantrel
