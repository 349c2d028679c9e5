#include "sim/starting_values.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include <set>

#include "eq/eq_defaults.h"
#include "params/parameter_model.h"

namespace vantrel {
namespace {

TEST(StartingValuesTest, EveryWordOfEveryModeIsInsideItsControlsRange) {
    const UnitState state = StartingUnitState();
    for (int mode = 0; mode < ModeCount; ++mode)
        for (int block = 0; block < AudioBlockCount; ++block)
            for (int i = 0; i < UploadWordCount(block); ++i)
                ASSERT_LE(state.modes[mode].blocks[block][i], UnitWordMax(block, i))
                    << "mode " << mode << " block " << block << " word " << i;
}

TEST(StartingValuesTest, RangesFollowTheBlockLayouts) {
    EXPECT_EQ(UnitWordMax(Music, 4), 2);             // band 0 type
    EXPECT_EQ(UnitWordMax(Music, 4 + 52 + 1), 361);  // band 0 frequency, Disco
    EXPECT_EQ(UnitWordMax(MicB, 78), 28);            // band 14 shelf Q
    EXPECT_EQ(UnitWordMax(Main, 25), 500);           // right delay
    EXPECT_EQ(UnitWordMax(Main, 1), 100);            // music level, Disco
    EXPECT_EQ(UnitWordMax(Sub, 0), 200);
    EXPECT_EQ(UnitWordMax(Sub, 9), 4);     // high-pass type, Disco
    EXPECT_EQ(UnitWordMax(Sur, 17), 143);  // high-pass frequency, Disco
    EXPECT_EQ(UnitWordMax(Sur, 18), 15);   // attack, shared
    EXPECT_EQ(UnitWordMax(Echo, 5), 194);
    EXPECT_EQ(UnitWordMax(Reverb, 4), 80);
}

// A mode call or a download must show on the window: no band of any mode, in either music
// scene, may hold the frequency or the gain that the editor's EQ reset writes.
TEST(StartingValuesTest, BandsDifferFromTheEditorsResetDefaults) {
    const UnitState state = StartingUnitState();
    for (int mode = 0; mode < ModeCount; ++mode)
        for (int block = 0; block < AudioBlockCount; ++block) {
            const int bands = EqBandCount(block);
            for (int scene : {0, 1}) {
                if (scene == 1 && block != Music) continue;  // the one block with two EQ scenes
                const bool disco = scene == 1;
                for (int band = 0; band < bands; ++band)
                    for (int slot : {SlotFrequency, SlotGain}) {
                        const int word = MirrorToImageIndex(
                            block, EqWordIndex(EqBandStart(block), band, slot), scene);
                        EXPECT_NE(state.modes[mode].blocks[block][word],
                                  DefaultBandWord(slot, band, bands, disco))
                            << "mode " << mode << " block " << block << " scene " << scene
                            << " band " << band << " slot " << slot;
                    }
            }
        }
}

TEST(StartingValuesTest, ScenesHoldDifferentSettings) {
    const UnitState state = StartingUnitState();
    int musicDiffers = 0;
    for (int i = 2; i < ParamCount(Music); ++i)
        musicDiffers += state.blocks[Music][i] != state.blocks[Music][i + 52];
    EXPECT_GT(musicDiffers, 10);
    EXPECT_NE(state.blocks[Main][0], state.blocks[Main][1]);
    EXPECT_NE(state.blocks[Sur][16], state.blocks[Sur][17]);
}

TEST(StartingValuesTest, ModesDifferAndCarryShortDistinctNames) {
    const UnitState state = StartingUnitState();
    std::set<std::string> names;
    for (int a = 0; a < ModeCount; ++a) {
        EXPECT_FALSE(state.modes[a].name.empty());
        EXPECT_LE(state.modes[a].name.size(), static_cast<std::size_t>(ModeNameLength));
        names.insert(state.modes[a].name);
        for (int b = a + 1; b < ModeCount; ++b)
            EXPECT_NE(state.modes[a].blocks, state.modes[b].blocks) << a << " vs " << b;
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(ModeCount));
}

TEST(StartingValuesTest, UnitStartsInModeZeroWithOrderedVolumes) {
    const UnitState state = StartingUnitState();
    EXPECT_EQ(state.blocks, state.modes[0].blocks);
    EXPECT_EQ(state.CurrentMode(), 0);
    EXPECT_EQ(state.Scene(), 0);
    // start, limit, normal: music 6/7/32, MIC 8/9/33, effect 10/11/34; all 0..84
    for (auto [start, limit, normal] : {std::array{6, 7, 32}, {8, 9, 33}, {10, 11, 34}}) {
        EXPECT_LE(state.system[limit], 84);
        EXPECT_LE(state.system[start], state.system[limit]);
        EXPECT_LE(state.system[normal], state.system[limit]);
    }
    EXPECT_EQ(state.systemPassword.size(), 6u);
    EXPECT_EQ(state.keyLockPassword.size(), 4u);
}

TEST(StartingValuesTest, PasswordsComeFromTheSettingsWhenWellFormed) {
    const struct {
        const char* system;
        const char* keyLock;
        std::string wantSystem, wantKeyLock;
    } cases[] = {
        {nullptr, nullptr, "888888", "1688"},
        {"135790", "2468", "135790", "2468"},
        {"12345", "12a4", "888888", "1688"},  // not six and four digits: the defaults
    };
    for (const auto& c : cases) {
        for (auto [name, value] : {std::pair{"VANTREL_SIM_SYSTEM_PASSWORD", c.system},
                                   std::pair{"VANTREL_SIM_KEY_LOCK_PASSWORD", c.keyLock}}) {
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
        const UnitState state = StartingUnitState();
        EXPECT_EQ(state.systemPassword, c.wantSystem);
        EXPECT_EQ(state.keyLockPassword, c.wantKeyLock);
    }
    unsetenv("VANTREL_SIM_SYSTEM_PASSWORD");
    unsetenv("VANTREL_SIM_KEY_LOCK_PASSWORD");
}

}  // namespace
}  // namespace vantrel
