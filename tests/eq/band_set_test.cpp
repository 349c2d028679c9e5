/*
 * Checks how LoadBandSet turns a group's parameter words into graph entries: kind, frequency, gain
 * and Q. Tests write words into the model's mirror, load a group and read the set. The set is a
 * copy of that moment, so a changed word shows only after another load.
 */
#include "eq/band_set.h"

#include <gtest/gtest.h>

#include "params/block_table.h"
#include "params/parameter_model.h"
#include "params/value_tables.h"

namespace vantrel {
namespace {

class BandSetTest : public ::testing::Test {
  protected:
    void word(int block, int index, int v) { model.SetMirror(MakeAddress(block, index), v); }
    // Takes the group first, while LoadBandSet takes the band first; without a band the whole
    // group is loaded.
    int load(int group, int band = WholeGroup) { return LoadBandSet(set, model, band, group); }

    ParameterModel model;
    EqBandSet set{};
};

TEST_F(BandSetTest, EachGroupGivesItsBandsAndPassFilters) {
    const struct {
        int group;
        int code;
    } cases[] = {{Music, 6},  {MicA, 114}, {MicB, 14},    {Echo, 202}, {Reverb, -1},
                 {Main, 104}, {Sub, 202},  {Center, 104}, {Sur, 104},  {System, -1}};
    // The same set is reused for each group, and no words are written, so the codes are those of a
    // new model.
    for (const auto& c : cases) EXPECT_EQ(load(c.group), c.code) << c.group;
}

TEST_F(BandSetTest, BandWordsBecomeFrequencyGainAndTheQOfTheirType) {
    const int t = EqWordIndex(EqBandStart(Main), 1, SlotType);
    word(Main, t, 1);  // low shelf: its Q is the shelf slope
    word(Main, t + SlotFrequency, FrequencyIndex1kHz);
    // Gain steps are 0.2 dB from -24 dB: 145 / 5 - 24 = 5 dB.
    word(Main, t + SlotGain, 145);
    // The two Q words differ, so a load that took the peak Q for a shelf would fail the check for
    // 1.0.
    word(Main, t + SlotPeakQ, 30);
    word(Main, t + SlotShelfQ, QIndexOne);
    load(Main);
    const EqBandEntry& e = set[1];
    EXPECT_EQ(e.kind, 1);
    EXPECT_FLOAT_EQ(e.frequency, 1000.0f);
    EXPECT_FLOAT_EQ(e.gain, 5.0f);
    EXPECT_FLOAT_EQ(e.q, 1.0f);
    EXPECT_EQ(e.gainWord, MakeAddress(Main, t + SlotGain));
}

TEST_F(BandSetTest, PassFiltersFollowTheirWords) {
    // MIC high-pass: word 0 counts from 1; 0 is off, drawn at 19 Hz.
    load(MicA);
    EXPECT_EQ(set[15].kind, 100);
    EXPECT_FLOAT_EQ(set[15].frequency, HighPassOffFrequency);
    word(MicA, 0, FrequencyIndex1kHz + 1);
    load(MicA);
    EXPECT_EQ(set[15].kind, 102);
    EXPECT_FLOAT_EQ(set[15].frequency, 1000.0f);

    // Effect low-pass: from 500 Hz; its top step is off at 20600 Hz.
    load(Echo);
    EXPECT_EQ(set[4].kind, 202);
    EXPECT_FLOAT_EQ(set[4].frequency, 500.0f);
    word(Echo, 5, 194);
    load(Echo);
    EXPECT_EQ(set[4].kind, 200);
    EXPECT_FLOAT_EQ(set[4].frequency, 20600.0f);

    // Main: word 18 makes the high-pass 24 dB.
    word(Main, 16, 10);
    // The slope changes the entry's kind, not its place: the high-pass stays at entry 5, after the
    // bands.
    word(Main, 18, 1);
    load(Main);
    EXPECT_EQ(set[5].kind, 105);

    // SUB: the lists' items pick the filters; both take their Q.
    word(Sub, 8, 2);
    word(Sub, 10, 10);
    word(Sub, 12, QIndexOne);
    word(Sub, 14, 4);
    // Unlike the MIC high-pass word, this one takes the table index without adding 1.
    word(Sub, 16, FrequencyIndex1kHz);
    word(Sub, 18, QIndexOne);
    load(Sub);
    EXPECT_EQ(set[3].kind, 106);
    EXPECT_FLOAT_EQ(set[3].q, 1.0f);
    EXPECT_EQ(set[4].kind, 208);
    EXPECT_FLOAT_EQ(set[4].frequency, 1000.0f);
    EXPECT_FLOAT_EQ(set[4].q, 1.0f);
}

TEST_F(BandSetTest, OneBandLeavesTheOthersAndWildWordsStayInTheTables) {
    // Fills all bands first; without it band 3 would still hold the zeroed set's 0 dB and not -24
    // dB.
    load(Music);
    const int t2 = EqWordIndex(EqBandStart(Music), 2, SlotType);
    const int t3 = EqWordIndex(EqBandStart(Music), 3, SlotType);
    // Far past the frequency table's end, so the load must settle on its last entry, 20600 Hz.
    word(Music, t2 + SlotFrequency, 9999);
    // Would read 180 / 5 - 24 = +12 dB if band 3 were loaded again.
    word(Music, t3 + SlotGain, 180);
    load(Music, 2);
    EXPECT_FLOAT_EQ(set[2].frequency, 20600.0f);
    EXPECT_FLOAT_EQ(set[3].gain, -24.0f);  // not reloaded
}

}  // namespace
}  // namespace vantrel
