/*
 * Pins the frame builders and the checksum to literal bytes, so a change to the line format fails
 * here.
 */
#include "link/frame.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(FrameTest, WordFramesMatchTheLineBytes) {
    struct Case {
        std::uint8_t command;
        ParamAddress address;
        std::uint16_t value;
        Bytes expected;
    };
    // The address goes high byte first, the value low byte first: 300 is 0x012C, sent as 2C 01.
    // The second row's checksum sums FC, A7, 05, 10, 2C and 01 to 0x1E5, and E5 xor B9 gives 5C.
    const Case cases[] = {
        {frame::Request, 0x0910, 0, {0xFC, 0xB9, 0x06, 0xA0, 0x09, 0x10, 0x00, 0x00, 0x0C}},
        {frame::Write, 0x0510, 300, {0xFC, 0xB9, 0x06, 0xA7, 0x05, 0x10, 0x2C, 0x01, 0x5C}},
        {frame::Write, 0x0930, 0x11, {0xFC, 0xB9, 0x06, 0xA7, 0x09, 0x30, 0x11, 0x00, 0x54}},
        {frame::Write, 0x0930, 0x66, {0xFC, 0xB9, 0x06, 0xA7, 0x09, 0x30, 0x66, 0x00, 0xFB}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildWordFrame(c.command, c.address, c.value), c.expected);
}

TEST(FrameTest, EmptyPayloadGivesSevenBytes) {
    EXPECT_EQ(BuildLongFrame(frame::Request, 0x0940, {}),
              (Bytes{0xFC, 0xB9, 0x04, 0xA0, 0x09, 0x40, 0x5C}));
}

TEST(FrameTest, ChecksumSumIsTakenModulo256BeforeTheXor) {
    const Bytes payload{0xFF, 0xFF, 0xFF};
    const unsigned sum = 0xFC + 0xA7 + 0x01 + 0x02 + 3 * 0xFF;
    // Guards the premise: 1187 exceeds a byte, leaving 163 after the modulo.
    EXPECT_GT(sum, 255u);
    EXPECT_EQ(FrameChecksum(frame::Write, 0x0102, payload), (sum % 256) ^ 0xB9);
}

}  // namespace
}  // namespace vantrel
