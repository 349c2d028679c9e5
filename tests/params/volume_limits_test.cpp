#include "params/volume_limits.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

constexpr int kNone = -1;

TEST(VolumeLimitsTest, StartAndNormalStayAtOrBelowTheLimit) {
    struct Case {
        const char* what;
        int normal, start, limit;
        VolumeRole changed;
        bool suppressed;
        int normalTo, startTo;  // kNone: the slider stays
        const char* pane;
    };
    const Case cases[] = {
        {"normal below limit", 40, 10, 60, VolumeRole::Normal, false, kNone, kNone, "40"},
        {"normal equal to limit", 60, 10, 60, VolumeRole::Normal, false, kNone, kNone, "60"},
        {"normal above limit", 70, 10, 60, VolumeRole::Normal, false, 60, kNone, "60"},
        {"start above limit", 20, 70, 60, VolumeRole::Start, false, kNone, 60, "60"},
        {"start below limit", 20, 30, 60, VolumeRole::Start, false, kNone, kNone, "30"},
        {"limit under both", 50, 40, 30, VolumeRole::Limit, false, 30, 30, "30"},
        {"limit under normal", 50, 10, 30, VolumeRole::Limit, false, 30, kNone, "30"},
        {"limit above both", 20, 10, 84, VolumeRole::Limit, false, kNone, kNone, "84"},
        {"refresh: normal", 70, 10, 60, VolumeRole::Normal, true, kNone, kNone, "70"},
        {"refresh: start", 20, 70, 60, VolumeRole::Start, true, kNone, kNone, "70"},
        {"refresh: limit", 50, 40, 30, VolumeRole::Limit, true, kNone, kNone, "30"},
    };
    for (const Case& c : cases) {
        const VolumeLimitDecision d = ResolveVolumeLimits(
            c.normal, c.start, c.limit, static_cast<int>(c.changed), c.suppressed);
        EXPECT_EQ(d.moveNormalTo.value_or(kNone), c.normalTo) << c.what;
        EXPECT_EQ(d.moveStartTo.value_or(kNone), c.startTo) << c.what;
        EXPECT_EQ(d.paneText.value_or("?"), c.pane) << c.what;
    }
}

TEST(VolumeLimitsTest, UnknownRoleChangesNothing) {
    const VolumeLimitDecision d = ResolveVolumeLimits(70, 70, 10, 3, false);
    EXPECT_FALSE(d.moveNormalTo);
    EXPECT_FALSE(d.moveStartTo);
    EXPECT_FALSE(d.paneText);
}

}  // namespace
}  // namespace vantrel
