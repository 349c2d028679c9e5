#include "presets/mode_list.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "app/tform1.h"
#include "params/device_texts.h"
#include "widgets/drop_down_list.h"
#include "widgets/edit_box.h"

namespace vantrel {
namespace {

TEST(ModeListTest, ItemNamesLoseTheirNumber) {
    const struct {
        int index;
        const char* item;
        const char* name;
    } cases[] = {
        {0, "1-Karaoke", "Karaoke"}, {8, "9-Bar", "Bar"}, {9, "10-Live", "Live"},
        {14, "15-User", "User"},     {0, "1-", ""},       {11, "12-", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModeNameOfItem(c.index, QString::fromUtf8(c.item)), QString::fromUtf8(c.name))
            << c.item;
}

class ModeListWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int n = 0; n < ModeCount; ++n) texts.modeNames[n] = "Mode " + std::to_string(n + 1);
        texts.modeNames[11] = "Live";
        form.onBuildBindings();
    }
    void setCurrentMode(int mode) { model.SetImage(System, 2, mode); }

    DropDownList* box() { return form.findChild<DropDownList*>(QStringLiteral("SysModeBox")); }
    EditBox* name() { return form.findChild<EditBox*>(QStringLiteral("PresetModeEdit")); }
    QLabel* label() { return form.findChild<QLabel*>(QStringLiteral("CurrentModeLabel")); }

    ParameterModel model;
    DeviceTexts texts;
    TForm1 form{model};
};

TEST_F(ModeListWindowTest, RebuildShowsTheNamesAndTheUnitsCurrentMode) {
    setCurrentMode(11);
    form.modeList().RebuildModeList(texts, model);
    ASSERT_EQ(box()->count(), ModeCount);
    EXPECT_EQ(box()->itemText(0), QStringLiteral("1-Mode 1"));
    EXPECT_EQ(box()->currentText(), QStringLiteral("12-Live"));
    EXPECT_EQ(name()->text(), QStringLiteral("Live"));
    EXPECT_EQ(label()->text(), QStringLiteral("（Current Mode：12 ）"));
}

TEST_F(ModeListWindowTest, ChoosingAnItemPutsItsNameInTheField) {
    form.modeList().RebuildModeList(texts, model);
    box()->setCurrentIndex(11);
    emit box()->activated(11);
    EXPECT_EQ(name()->text(), QStringLiteral("Live"));
}

TEST_F(ModeListWindowTest, ModeNumberOutOfRangeSelectsNothing) {
    setCurrentMode(40);
    form.modeList().RebuildModeList(texts, model);
    EXPECT_EQ(box()->currentIndex(), -1);
    EXPECT_TRUE(name()->text().isEmpty());
}

}  // namespace
}  // namespace vantrel
