#include "admin/password_panel.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

using Outcome = PasswordPanelStep::Outcome;

TEST(PasswordPanelTest, EachKeyActsOnTheFieldsAsTheyStand) {
    const struct {
        const char* what;
        PasswordPanelTexts texts;
        bool connected;
        bool first, second;
        Outcome outcome;
    } cases[] = {
        {"wrong old password", {"1111", "", ""}, true, false, false, Outcome::None},
        {"old password not complete", {"123", "", ""}, true, false, false, Outcome::None},
        {"not connected", {"1234", "", ""}, false, false, false, Outcome::None},
        {"old password right", {"1234", "", ""}, true, true, false, Outcome::None},
        {"first new one complete", {"1234", "5678", ""}, true, true, true, Outcome::None},
        {"both new ones equal", {"1234", "5678", "5678"}, true, true, true, Outcome::Changed},
        {"new ones differ", {"1234", "5678", "5679"}, true, true, true, Outcome::Different},
        {"new one is the old one", {"1234", "1234", "1234"}, true, true, true, Outcome::Same},
    };
    for (const auto& c : cases) {
        const PasswordPanelStep step = EvaluatePasswordPanel(c.texts, "1234", 4, c.connected);
        EXPECT_EQ(step.enableFirst, c.first) << c.what;
        EXPECT_EQ(step.enableSecond, c.second) << c.what;
        EXPECT_EQ(step.outcome, c.outcome) << c.what;
    }
}

TEST(PasswordPanelTest, NothingMatchesBeforeTheUnitReportedAPassword) {
    EXPECT_EQ(EvaluatePasswordPanel({"", "", ""}, "", 4, true).enableFirst, false);
}

}  // namespace
}  // namespace vantrel
