#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "params/param_address.h"

namespace vantrel {

using Bytes = std::vector<std::uint8_t>;

namespace frame {
constexpr std::uint8_t Start1 = 0xFC;
constexpr std::uint8_t Start2 = 0xB9;
constexpr std::uint8_t ShortStart = 0xFE;
constexpr std::uint8_t AckBB = 0xBB;
constexpr std::uint8_t AckAA = 0xAA;
constexpr std::uint8_t Write = 0xA7;
constexpr std::uint8_t Request = 0xA0;
constexpr int HeaderBytes = 6;   // FC B9 L cmd addrHi addrLo
constexpr int MaxPayload = 251;  // L is one byte and counts payload + 4
}  // namespace frame

// Sum of FC, command, both address bytes and the payload, modulo 256, xor the second
// start byte. The length byte and the second start byte are not added.
std::uint8_t FrameChecksum(std::uint8_t command, ParamAddress address,
                           std::span<const std::uint8_t> payload,
                           std::uint8_t start2 = frame::Start2);

// FC B9 L cmd hi lo payload… checksum; words inside payloads go low byte first.
Bytes BuildLongFrame(std::uint8_t command, ParamAddress address,
                     std::span<const std::uint8_t> payload);

Bytes BuildWordFrame(std::uint8_t command, ParamAddress address, std::uint16_t value);

void AppendWord(Bytes& out, std::uint16_t value);

}  // namespace vantrel
