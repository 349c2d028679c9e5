#include "params/value_kinds.h"

#include <gtest/gtest.h>

#include "params/format_float.h"

namespace vantrel {
namespace {

TEST(FormatFloatTest, RoundsHalvesAwayFromZeroWithoutMinusZero) {
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        {62.5, 0, "63"},       {-62.5, 0, "-63"}, {2.5, 0, "3"},     {0.4, 0, "0"},
        {-0.4, 0, "0"},        {-0.5, 0, "-1"},   {-0.04, 1, "0.0"}, {-0.05, 1, "-0.1"},
        {3.5, 1, "3.5"},       {1.15, 1, "1.2"},  {0.25, 1, "0.3"},  {-23.8, 1, "-23.8"},
        {12345.6, 0, "12346"}, {0.0, 1, "0.0"},   {5000, 0, "5000"}, {1e6, 1, "1000000.0"},
        // Scaled, these fall just below their half (100.49999999999999 for 1.005): the decimal digits
        // decide, not the binary noise.
        {1.005, 2, "1.01"},    {-0.285, 2, "-0.29"}, {1.255, 2, "1.26"},
        // Beyond what an integer holds, either side.
        {1e19, 0, "10000000000000000000"}, {-1e19, 0, "-10000000000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(c.value, c.decimals), c.expected)
            << c.value << " with " << c.decimals << " decimals";
}

TEST(ValueKindsTest, EachKindClampsAndWritesItsScale) {
    struct Case {
        int kind;
        double x;
        const char* expected;
    };
    const Case cases[] = {
        {kind::Volume, 84, "84"},
        {kind::Volume, 90, "90"},  // held by the volume rule, not by the kind
        {kind::EqType, 0, "PEQ"},
        {kind::EqType, 2, "HSEQ"},
        {kind::EqType, 7, "HSEQ"},
        {kind::EqType, -1, "PEQ"},
        {kind::EqFrequency, 204, "1000.0"},
        {kind::EqFrequency, 400, "20600.0"},
        {kind::EqFrequency, -3, "19.7"},
        {kind::EqGain, 120, "0.0"},
        {kind::EqGain, 0, "-24.0"},
        {kind::EqGain, 180, "12.0"},
        {kind::EqGain, 119, "-0.2"},
        {kind::EqGain, 200, "12.0"},
        {kind::EqGain, -5, "-24.0"},
        {kind::EqQ, 16, "1.00"},
        {kind::EqQ, 28, "2.00"},
        {kind::EqQ, 150, "128.00"},
        {kind::HighPass, 0, "Off"},
        {kind::HighPass, 1, "19.7Hz"},
        {kind::HighPass, 143, "303.0Hz"},
        {kind::HighPass, 205, "1000.0Hz"},
        {kind::HighPass, 500, "2000.0Hz"},
        {kind::HighPass, -4, "Off"},
        {kind::EffectLowPass, 0, "500.0Hz"},
        {kind::EffectLowPass, 193, "20600.0Hz"},
        {kind::EffectLowPass, 194, "Off"},
        {kind::EffectLowPass, 250, "Off"},
        {kind::EffectLevel, 55, "55"},
        {kind::EffectLevel, 130, "100"},
        {kind::OutputLevel, 100, "200"},
        {kind::OutputLevel, 250, "400"},
        {kind::EchoRightTime, 0, "-50"},
        {kind::EchoRightTime, 50, "0"},
        {kind::EchoRightTime, 100, "50"},
        {kind::EffectTime, 250, "500"},
        {kind::EffectTime, -1, "0"},
        {kind::ReverbTime, 1, "63"},
        {kind::ReverbTime, 3, "188"},
        {kind::ReverbTime, 80, "5000"},
        {kind::EffectHighPass, 241, "2000.0Hz"},
        {kind::EffectHighPass, 300, "2000.0Hz"},
        {kind::EffectHighPass, 0, "Off"},
        {kind::LimitLevel, 0, "-20"},
        {kind::LimitLevel, 34, "14"},
        {kind::LimitLevel, 40, "14"},
        {kind::LimitRatio, 0, "1.0"},
        {kind::LimitRatio, 40, "100"},
        {kind::LimitRatio, 41, "100"},
        {kind::LimitRelease, 0, "2"},
        {kind::LimitRelease, 9, "32"},
        {kind::LimitAttack, 0, "0.5"},
        {kind::LimitAttack, 15, "90"},
        {kind::LimitAttack, 16, "90"},
        {kind::Delay, 35, "3.5"},
        {kind::Delay, 500, "50.0"},
        {kind::Delay, 501, "50.0"},
        {kind::SubUserQ, 0, "0.40"},
        {kind::SubUserQ, 23, "1.50"},
        {kind::SubUserQ, 30, "1.50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatKindValue(c.kind, c.x), c.expected) << "kind " << c.kind << " x " << c.x;
}

TEST(ValueKindsTest, ClampKeepsRangeAndFraction) {
    EXPECT_EQ(ClampToKind(kind::EqFrequency, 361.5), 361);
    EXPECT_EQ(ClampToKind(kind::EqGain, 12.5), 12.5);
    EXPECT_EQ(ClampToKind(kind::HighPass, 300), 241);
    EXPECT_EQ(ClampToKind(kind::Delay, -7), 0);
    EXPECT_EQ(ClampToKind(kind::Volume, -7), -7);
}

TEST(ValueKindsTest, KindsThatDoNotOccurNeitherClampNorWrite) {
    for (int k : {5, 20, 99, -1}) {
        EXPECT_FALSE(ValueKindOf(k).occurs) << k;
        EXPECT_EQ(ClampToKind(k, 1234.5), 1234.5) << k;
        EXPECT_EQ(FormatKindValue(k, 3), "") << k;
        EXPECT_EQ(UnitLabelOf(k), "") << k;
    }
}

TEST(ValueKindsTest, UnitLabelsSitWhereTheWindowShowsThem) {
    EXPECT_EQ(UnitLabelOf(kind::EqFrequency), "Fre(Hz)");
    EXPECT_EQ(UnitLabelOf(kind::EqGain), "Gain(dB)");
    EXPECT_EQ(UnitLabelOf(kind::EqQ), "Q");
    EXPECT_EQ(UnitLabelOf(kind::OutputLevel), "%");
    EXPECT_EQ(UnitLabelOf(kind::ReverbTime), "ms");
    EXPECT_EQ(UnitLabelOf(kind::LimitLevel), "dBu");
    EXPECT_EQ(UnitLabelOf(kind::LimitRelease), "Atk x");
    EXPECT_EQ(ValueKindOf(kind::LimitRelease).unitPlacement, UnitPlacement::Before);
    EXPECT_EQ(UnitLabelOf(kind::HighPass), "");  // "Hz" is part of the text
}

TEST(ValueKindsTest, ShelfBandsStopTheirQAtTwoPointZero) {
    EXPECT_EQ(EqQMax(true), ShelfQMax);
    EXPECT_EQ(EqQMax(false), PeakQMax);
    EXPECT_EQ(FormatKindValue(kind::EqQ, ShelfQMax), "2.00");
    EXPECT_EQ(FormatKindValue(kind::EqQ, PeakQMax), "128.00");
}

}  // namespace
}  // namespace vantrel
