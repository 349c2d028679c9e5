#include "eq/eq_defaults.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "params/block_table.h"

namespace vantrel {
namespace {

using ::testing::ElementsAreArray;

std::vector<int> Frequencies(int bands, bool disco = false) {
    std::vector<int> words;
    for (int b = 0; b < bands; ++b)
        words.push_back(DefaultBandWord(SlotFrequency, b, bands, disco));
    return words;
}

TEST(EqDefaultsTest, BandsSpreadOverTheFrequencyTable) {
    const struct {
        int bands;
        bool disco;
        std::vector<int> words;
    } cases[] = {
        {7, false, {5, 56, 108, 159, 211, 262, 314}},
        {7, true, {11, 35, 59, 83, 107, 131, 155}},
        {3, false, {5, 125, 245}},
        {5, false, {5, 77, 149, 221, 293}},
        {15, false, {5, 29, 53, 77, 101, 125, 149, 173, 197, 221, 245, 269, 293, 317, 341}},
    };
    for (const auto& c : cases)
        EXPECT_THAT(Frequencies(c.bands, c.disco), ElementsAreArray(c.words))
            << c.bands << (c.disco ? " disco" : "");
}

TEST(EqDefaultsTest, EveryBandIsAFlatPeakingBand) {
    EXPECT_EQ(DefaultBandWord(SlotType, 3, 7), 0);
    EXPECT_EQ(DefaultBandWord(SlotGain, 3, 7), 120);
    EXPECT_EQ(DefaultBandWord(SlotPeakQ, 3, 7), 16);
    EXPECT_EQ(DefaultBandWord(SlotShelfQ, 3, 7), 10);
}

TEST(EqDefaultsTest, OneBlockWritesImageAndMirrorAndSendsEachBandByItsLastWord) {
    ParameterModel model;
    model.SetImage(Main, 0, 77);
    std::vector<ParamAddress> sent;
    WriteDefaultEqBands(model, Main, [&](ParamAddress a) { sent.push_back(a); });
    const int start = EqBandStart(Main);
    std::vector<ParamAddress> lastWords;
    for (int b = 0; b < EqBandCount(Main); ++b)
        lastWords.push_back(MakeAddress(Main, EqWordIndex(start, b, SlotShelfQ)));
    EXPECT_EQ(sent, lastWords);
    const int freq = EqWordIndex(start, 4, SlotFrequency);
    EXPECT_EQ(model.Mirror(MakeAddress(Main, freq)), 293);
    EXPECT_EQ(model.Image(Main, MirrorToImageIndex(Main, freq, 0)), 293);
    EXPECT_EQ(model.Image(Main, 0), 77);  // not a band word
    EXPECT_EQ(model.Mirror(MakeAddress(Music, EqWordIndex(EqBandStart(Music), 0, 1))), 0);
}

}  // namespace
}  // namespace vantrel
