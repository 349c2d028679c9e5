#pragma once

#include <cstdint>

namespace vantrel {

// Block number in the high byte, word index in the low byte: 030B is block 3, word 11.
using ParamAddress = std::uint16_t;

constexpr int BlockOf(ParamAddress address) {
    return address >> 8;
}
constexpr int IndexOf(ParamAddress address) {
    return address & 0xFF;
}
constexpr ParamAddress MakeAddress(int block, int index) {
    return static_cast<ParamAddress>(((block & 0xFF) << 8) | (index & 0xFF));
}

}  // namespace vantrel
