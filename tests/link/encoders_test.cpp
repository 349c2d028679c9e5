/*
 * Checks the frames a FrameEncoder puts on a fake serial port, reading them back from
 * port.written. SetUp opens the port before every test, since the encoder sends nothing while it
 * is closed. Tests then fill the model, set failWrites or hook showMessage before calling the
 * encoder. In the indexes used here, byte 2 is the length, bytes 4 and 5 the address, and the
 * payload starts at 6.
 */
#include "link/encoders.h"

#include <gtest/gtest.h>

#include "link/system_addresses.h"
#include "tests/support/fake_serial_port.h"

namespace vantrel {
namespace {

class EncodersTest : public ::testing::Test {
  protected:
    void SetUp() override { port.Open("ttyS0"); }

    ParameterModel model;
    vantrel::testing::FakeSerialPort port;
    FrameEncoder encoder{port, model};
};

TEST_F(EncodersTest, ClosedPortSendsNothingAndReportsNothing) {
    port.Close();
    // With writes set to fail as well, silence shows that the closed port is noticed before a
    // write is tried, even for long frames, which would otherwise throw.
    port.failWrites = true;
    encoder.SendWordFrame(frame::Write, 0x0510, 300);
    encoder.SendLinkCommand(linkcmd::Hello);
    EXPECT_NO_THROW(encoder.SendFrame(frame::Write, 0x0901, Bytes{1, 2}));
    EXPECT_NO_THROW(encoder.SendTransferStep(0, transfer::Upload, 0));
    EXPECT_NO_THROW(encoder.SendTextParam(sysaddr::SystemPassword, "123"));
    EXPECT_TRUE(port.written.empty());
}

TEST_F(EncodersTest, WordFramesSwallowWriteErrorsLongFramesThrow) {
    port.failWrites = true;
    EXPECT_NO_THROW(encoder.SendWordFrame(frame::Write, 0x0510, 300));
    EXPECT_NO_THROW(encoder.SendLinkCommand(linkcmd::KeepAlive));
    // The frame kind decides, not the method: request step 3 goes out as a word frame, while step
    // 27 and an upload are long frames and throw.
    EXPECT_NO_THROW(encoder.SendTransferStep(3, transfer::Request, 0));
    EXPECT_THROW(encoder.SendTransferStep(27, transfer::Request, 0), SerialWriteError);
    EXPECT_THROW(encoder.SendTransferStep(2, transfer::Upload, 0), SerialWriteError);
}

TEST_F(EncodersTest, ModeNameSaveCarriesNumberZeroAndShiftedName) {
    // The zero is appended as a char because inside a literal it would end the string. Both
    // leading bytes go out unchanged; the name's characters drop by 32, so 'P' 0x50 becomes 0x30.
    encoder.SendTextParam(sysaddr::ModeSave, std::string("\x02") + '\0' + "Party");
    ASSERT_EQ(port.written.size(), 1u);
    const Bytes& f = port.written[0];
    // 26 counts command, address, 22 payload bytes and checksum: two leading bytes plus a name
    // zero-filled to 20.
    EXPECT_EQ(f[2], 26);
    const Bytes expected{0x02, 0x00, 0x30, 0x41, 0x52, 0x54, 0x59};
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), f.begin() + 6));
    EXPECT_TRUE(std::all_of(f.begin() + 13, f.end() - 1, [](auto b) { return b == 0; }));
}

TEST_F(EncodersTest, BlockUploadsCarryBothScenesOfMusic) {
    // Each word holds its own index, so a misplaced word shows up.
    for (int i = 0; i < 106; ++i) model.image[Music][i] = i;
    encoder.SendTransferStep(0, transfer::Upload, 0);
    encoder.SendTransferStep(4, transfer::Upload, 0);
    ASSERT_EQ(port.written.size(), 2u);
    // 7 bytes of framing, a 2-byte block number and 106 words of 2 bytes make 221.
    EXPECT_EQ(port.written[0].size(), 221u);
    EXPECT_EQ(port.written[0][2], 218);
    EXPECT_EQ(port.written[0][4], 0x09);
    EXPECT_EQ(port.written[0][5], 0x0F);
    // Low byte of the last word, after the header and block number.
    EXPECT_EQ(port.written[0][6 + 2 + 2 * 105], 105);
    EXPECT_EQ(port.written[1][2], 22);
    EXPECT_EQ(port.written[1][6], 4);
}

TEST_F(EncodersTest, TransferStepsRequestTheirAddresses) {
    struct Case {
        int step;
        int name;
        Bytes expected;
    };
    // Cases sit at the edges of the step ranges, where the address rule changes: step 10 asks for
    // 0x0901 and step 23 for 0x090E.
    const Case cases[] = {
        {0, 0, BuildWordFrame(frame::Request, 0x0910, 0)},
        {8, 0, BuildWordFrame(frame::Request, 0x0910, 8)},
        {9, 14, BuildLongFrame(frame::Request, 0x0900, Bytes{14, 0})},
        {10, 0, BuildLongFrame(frame::Request, 0x0901, {})},
        {23, 0, BuildLongFrame(frame::Request, 0x090E, {})},
        {24, 0, BuildLongFrame(frame::Request, 0x0920, {})},
        {26, 0, BuildLongFrame(frame::Request, 0x0922, {})},
        {27, 0, Bytes{0xFC, 0xB9, 0x04, 0xA0, 0x09, 0x40, 0x5C}},
    };
    for (const Case& c : cases) {
        encoder.SendTransferStep(c.step, transfer::Request, c.name);
        ASSERT_EQ(port.written.size(), 1u) << c.step;
        EXPECT_EQ(port.written[0], c.expected) << c.step;
        // Empties the list so the next case again finds its frame at index 0.
        port.TakeWritten();
    }
}

TEST_F(EncodersTest, UploadStepPastTheBlocksShowsErrorAndSendsNothing) {
    std::string shown;
    encoder.showMessage = [&](const std::string& text) { shown = text; };
    encoder.SendTransferStep(9, transfer::Upload, 0);
    EXPECT_EQ(shown, "Error");
    EXPECT_TRUE(port.written.empty());
}

TEST_F(EncodersTest, DigitTextsGoOneBytePerDigitAndRejectOtherCharacters) {
    encoder.SendTextParam(sysaddr::KeyLockPassword, "907");
    ASSERT_EQ(port.written.size(), 1u);
    EXPECT_EQ(port.written[0], BuildLongFrame(frame::Write, 0x0905, Bytes{9, 0, 7}));
    EXPECT_THROW(encoder.SendTextParam(sysaddr::SystemPassword, "12a4"), DigitTextError);
    // Still one frame: the bad character is found before anything is written.
    EXPECT_EQ(port.written.size(), 1u);
}

}  // namespace
}  // namespace vantrel
