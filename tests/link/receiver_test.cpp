/*
 * Feeds bytes through a fake serial port into the Receiver and checks what reaches the parameter
 * image, the link variables, the device texts and the log. The receiver hunts for a start byte,
 * reads the rest of a four-byte header, waits for the whole body, verifies the checksum and then
 * applies the reply by its address. Its phase survives between events, so a frame may arrive in
 * pieces. The link variables also steer it: they say which reply the running step waits for, which
 * name was requested and how many late copies are still to be dropped.
 */
#include "link/receiver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "link/system_addresses.h"
#include "tests/support/fake_serial_port.h"

namespace vantrel {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Values count up from first, so a stored value shows which word of the frame it came from:
// Words(3, 700) gives 700, 701, 702.
Bytes Words(int count, int first = 1) {
    Bytes out;
    for (int k = 0; k < count; ++k) AppendWord(out, static_cast<std::uint16_t>(first + k));
    return out;
}

// Replies from the unit carry the same command byte as writes to it, the A7 seen in the headers
// below.
Bytes Reply(ParamAddress address, const Bytes& payload) {
    return BuildLongFrame(frame::Write, address, payload);
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

class ReceiverTest : public ::testing::Test {
  protected:
    // The receive callback runs the receiver inside Deliver, so a test can check the results as
    // soon as Deliver returns.
    void SetUp() override {
        port.Open("ttyS0");
        port.onReceive = [this](std::size_t count) { rx.ComPortRxChar(count); };
        rx.log = [this](const std::string& line) { logLines.push_back(line); };
        rx.onTextsChanged = [this] { ++textsChanged; };
    }

    // One such line is logged for each long frame whose body is read, however many events it took.
    // Short FE frames add none, which makes this a count of long frames.
    int BufferLines() const {
        int n = 0;
        for (const auto& line : logLines) n += line.starts_with("缓存长度K:C:L=") ? 1 : 0;
        return n;
    }

    ParameterModel model;
    LinkVariables link;
    DeviceTexts texts;
    vantrel::testing::FakeSerialPort port;
    // Declared after the objects it is built from, because members are initialised in declaration
    // order. Tests reset model, link and texts by assigning to them, so the receiver goes on
    // working with the same objects.
    Receiver rx{port, model, link, texts};
    std::vector<std::string> logLines;
    int textsChanged = 0;
};

TEST_F(ReceiverTest, WordFrameInOneEventIsAppliedAndLeavesHunting) {
    // Address 0906 is block 9 (System), word 6. The frame has 9 bytes: a header of 4, the address,
    // one word with its low byte first, and the checksum.
    port.Deliver(Reply(0x0906, {0x05, 0x00}));
    EXPECT_EQ(model.image[System][6], 5);
    EXPECT_EQ(link.replyState, ReplyState::Applied);
    EXPECT_EQ(rx.state().phase, ReceiveState::Hunting);
    EXPECT_EQ(rx.state().need, 0);
    EXPECT_TRUE(rx.state().buffer.empty());
    EXPECT_THAT(logLines, ElementsAre("缓存长度K:C:L=9 9 5"));
    EXPECT_EQ(port.BytesWaiting(), 0u);
}

TEST_F(ReceiverTest, FrameIsAppliedOnceHoweverItIsSplit) {
    const Bytes frame = Reply(MakeAddress(Main, 4), Words(3, 700));
    // Each list holds the sizes of the events before the last one, which brings the remainder. The
    // frame has 13 bytes, so {12} holds back only the checksum and twelve ones deliver it byte by
    // byte.
    const std::vector<std::vector<std::size_t>> splits = {
        {}, {1, 3}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {6}, {4, 8}, {12}};
    for (const auto& split : splits) {
        // The results of the previous split are cleared, or they would satisfy the checks of this
        // one. The receiver itself is not reset: it must be back in Hunting on its own.
        model = ParameterModel{};
        link = LinkVariables{};
        logLines.clear();
        std::size_t at = 0;
        for (std::size_t size : split) {
            port.Deliver(Bytes(frame.begin() + at, frame.begin() + at + size));
            at += size;
            EXPECT_NE(link.replyState, ReplyState::Applied) << "after " << at << " bytes";
        }
        port.Deliver(Bytes(frame.begin() + at, frame.end()));
        EXPECT_EQ(model.image[Main][4], 700) << split.size();
        EXPECT_EQ(model.image[Main][6], 702) << split.size();
        EXPECT_EQ(link.replyState, ReplyState::Applied) << split.size();
        EXPECT_EQ(BufferLines(), 1) << split.size();
        EXPECT_EQ(rx.state().phase, ReceiveState::Hunting) << split.size();
    }
}

TEST_F(ReceiverTest, ReceiveStateFollowsTheThreeEventSplit) {
    const Bytes frame = Reply(0x0906, {0x05, 0x00});
    port.Deliver({0xFC});
    EXPECT_EQ(rx.state().phase, ReceiveState::Header);
    // The start byte is already taken, so 3 of the 4 header bytes are outstanding.
    EXPECT_EQ(rx.state().need, 3);
    EXPECT_EQ(rx.state().have, 0);
    port.Deliver({0xB9, 0x06, 0xA7});
    EXPECT_EQ(rx.state().phase, ReceiveState::Body);
    // The length byte, 6, counts from the command byte to the checksum. The command came with the
    // header, which leaves 5: two address bytes, two of payload and the checksum.
    EXPECT_EQ(rx.state().need, 5);
    EXPECT_THAT(rx.state().buffer, ElementsAre(0xFC, 0xB9, 0x06, 0xA7));
    port.Deliver(Bytes(frame.begin() + 4, frame.end()));
    EXPECT_EQ(model.image[System][6], 5);
    EXPECT_EQ(rx.state().phase, ReceiveState::Hunting);
}

// Hunting discards bytes until it meets a start byte, FC for a long frame or FE for a short one.
TEST_F(ReceiverTest, StrayBytesBeforeTheStartByteAreDropped) {
    port.Deliver(Concat({{0x00, 0x12}, Reply(0x0906, {0x05, 0x00})}));
    EXPECT_EQ(model.image[System][6], 5);
    EXPECT_EQ(link.replyState, ReplyState::Applied);
}

TEST_F(ReceiverTest, ShortFramesAcknowledgeOnlyWithBbOrAa) {
    struct Case {
        std::uint8_t second;
        bool ack;
    };
    // In the last case the second byte is itself a start byte. It is still consumed as part of the
    // short frame, so the phase afterwards is Hunting and not Header.
    const Case cases[] = {{0xBB, true}, {0xAA, true}, {0x12, false}, {0xFC, false}};
    for (const Case& c : cases) {
        link = LinkVariables{};
        port.Deliver({0xFE, c.second});
        EXPECT_EQ(link.unitAnswered, c.ack) << int(c.second);
        EXPECT_EQ(link.ackFlag, c.ack) << int(c.second);
        EXPECT_EQ(link.replyState, c.ack ? ReplyState::Acknowledged : ReplyState::None)
            << int(c.second);
        EXPECT_EQ(rx.state().phase, ReceiveState::Hunting) << int(c.second);
        EXPECT_EQ(port.BytesWaiting(), 0u);
    }
}

TEST_F(ReceiverTest, BadHeaderIsDroppedAndTheFollowingBytesAreHunted) {
    const Bytes headers[] = {
        {0xFC, 0xB9, 0x06, 0x55},  // command byte other than A7 or A0
        {0xFC, 0xB8, 0x06, 0xA7},  // wrong second start byte
        {0xFC, 0xB9, 0x03, 0xA7},  // too short to hold an address and a checksum
    };
    for (const Bytes& header : headers) {
        // Each round writes the same 7, so the old value has to go for the check to mean anything.
        model = ParameterModel{};
        // The good frame follows in the same event. It is found only if no more than the four
        // bytes of the bad header are discarded.
        port.Deliver(Concat({header, Reply(0x0906, {0x07, 0x00})}));
        EXPECT_EQ(model.image[System][6], 7) << Receiver::HexDump(header);
        EXPECT_EQ(rx.state().phase, ReceiveState::Hunting);
    }
}

TEST_F(ReceiverTest, BlockRepliesFillTheImageFromTheirStartIndex) {
    struct Case {
        int block;
        int words;
        int length;
    };
    const Case cases[] = {{MicA, 79, 162}, {Music, 106, 216}};
    for (const Case& c : cases) {
        const Bytes frame = Reply(MakeAddress(c.block, 0), Words(c.words, 1000));
        // The length counts command, address, payload and checksum: 79 words give 1 + 2 + 158 + 1
        // = 162, and 106 words give 216, which still fits the single length byte.
        ASSERT_EQ(frame[2], c.length);
        port.Deliver(frame);
        EXPECT_EQ(model.image[c.block][0], 1000) << c.block;
        EXPECT_EQ(model.image[c.block][c.words - 1], 1000 + c.words - 1) << c.block;
        // The word just past the payload stays untouched, so the checksum is not taken for data.
        EXPECT_EQ(model.image[c.block][c.words], 0) << c.block;
    }
}

TEST_F(ReceiverTest, TwoFramesInOneEventAreBothApplied) {
    // One event may hold several frames, so the receiver has to go on parsing after each of them
    // until the waiting bytes are used up.
    port.Deliver(Concat({{0xFE, 0xBB}, Reply(0x0906, {0x05, 0x00}), Reply(0x0302, Words(2, 40))}));
    EXPECT_TRUE(link.ackFlag);
    EXPECT_EQ(model.image[System][6], 5);
    EXPECT_EQ(model.image[Echo][2], 40);
    EXPECT_EQ(model.image[Echo][3], 41);
    EXPECT_EQ(port.BytesWaiting(), 0u);
    EXPECT_EQ(BufferLines(), 2);
}

TEST_F(ReceiverTest, BodyIsReadOnlyOnceAllOfItHasArrived) {
    const Bytes frame = Reply(MakeAddress(Sub, 0), Words(10));
    // Filling the buffer directly raises no event, which lets the next call pass a count of its
    // own. The frame has 27 bytes, of which 12 are here.
    port.incoming.assign(frame.begin(), frame.begin() + 12);
    // An event that claims more than is waiting must not read what has not come.
    rx.ComPortRxChar(frame.size());
    EXPECT_EQ(rx.state().phase, ReceiveState::Body);
    // Only the 4 header bytes were taken. The other 8 stay in the port until the whole body of 23
    // bytes is there.
    EXPECT_EQ(port.BytesWaiting(), 8u);
    EXPECT_EQ(model.image[Sub][0], 0);
    port.Deliver(Bytes(frame.begin() + 12, frame.end()));
    EXPECT_EQ(model.image[Sub][9], 10);
    EXPECT_EQ(BufferLines(), 1);
}

// Name bytes are character codes less 0x20: 0x30 becomes 'P' (0x50) and 0x5F becomes 0x7F. A
// result above 0x7F, as from 100, is stored as '?'. The name counter starts at 1, so counter 3
// fills slot 2.
TEST_F(ReceiverTest, ModeNameRepliesGoToTheSlotOfTheNameJustRequested) {
    struct Case {
        Bytes payload;
        int nameCounter;
        int slot;  // -1: nothing stored
        std::string name;
    };
    const Case cases[] = {
        {{0x30, 0x41, 0x52, 0x54, 0x59}, 3, 2, "Party"},
        {{0x21, 100, 0x5F}, 1, 0, "A?\x7F"},
        {Bytes(25, 0x21), 15, 14, std::string(20, 'A')},  // longer than a name: cut to 20
        {Bytes(21, 0x21), 2, -1, ""},                     // exactly 21: too long, dropped
        {{0x21}, 0, -1, ""},                              // no name was requested
        {{0x21}, 16, -1, ""},                             // past the last mode
    };
    for (const Case& c : cases) {
        texts = DeviceTexts{};
        textsChanged = 0;
        link.nameCounter = c.nameCounter;
        port.Deliver(Reply(sysaddr::ModeName, c.payload));
        // The whole table is compared, so a name stored in a wrong slot shows up too.
        for (int k = 0; k < ModeCount; ++k) {
            EXPECT_EQ(texts.modeNames[k], k == c.slot ? c.name : "") << c.nameCounter << " " << k;
        }
        EXPECT_EQ(textsChanged, c.slot >= 0 ? 1 : 0) << c.nameCounter;
        // The reply counts as applied even when no name was stored, so whoever waits for it can go
        // on.
        EXPECT_EQ(link.replyState, ReplyState::Applied);
    }
}

TEST_F(ReceiverTest, OnlyTheReplyToTheStepAnswersItAndLateNameCopiesAreDropped) {
    struct Case {
        const char* what;
        int expectedBlock, expectedIndex;
        ParamAddress reply;
        bool answers;
    };
    // An expected index of -1 stands for a reply addressed to the block as a whole. With block and
    // index both -1 no particular reply is awaited, and the one that comes sets the flag.
    const Case cases[] = {
        {"its block", Main, -1, MakeAddress(Main, 0), true},
        {"another block", Main, -1, MakeAddress(Sub, 0), false},
        {"its word", System, 6, 0x0906, true},
        {"another word", System, 6, 0x0905, false},
        {"nothing asked", -1, -1, 0x0906, true},
    };
    for (const Case& c : cases) {
        link.expectedReplyBlock = c.expectedBlock;
        link.expectedReplyIndex = c.expectedIndex;
        link.requestAnswered = false;
        port.Deliver(Reply(c.reply, Words(2)));
        EXPECT_EQ(link.requestAnswered, c.answers) << c.what;
    }

    // The name asked for twice: the second reply is a late copy, not the next name.
    link.expectedReplyBlock = System;
    link.expectedReplyIndex = 0;
    link.requestAnswered = false;
    link.nameCounter = 4;
    // One late copy is owed. The first reply uses it up and neither answers the step nor stores
    // "Pa"; the second finds the count at 0 and fills slot 3, as the name counter is 4.
    link.staleNameReplies = 1;
    port.Deliver(Reply(sysaddr::ModeName, {0x30, 0x41}));
    EXPECT_FALSE(link.requestAnswered);
    EXPECT_EQ(texts.modeNames[3], "");
    EXPECT_EQ(link.staleNameReplies, 0);
    port.Deliver(Reply(sysaddr::ModeName, {0x2C, 0x41}));
    EXPECT_TRUE(link.requestAnswered);
    EXPECT_EQ(texts.modeNames[3], "La");
}

TEST_F(ReceiverTest, LateCopiesOfBlockAndWordRepliesAreNotApplied) {
    // During a transfer: a reply that does not answer the running step is a copy.
    link.expectedReplyBlock = Main;
    port.Deliver(Reply(MakeAddress(Sub, 0), Words(2, 70)));
    EXPECT_NE(model.Image(Sub, 0), 70);
    port.Deliver(Reply(MakeAddress(Main, 0), Words(2, 71)));
    EXPECT_EQ(model.Image(Main, 0), 71);

    // After it: the copies owed are dropped, then replies apply again.
    link.expectedReplyBlock = -1;
    link.staleReplies[{Main, -1}] = 1;
    link.staleReplies[{System, 6}] = 1;
    port.Deliver(Reply(MakeAddress(Main, 0), Words(2, 80)));
    port.Deliver(Reply(0x0906, Words(1, 81)));
    EXPECT_EQ(model.Image(Main, 0), 71);
    EXPECT_NE(model.Image(System, 6), 81);
    // Each count of 1 covered a single reply, so the next one from the same address is applied.
    port.Deliver(Reply(MakeAddress(Main, 0), Words(2, 90)));
    port.Deliver(Reply(0x0906, Words(1, 91)));
    EXPECT_EQ(model.Image(Main, 0), 90);
    EXPECT_EQ(model.Image(System, 6), 91);
}

// Each identification byte becomes two hex digits with leading zeros kept, while each password
// byte is one decimal digit.
TEST_F(ReceiverTest, SystemRepliesFillTheirStores) {
    port.Deliver(Reply(sysaddr::Identification, {0x12, 0x34, 0x56, 0x78}));
    EXPECT_EQ(texts.deviceId, "12345678");
    port.Deliver(Reply(sysaddr::Identification, {0x01, 0xA2, 0x00, 0xFF}));
    EXPECT_EQ(texts.deviceId, "01A200FF");
    // An identification of two bytes is ignored, and the number already held stays.
    port.Deliver(Reply(sysaddr::Identification, {0x01, 0x02}));
    EXPECT_EQ(texts.deviceId, "01A200FF");

    port.Deliver(Reply(sysaddr::SystemPassword, {1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(texts.systemPassword, "123456");
    port.Deliver(Reply(sysaddr::KeyLockPassword, {9, 0, 7}));
    EXPECT_EQ(texts.keyLockPassword, "907");
    // Two identifications and two passwords were stored; the short identification did not notify.
    EXPECT_EQ(textsChanged, 4);

    // The low byte comes first, so 34 12 is stored as 0x1234.
    port.Deliver(Reply(0x0A03, {0x34, 0x12}));
    EXPECT_EQ(model.image[Spare][3], 0x1234);
    // 0901 and 0902 are waited for but carry nothing to keep.
    link.replyState = ReplyState::None;
    port.Deliver(Reply(sysaddr::ModeSave, {0x09, 0x00}));
    EXPECT_EQ(model.image[System][1], 0);
    // The reply state still changes, since the sender waits for this reply although its word is
    // not stored.
    EXPECT_EQ(link.replyState, ReplyState::Applied);
}

TEST_F(ReceiverTest, BadChecksumIsLoggedAndNothingOfTheFrameIsApplied) {
    Bytes frame = Reply(MakeAddress(Main, 0), Words(2, 30));
    const int good = frame.back();
    frame.back() ^= 0x01;
    // A state other than the default is set first, so that the check below proves the bad frame
    // left it alone.
    link.replyState = ReplyState::Acknowledged;
    port.Deliver(frame);
    EXPECT_EQ(model.image[Main][0], 0);
    EXPECT_EQ(link.replyState, ReplyState::Acknowledged);
    EXPECT_EQ(rx.state().phase, ReceiveState::Hunting);
    // The usual buffer line comes first, then three lines about the mismatch: a marker, the
    // computed checksum followed by the received one, and the frame in hex.
    ASSERT_EQ(logLines.size(), 4u);
    EXPECT_EQ(logLines[1], "5********************");
    EXPECT_EQ(logLines[2], "校验数据匹配不一致:" + std::to_string(good) + "得到的验证数据：" +
                               std::to_string(good ^ 0x01));
    EXPECT_EQ(logLines[3], "接收到的错误数据：" + Receiver::HexDump(frame));
}

// The frame is spoiled on purpose, because a checksum error is what makes the receiver dump a
// frame to the log. For the two password addresses the payload bytes are masked, while header,
// address and checksum stay readable.
TEST_F(ReceiverTest, PasswordDigitsNeverReachTheLog) {
    for (ParamAddress address : {sysaddr::SystemPassword, sysaddr::KeyLockPassword}) {
        logLines.clear();
        Bytes frame = Reply(address, {1, 2, 3, 4});
        frame.back() ^= 0xFF;
        port.Deliver(frame);
        ASSERT_EQ(logLines.size(), 4u);
        EXPECT_EQ(logLines[3], "接收到的错误数据：FC B9 08 A7 09 0" +
                                   std::to_string(IndexOf(address)) + " ** ** ** ** " +
                                   Receiver::HexDump(std::span(&frame.back(), 1)));
        EXPECT_THAT(logLines[3], Not(HasSubstr("01 02")));
    }
}

TEST_F(ReceiverTest, NothingOutsideTheImageIsWritten) {
    // Prefilled with -1, a value none of these replies carries, so a write to any word of the
    // image can be noticed.
    const ImageArray before = [] {
        ImageArray a{};
        for (auto& row : a) row.fill(-1);
        return a;
    }();
    const struct {
        ParamAddress address;
        int words;
        int lastStored;  // image index of the last word kept, -1: none
    } cases[] = {
        {MakeAddress(Echo, 100), 20, 112},  // runs past the last word of its block
        {MakeAddress(Echo, 255), 2, -1},
        {MakeAddress(200, 6), 1, -1},  // system word of a block that does not exist
        {MakeAddress(Spare, 47), 1, 47},
    };
    for (const auto& c : cases) {
        model.image = before;
        port.Deliver(Reply(c.address, Words(c.words, 7)));
        const int block = BlockOf(c.address);
        const int first = IndexOf(c.address);
        for (int b = 0; b < BlockCount; ++b) {
            for (int i = 0; i < ImageWordsPerBlock; ++i) {
                // With lastStored at -1 this is false for every index, so the whole image must be
                // unchanged.
                const bool stored = b == block && i >= first && i <= c.lastStored;
                EXPECT_EQ(model.image[b][i], stored ? 7 + i - first : -1)
                    << c.address << " " << b << " " << i;
            }
        }
    }
}

TEST_F(ReceiverTest, FrameThatStopsComingIsDroppedAndTheNextBytesAreHunted) {
    long long now = 0;
    // Time moves only when the test changes now, so the pauses are exact and the test does not
    // sleep.
    rx.clock = [&now] { return now; };
    const Bytes block = Reply(MakeAddress(Main, 0), Words(40));
    struct Case {
        const char* name;
        int pauseMs;
        bool dropped;
    };
    // A pause of 90 ms leaves the partial frame alive and the remainder completes it. After 100 ms
    // it is given up, and what comes next is parsed as new frames.
    for (const Case c : {Case{"slow but steady", 90, false}, Case{"cut", 100, true}}) {
        logLines.clear();
        link = LinkVariables{};
        // The first half, a pause, then an acknowledgement and the whole frame again.
        port.Deliver(Bytes(block.begin(), block.begin() + 30));
        now += c.pauseMs;
        port.Deliver(c.dropped ? Concat({{0xFE, 0xBB}, block})
                               : Bytes(block.begin() + 30, block.end()));
        EXPECT_EQ(rx.state().phase, ReceiveState::Hunting) << c.name;
        EXPECT_EQ(link.replyState, ReplyState::Applied) << c.name;
        // In the cut case the acknowledgement is recognised only if FE BB was parsed as a new
        // short frame; taken as the missing part of the old body, it would set no flag.
        EXPECT_EQ(link.ackFlag, c.dropped) << c.name;
        EXPECT_EQ(model.Image(Main, 39), 40) << c.name;
        const bool logged =
            std::any_of(logLines.begin(), logLines.end(), [](const std::string& line) {
                return line.starts_with("partial frame dropped (stalled)");
            });
        EXPECT_EQ(logged, c.dropped) << c.name;
        // Cleared so that the second case has to write the word again.
        model.SetImage(Main, 39, 0);
        now += 1000;
    }
}

// Each byte takes two digits, with a blank between bytes and none at the end; the log checks above
// rely on this form.
TEST(HexDumpTest, BytesAreUpperCaseHexSeparatedByBlanks) {
    EXPECT_EQ(Receiver::HexDump(Bytes{0xFC, 0xB9, 0x06}), "FC B9 06");
    EXPECT_EQ(Receiver::HexDump(Bytes{0x0A}), "0A");
    EXPECT_EQ(Receiver::HexDump(Bytes{}), "");
}

}  // namespace
}  // namespace vantrel
