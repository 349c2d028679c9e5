#include "params/parameter_model.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(MirrorToImageIndexTest, SceneDoubledWordsMoveOnlyInScene1) {
    struct Case {
        int block, index, scene, expected;
    };
    const Case cases[] = {
        {Music, 1, 1, 1},    {Music, 2, 1, 54}, {Music, 53, 1, 105}, {Music, 2, 0, 2},
        {Main, 19, 1, 20},   {Main, 20, 1, 20}, {Main, 0, 0, 0},     {Sub, 18, 1, 19},
        {Center, 19, 1, 20}, {Sur, 17, 1, 18},  {Sur, 18, 1, 18},    {MicA, 5, 1, 5},
        {Echo, 7, 1, 7},     {System, 6, 1, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MirrorToImageIndex(c.block, c.index, c.scene), c.expected)
            << "block " << c.block << " index " << c.index << " scene " << c.scene;
}

TEST(EqSlotOfAddressTest, BandsAndPassFilters) {
    struct Case {
        ParamAddress address;
        int expected;
    };
    const Case cases[] = {
        {0x0004, 0x0000},   {0x0009, 0x0100}, {0x0026, 0x0604},   {0x0003, NoEqSlot},
        {0x0100, 0x0F00},   {0x0200, 0x0F00}, {0x0304, 0x0300},   {0x0305, 0x0400},
        {0x0610, 0x0400},   {0x0608, 0x0300}, {0x060C, 0x0300},   {0x0512, NoEqSlot},
        {0x0510, 0x0500},   {0x0710, 0x0500}, {0x0810, 0x0500},   {0x014F, NoEqSlot},
        {0x014E, 0x0E04},   {0x0403, 0xFF00}, {0x0906, NoEqSlot}, {0x0A00, NoEqSlot},
        {0xFFFF, NoEqSlot}, {0x0522, 0x0004},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EqSlotOfAddress(c.address), c.expected) << std::hex << c.address;
}

TEST(EqChannelOfAddressTest, OutputBlocksMapToTabOrder) {
    const int expected[] = {0, 1, 1, 2, 2, 3, 5, 4, 6, 0, 0};
    for (int block = 0; block < BlockCount; ++block)
        EXPECT_EQ(EqChannelOfAddress(MakeAddress(block, 5)), expected[block]) << block;
}

TEST(ParameterModelTest, StoreWithMicGroupBWritesBothMirrorsAndOnlyImageB) {
    ParameterModel model;
    model.micGroup = 1;
    model.image[MicA][5] = 77;
    model.StoreParameter(0x0105, 42);
    EXPECT_EQ(model.mirror[MicA][5], 42);
    EXPECT_EQ(model.mirror[MicB][5], 42);
    EXPECT_EQ(model.image[MicB][5], 42);
    EXPECT_EQ(model.image[MicA][5], 77);
}

TEST(ParameterModelTest, StoreInDiscoSceneWritesTheSceneCopy) {
    ParameterModel model;
    model.currentScene = 1;
    model.StoreParameter(0x0500, 60);
    model.StoreParameter(0x0006, 100);
    EXPECT_EQ(model.image[Main][1], 60);
    EXPECT_EQ(model.image[Main][0], 0);
    EXPECT_EQ(model.image[Music][58], 100);
    EXPECT_EQ(model.image[Music][6], 0);
}

TEST(ParameterModelTest, RebuildForScene1ReadsPartnersAndSharedWords) {
    ParameterModel model;
    model.image[Main][0] = 10;
    model.image[Main][1] = 11;
    model.image[Main][20] = 20;
    model.image[Music][1] = 1;
    model.image[Music][54] = 3;
    model.RebuildMirror(1);
    EXPECT_EQ(model.mirror[Main][0], 11);
    EXPECT_EQ(model.mirror[Main][20], 20);
    EXPECT_EQ(model.mirror[Music][1], 1);
    EXPECT_EQ(model.mirror[Music][2], 3);
}

TEST(ParameterModelTest, RebuildWithMicGroupBShowsBlock2InBlock1) {
    ParameterModel model;
    model.micGroup = 1;
    model.image[MicA][7] = 1;
    model.image[MicB][7] = 2;
    model.RebuildMirror(0);
    EXPECT_EQ(model.mirror[MicA][7], 2);
    EXPECT_EQ(model.mirror[MicB][7], 2);
}

TEST(ParameterModelTest, RebuildLeavesWordsPastParamCountAtZero) {
    ParameterModel model;
    model.image[Reverb].fill(9);
    model.RebuildMirror(0);
    EXPECT_EQ(model.mirror[Reverb][7], 9);
    EXPECT_EQ(model.mirror[Reverb][8], 0);
}

TEST(ParameterModelTest, EffectiveQFollowsTheBandType) {
    ParameterModel model;
    const ParamAddress peakQ = 0x0007;  // Music band 0, slot 3
    const ParamAddress shelfQ = 0x0008;
    for (int type : {1, 2}) {
        model.mirror[Music][4] = type;
        EXPECT_EQ(model.EffectiveQAddress(peakQ), shelfQ) << type;
        EXPECT_EQ(model.EffectiveQAddress(shelfQ), shelfQ) << type;
    }
    model.mirror[Music][4] = 0;
    EXPECT_EQ(model.EffectiveQAddress(shelfQ), peakQ);
    for (ParamAddress other : {0x0004, 0x0005, 0x0006, 0x0003})
        EXPECT_EQ(model.EffectiveQAddress(other), other);
}

TEST(ParameterModelTest, NoAddressWritesOutsideTheArrays) {
    ParameterModel model;
    model.micGroup = 1;
    model.currentScene = 1;
    // Blocks past the spare block name nothing: no word anywhere changes.
    for (int address = BlockCount * 256; address <= 0xFFFF; ++address) {
        model.StoreParameter(static_cast<ParamAddress>(address), 1234);
        EXPECT_EQ(model.EffectiveQAddress(static_cast<ParamAddress>(address)), address);
    }
    EXPECT_EQ(model.mirror, MirrorArray{});
    EXPECT_EQ(model.image, ImageArray{});
    // Indexes past the mirror's 86 words leave the mirror alone; the image keeps its bounds.
    for (int block = 0; block < BlockCount; ++block)
        for (int index = MirrorWordsPerBlock; index < 256; ++index)
            model.StoreParameter(MakeAddress(block, index), 7);
    EXPECT_EQ(model.mirror, MirrorArray{});
    EXPECT_EQ(model.Mirror(0x00FF), 0);
    EXPECT_EQ(model.Image(11, 0), 0);
    EXPECT_EQ(model.Image(0, 113), 0);
}

TEST(BlockTableTest, EqWordsOfEveryBlock) {
    const ParamAddress commands[] = {0x0002, 0x0102, 0x0202, 0x030B, 0x0408,
                                     0x051C, 0x061A, 0x071A, 0x081A};
    for (int block = 0; block < AudioBlockCount; ++block) {
        EXPECT_EQ(EqBandCommandAddress(block), commands[block]) << block;
        if (block != Reverb) {
            EXPECT_EQ(EqPassAddress(block), EqBandCommandAddress(block) + 1);
        }
    }
    EXPECT_EQ(UploadWordCount(Music), 106);
    EXPECT_EQ(UploadWordCount(Reverb), 8);
    EXPECT_EQ(EqWordIndex(28, 4, 4), 52);
}

}  // namespace
}  // namespace vantrel
