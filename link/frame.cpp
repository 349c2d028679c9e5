/*
 * Builds the bytes of a long frame around a command, an address and a payload; a word frame is the
 * same thing with a two-byte payload.
 */
#include "link/frame.h"

#include <cassert>

namespace vantrel {

std::uint8_t FrameChecksum(std::uint8_t command, ParamAddress address,
                           std::span<const std::uint8_t> payload, std::uint8_t start2) {
    // Request A0 to 0901 with payload 03 00 sums to 1A9 hex; A9 xor B9 gives checksum 10.
    unsigned sum = frame::Start1 + command + (address >> 8) + (address & 0xFF);
    for (std::uint8_t byte : payload) sum += byte;
    return static_cast<std::uint8_t>((sum & 0xFF) ^ start2);
}

Bytes BuildLongFrame(std::uint8_t command, ParamAddress address,
                     std::span<const std::uint8_t> payload) {
    // 251 + 4 = 255 is the largest length the single length byte holds, so callers must split
    // anything longer.
    assert(payload.size() <= static_cast<std::size_t>(frame::MaxPayload));
    Bytes out;
    out.reserve(payload.size() + 7);
    out.push_back(frame::Start1);
    out.push_back(frame::Start2);
    out.push_back(static_cast<std::uint8_t>(payload.size() + 4));
    out.push_back(command);
    out.push_back(static_cast<std::uint8_t>(address >> 8));
    out.push_back(static_cast<std::uint8_t>(address & 0xFF));
    out.insert(out.end(), payload.begin(), payload.end());
    out.push_back(FrameChecksum(command, address, payload));
    return out;
}

// 0x1234 goes out as 34 12, the reverse of the address order in the header.
void AppendWord(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

Bytes BuildWordFrame(std::uint8_t command, ParamAddress address, std::uint16_t value) {
    Bytes payload;
    AppendWord(payload, value);
    return BuildLongFrame(command, address, payload);
}

}  // namespace vantrel
