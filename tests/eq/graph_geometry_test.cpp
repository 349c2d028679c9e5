/*
 * Checks the mapping between frequency and gain and graph pixels, in both directions, and the
 * rounding of pixel positions to whole numbers.
 */
#include "eq/graph_geometry.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(GraphGeometryTest, DesignPictureMapsOneKilohertzAndZeroDecibels) {
    const GraphGeometry g(1078, 297);
    EXPECT_NEAR(g.XOfFrequency(1000), 637.83, 0.01);
    // The gain axis is linear from +12 dB at the top to -24 dB on row 296, so 0 dB lies at 296 *
    // 12 / 36 = 98.67.
    EXPECT_NEAR(g.YOfGain(0), 98.67, 0.01);
    EXPECT_EQ(RoundHalfEven(g.XOfFrequency(1000) - 7), 631);
    EXPECT_EQ(RoundHalfEven(g.YOfGain(0) - 7), 92);
    EXPECT_DOUBLE_EQ(g.XOfFrequency(24000), 1078.0);
    EXPECT_DOUBLE_EQ(g.YOfGain(EqGainMin), 296.0);
}

TEST(GraphGeometryTest, InversesGiveBackFrequencyAndGain) {
    const GraphGeometry g(800, 200);
    for (double hz : {10.0, 19.0, 1000.0, 20600.0})
        EXPECT_NEAR(g.FrequencyOfX(g.XOfFrequency(hz)), hz, hz * 1e-9);
    for (double db : {-24.0, -0.2, 0.0, 12.0}) EXPECT_NEAR(g.GainOfY(g.YOfGain(db)), db, 1e-9);
}

TEST(GraphGeometryTest, HalvesRoundToEven) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-0.5), 0);
}

}  // namespace
}  // namespace vantrel
