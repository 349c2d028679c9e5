#include "widgets/accessible_names.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <memory>

#include "tests/support/screen_reader.h"

namespace vantrel {
namespace {

// A control deleted while its name waits for a reader leaves nothing behind: a control made
// in its place (the allocator mostly hands the same memory back) has no name, before or
// after a reader comes.
TEST(AccessibleNamesTest, AControlGoneBeforeTheReaderCameLeavesNoName) {
    auto* gone = new QPushButton;
    SetAccessibleName(gone, QStringLiteral("Gone"));
    EXPECT_EQ(AccessibleName(gone), "Gone");
    delete gone;
    const auto next = std::make_unique<QPushButton>();
    SCOPED_TRACE(next.get() == static_cast<void*>(gone) ? "same memory" : "other memory");
    EXPECT_EQ(AccessibleName(next.get()), "");
    const testing::ScreenReader reader;
    EXPECT_EQ(next->accessibleName(), "");
}

// Texts built from a name (tooltips, the scroll bars' names) read it before a reader is there.
TEST(AccessibleNamesTest, AWaitingNameIsReadAsTheControlsName) {
    QPushButton button;
    SetAccessibleName(&button, QStringLiteral("Music gain 3 dB"));
    EXPECT_EQ(AccessibleName(&button), "Music gain 3 dB");
    const testing::ScreenReader reader;
    EXPECT_EQ(button.accessibleName(), "Music gain 3 dB");
    EXPECT_EQ(AccessibleName(&button), "Music gain 3 dB");
}

}  // namespace
}  // namespace vantrel
