#include "widgets/bitmap_button.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace vantrel {
namespace {

TEST(BitmapButtonTest, FacesFollowStayDownPressAndEnabled) {
    BitmapButton button("Probe", "Probe");
    button.resize(80, 24);
    button.show();
    EXPECT_EQ(button.currentFace(), BitmapButton::Face::Up);
    button.setStayDown(true);
    EXPECT_EQ(button.currentFace(), BitmapButton::Face::Down);
    button.setEnabled(false);
    EXPECT_EQ(button.currentFace(), BitmapButton::Face::Disabled);
    button.setEnabled(true);
    button.setStayDown(false);
    button.setDown(true);
    EXPECT_EQ(button.currentFace(), BitmapButton::Face::Down);
}

TEST(BitmapButtonTest, ClickFiresAndLeavesTheRestingFace) {
    BitmapButton button("Probe", "Probe");
    button.resize(80, 24);
    button.show();
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_FALSE(button.stayDown());
}

TEST(BitmapButtonTest, CarriesTagAndHint) {
    BitmapButton button("MainLmuteBtn");
    button.setTag(0x051A);
    button.setHint("1");
    TaggedControl* tagged = AsTagged(&button);
    ASSERT_NE(tagged, nullptr);
    EXPECT_EQ(tagged->tag(), 0x051A);
    EXPECT_EQ(tagged->hint(), "1");
    QObject plain;
    EXPECT_EQ(AsTagged(&plain), nullptr);
}

}  // namespace
}  // namespace vantrel
