#include "sim/unit_model.h"

#include <gtest/gtest.h>

#include "link/encoders.h"
#include "link/frame.h"
#include "link/system_addresses.h"
#include "params/parameter_model.h"
#include "sim/unit_line.h"

namespace vantrel {
namespace {

const Bytes Ack{frame::ShortStart, frame::AckBB};

// The unit with its out-of-box state, spoken to in line bytes.
class UnitModelTest : public ::testing::Test {
  protected:
    Bytes Send(const Bytes& frameBytes) { return line.Feed(frameBytes); }
    Bytes Word(std::uint8_t command, ParamAddress address, std::uint16_t value) {
        return Send(BuildWordFrame(command, address, value));
    }
    Bytes Long(std::uint8_t command, ParamAddress address, const Bytes& payload) {
        return Send(BuildLongFrame(command, address, payload));
    }
    Bytes BlockReply(int block) const {
        Bytes words;
        for (int i = 0; i < UploadWordCount(block); ++i)
            AppendWord(words, unit.state.blocks[block][i]);
        return BuildLongFrame(UnitReplyCommand, MakeAddress(block, 0), words);
    }

    UnitModel unit;
    UnitLine line{unit, SimFaults{}};
};

Bytes BandPayload(int band, std::array<std::uint16_t, 5> words) {
    Bytes payload;
    AppendWord(payload, static_cast<std::uint16_t>(band));
    for (std::uint16_t w : words) AppendWord(payload, w);
    return payload;
}

TEST_F(UnitModelTest, LinkCommandsAreAcknowledged) {
    for (std::uint8_t code : {linkcmd::Hello, linkcmd::KeepAlive, linkcmd::Goodbye})
        EXPECT_EQ(Word(frame::Write, sysaddr::LinkControl, code), Ack) << int(code);
}

TEST_F(UnitModelTest, RequestsGetOneLongFrameAtTheirAddress) {
    const UnitState& s = unit.state;
    auto word = [](ParamAddress a, UnitWord v) { return BuildWordFrame(UnitReplyCommand, a, v); };
    struct Case {
        const char* what;
        Bytes request;
        Bytes reply;
    };
    const Case cases[] = {
        {"mode 2 name", BuildLongFrame(frame::Request, sysaddr::ModeName, Bytes{2, 0}),
         BuildLongFrame(
             UnitReplyCommand, 0x0900,
             Bytes{'C' - 32, 'o' - 32, 'n' - 32, 'c' - 32, 'e' - 32, 'r' - 32, 't' - 32})},
        {"0901", BuildLongFrame(frame::Request, 0x0901, {}), word(0x0901, s.system[1])},
        {"current mode", BuildLongFrame(frame::Request, 0x0902, {}), word(0x0902, 0)},
        {"music input gain", BuildLongFrame(frame::Request, 0x0903, {}), word(0x0903, 1)},
        {"system password", BuildLongFrame(frame::Request, 0x0904, {}),
         BuildLongFrame(UnitReplyCommand, 0x0904, Bytes{8, 8, 8, 8, 8, 8})},
        {"key-lock password", BuildLongFrame(frame::Request, 0x0905, {}),
         BuildLongFrame(UnitReplyCommand, 0x0905, Bytes{1, 6, 8, 8})},
        {"user level", BuildLongFrame(frame::Request, 0x090C, {}), word(0x090C, 1)},
        {"090E", BuildLongFrame(frame::Request, 0x090E, {}), word(0x090E, s.system[14])},
        {"MIC normal volume", BuildLongFrame(frame::Request, 0x0921, {}), word(0x0921, 58)},
        {"0922", BuildLongFrame(frame::Request, 0x0922, {}), word(0x0922, 50)},
        {"identification", BuildLongFrame(frame::Request, sysaddr::Identification, {}),
         BuildLongFrame(UnitReplyCommand, 0x0940, Bytes{0x56, 0x45, 0x01, 0x17})},
    };
    for (const Case& c : cases) EXPECT_EQ(Send(c.request), c.reply) << c.what;
}

TEST_F(UnitModelTest, BlockRequestCarriesTheBlockInTransferOrder) {
    const int expectedWords[AudioBlockCount] = {106, 79, 79, 28, 8, 55, 43, 53, 53};
    for (int block = 0; block < AudioBlockCount; ++block) {
        const Bytes reply = Word(frame::Request, sysaddr::BlockRequest, block);
        ASSERT_EQ(reply, BlockReply(block)) << block;
        EXPECT_EQ(reply.size(), 7u + 2 * expectedWords[block]) << block;
        EXPECT_EQ(reply[4], block);
        EXPECT_EQ(reply[5], 0);
    }
}

TEST_F(UnitModelTest, MusicBlockReplyHoldsBothScenes) {
    unit.state.blocks[Music][5] = 11;
    unit.state.blocks[Music][57] = 22;
    const Bytes reply = Word(frame::Request, sysaddr::BlockRequest, Music);
    EXPECT_EQ(reply[2], 216);  // 106 words + 4
    EXPECT_EQ(reply[6 + 2 * 5], 11);
    EXPECT_EQ(reply[6 + 2 * 57], 22);
}

TEST_F(UnitModelTest, WordWritesLandWhereTheUnitsSceneKeepsThem) {
    struct Case {
        int scene;
        ParamAddress address;
        int block;
        int imageIndex;
    };
    const Case cases[] = {
        {0, 0x0005, Music, 5},   {1, 0x0005, Music, 57}, {1, 0x0035, Music, 105},
        {1, 0x0000, Music, 0},   {0, 0x0500, Main, 0},   {1, 0x0500, Main, 1},
        {1, 0x0512, Main, 19},   {1, 0x0514, Main, 20},  {1, 0x0610, Sub, 17},
        {1, 0x0710, Center, 17}, {1, 0x0810, Sur, 17},   {1, 0x0812, Sur, 18},
        {1, 0x0301, Echo, 1},    {1, 0x0107, MicA, 7},   {1, 0x0207, MicB, 7},
    };
    std::uint16_t value = 300;
    for (const Case& c : cases) {
        ASSERT_EQ(Word(frame::Write, 0x0001, c.scene), Ack);
        const UnitState before = unit.state;
        ++value;
        EXPECT_EQ(Word(frame::Write, c.address, value), Ack);
        UnitState expected = before;
        expected.blocks[c.block][c.imageIndex] = value;
        EXPECT_EQ(unit.state, expected) << std::hex << c.address << " scene " << c.scene;
    }
}

TEST_F(UnitModelTest, WritingMusicWordOneSwitchesTheScene) {
    EXPECT_EQ(unit.state.Scene(), 0);
    Word(frame::Write, 0x0001, 1);
    EXPECT_EQ(unit.state.Scene(), 1);
    EXPECT_EQ(unit.state.blocks[Music][1], 1);
    Word(frame::Write, 0x0001, 0);
    EXPECT_EQ(unit.state.Scene(), 0);
}

TEST_F(UnitModelTest, BandWriteStoresTheFiveWordsOfThatBand) {
    struct Case {
        int scene;
        int block;
        int band;
        int firstImageWord;
    };
    const Case cases[] = {
        {0, Music, 3, 4 + 15}, {1, Music, 3, 4 + 15 + 52}, {1, MicA, 14, 4 + 70},
        {0, MicB, 0, 4},       {1, Echo, 2, 13 + 10},      {1, Main, 4, 30 + 20},
        {1, Sub, 2, 28 + 10},  {0, Center, 1, 28 + 5},     {1, Sur, 4, 28 + 20},
    };
    for (const Case& c : cases) {
        Word(frame::Write, 0x0001, c.scene);
        const UnitState before = unit.state;
        const std::array<std::uint16_t, 5> band{2, 301, 17, 90, 27};
        EXPECT_EQ(Long(frame::Write, EqBandCommandAddress(c.block), BandPayload(c.band, band)),
                  Ack);
        UnitState expected = before;
        for (int s = 0; s < 5; ++s) expected.blocks[c.block][c.firstImageWord + s] = band[s];
        EXPECT_EQ(unit.state, expected) << "block " << c.block << " band " << c.band;
    }
}

TEST_F(UnitModelTest, FramesOfUnknownLayoutGetNoAnswerAndChangeNothing) {
    Bytes badChecksum = BuildWordFrame(frame::Write, 0x0500, 7);
    badChecksum.back() ^= 0x01;
    struct Case {
        const char* what;
        Bytes frame;
    };
    const Case cases[] = {
        {"bad checksum", badChecksum},
        {"block 9 request", BuildWordFrame(frame::Request, sysaddr::BlockRequest, 9)},
        {"name of mode 16", BuildLongFrame(frame::Request, sysaddr::ModeName, Bytes{15, 0})},
        {"password with a non-digit", BuildLongFrame(frame::Write, 0x0904, Bytes{1, 2, 10})},
        {"three-byte word write", BuildLongFrame(frame::Write, 0x0500, Bytes{1, 2, 3})},
        {"upload of block 9",
         BuildLongFrame(frame::Write, sysaddr::BlockUpload, Bytes{9, 0, 1, 0})},
        {"nine words for the reverb's eight", BuildLongFrame(frame::Write, sysaddr::BlockUpload,
                                                             [] {
                                                                 Bytes p(2 + 2 * 9, 0);
                                                                 p[0] = Reverb;
                                                                 return p;
                                                             }())},
        {"unknown request", BuildLongFrame(frame::Request, 0x0911, {})},
        {"request to a parameter", BuildLongFrame(frame::Request, 0x0500, {})},
    };
    for (const Case& c : cases) {
        const UnitState before = unit.state;
        EXPECT_TRUE(Send(c.frame).empty()) << c.what;
        EXPECT_EQ(unit.state, before) << c.what;
    }
}

TEST_F(UnitModelTest, WritesToWhatDoesNotExistAreAcknowledgedAndStoreNothing) {
    struct Case {
        const char* what;
        Bytes frame;
    };
    const Case cases[] = {
        {"unknown link command", BuildWordFrame(frame::Write, sysaddr::LinkControl, 0x12)},
        {"call mode 16", BuildWordFrame(frame::Write, sysaddr::ModeCall, 15)},
        {"word past the block", BuildWordFrame(frame::Write, MakeAddress(Main, 55), 1)},
        {"system word past the end", BuildWordFrame(frame::Write, 0x0930 + 1, 1)},
        {"reverb band", BuildLongFrame(frame::Write, 0x0408, BandPayload(0, {}))},
        {"music band 7", BuildLongFrame(frame::Write, 0x0002, BandPayload(7, {}))},
        {"spare block", BuildWordFrame(frame::Write, 0x0A00, 1)},
    };
    for (const Case& c : cases) {
        const UnitState before = unit.state;
        EXPECT_EQ(Send(c.frame), Ack) << c.what;
        EXPECT_EQ(unit.state, before) << c.what;
    }
}

TEST_F(UnitModelTest, ModeCallLoadsTheStoredMode) {
    EXPECT_EQ(Word(frame::Write, sysaddr::ModeCall, 7), Ack);
    EXPECT_EQ(unit.state.blocks, unit.state.modes[7].blocks);
    EXPECT_EQ(unit.state.CurrentMode(), 7);
    EXPECT_EQ(unit.state.Scene(), 1);  // the Disco mode comes up in Disco
    EXPECT_EQ(Word(frame::Request, sysaddr::BlockRequest, Main), BlockReply(Main));
    EXPECT_EQ(Long(frame::Request, sysaddr::ModeCall, {}),
              BuildWordFrame(UnitReplyCommand, sysaddr::ModeCall, 7));
}

TEST_F(UnitModelTest, ModeSaveStoresThePresentSettingUnderTheName) {
    Word(frame::Write, 0x0500, 99);
    const UnitBlocks saved = unit.state.blocks;
    const std::string text = std::string{char(3), char(0)} + "My Room";
    EXPECT_EQ(Long(frame::Write, sysaddr::ModeSave, ModeNamePayload(text)), Ack);
    EXPECT_EQ(unit.state.modes[3].name, "My Room");
    EXPECT_EQ(unit.state.modes[3].blocks, saved);

    Word(frame::Write, sysaddr::ModeCall, 5);
    EXPECT_NE(unit.state.blocks[Main][0], 99);
    Word(frame::Write, sysaddr::ModeCall, 3);
    EXPECT_EQ(unit.state.blocks[Main][0], 99);
    const Bytes name{'M' - 32, 'y' - 32, 0, 'R' - 32, 'o' - 32, 'o' - 32, 'm' - 32};
    EXPECT_EQ(Long(frame::Request, sysaddr::ModeName, Bytes{3, 0}),
              BuildLongFrame(UnitReplyCommand, sysaddr::ModeName, name));
}

TEST_F(UnitModelTest, NewPasswordsAreKeptAndReported) {
    EXPECT_EQ(Long(frame::Write, sysaddr::SystemPassword, DigitTextPayload("654321")), Ack);
    EXPECT_EQ(Long(frame::Write, sysaddr::KeyLockPassword, DigitTextPayload("0042")), Ack);
    EXPECT_EQ(unit.state.systemPassword, "654321");
    EXPECT_EQ(unit.state.keyLockPassword, "0042");
    EXPECT_EQ(Long(frame::Request, sysaddr::SystemPassword, {}),
              BuildLongFrame(UnitReplyCommand, 0x0904, Bytes{6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(Long(frame::Request, sysaddr::KeyLockPassword, {}),
              BuildLongFrame(UnitReplyCommand, 0x0905, Bytes{0, 0, 4, 2}));
}

TEST_F(UnitModelTest, UploadedBlockComesBackOnRequest) {
    ParameterModel editor;
    for (int i = 0; i < MusicImageWords; ++i) editor.SetImage(Music, i, (i * 37) % 181);
    for (int i = 0; i < ParamCount(Reverb); ++i) editor.SetImage(Reverb, i, i + 3);
    for (int block : {Music, Reverb}) {
        EXPECT_EQ(Long(frame::Write, sysaddr::BlockUpload, BlockUploadPayload(editor, block)), Ack);
        for (int i = 0; i < UploadWordCount(block); ++i)
            ASSERT_EQ(unit.state.blocks[block][i], editor.Image(block, i)) << block << ":" << i;
    }
    EXPECT_EQ(unit.state.Scene(), editor.Image(Music, 1) == 0 ? 0 : 1);
}

TEST_F(UnitModelTest, SystemWordWritesAreStoredAndReadBack) {
    for (ParamAddress address : {0x0906, 0x090D, 0x0920, 0x0922}) {
        EXPECT_EQ(Word(frame::Write, address, 33), Ack);
        EXPECT_EQ(Long(frame::Request, address, {}), BuildWordFrame(UnitReplyCommand, address, 33));
    }
}

}  // namespace
}  // namespace vantrel
