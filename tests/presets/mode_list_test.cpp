#include "presets_view/mode_list.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include "app/main_window.h"
#include "params/device_texts.h"
#include "widgets/bitmap_button.h"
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
    MainWindow form{model};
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

class ModeCallAndSaveTest : public ModeListWindowTest {
  protected:
    void SetUp() override {
        ModeListWindowTest::SetUp();
        texts.modeNames[2] = "Party";
        form.modeList().RebuildModeList(texts, model);
        ModeList& modes = form.modeList();
        modes.ask = [this](const QString& text) {
            asked << text;
            return answer;
        };
        modes.inform = [this](const QString& text) { told << text; };
        modes.writeParam = [this](ParamAddress a, int v) { written.push_back({a, v}); };
        modes.saveMode = [this](int index, const std::string& name) {
            saved.push_back({index, name});
            return true;
        };
        modes.userLevel = [this] { return level; };
        box()->setCurrentIndex(2);
        emit box()->activated(2);
    }
    // Through the button itself, so that each button's own handler runs.
    void click(const char* name) {
        auto* button = form.findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    bool answer = true;
    int level = 1;
    QStringList asked, told;
    std::vector<std::pair<ParamAddress, int>> written;
    std::vector<std::pair<int, std::string>> saved;
};

TEST_F(ModeCallAndSaveTest, CallAsksThenWritesTheModeNumber) {
    answer = false;
    click("RzBmpButton121");
    EXPECT_TRUE(written.empty());
    answer = true;
    click("RzBmpButton121");
    EXPECT_EQ(asked, QStringList(2, QStringLiteral("Load to 3-Party?")));
    EXPECT_EQ(written, (std::vector<std::pair<ParamAddress, int>>{{0x0902, 2}}));
}

TEST_F(ModeCallAndSaveTest, SaveNeedsTheAdministratorAndAsksWithTheName) {
    level = 0;
    click("RzBmpButton138");
    EXPECT_EQ(told, QStringList{QStringLiteral("User mode can not save operation!")});
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(saved.empty());

    level = 1;
    name()->setText(QStringLiteral("Live"));
    click("RzBmpButton138");
    EXPECT_EQ(asked, QStringList{QStringLiteral("Save Mode to  3-Live?")});
    EXPECT_EQ(saved, (std::vector<std::pair<int, std::string>>{{2, "Live"}}));
}

// The unit holds printable ASCII, one byte a character: other names are refused with the
// characters named, and nothing is asked or sent.
TEST_F(ModeCallAndSaveTest, ANameTheUnitCannotHoldIsRefused) {
    const struct {
        const char* name;
        const char* told;  // nullptr: saved as typed
    } cases[] = {
        {"Ünïcødé 音",
         "A mode name takes letters A-Z and a-z, digits, blanks and the signs of "
         "ASCII only; the unit cannot hold \"Ü\", \"ï\", \"ø\", \"é\", \"音\""},
        {"Café", "the unit cannot hold \"é\""},
        {"Tab\there", "the unit cannot hold a control character"},
        // Twenty characters of two bytes each: counted as characters, and refused for what
        // they are, not for their length.
        {"éééééééééééééééééééé", "the unit cannot hold \"é\""},
        {"Party (A) ~ 100% #2!", nullptr},
    };
    for (const auto& c : cases) {
        told.clear();
        asked.clear();
        saved.clear();
        name()->setText(QString::fromUtf8(c.name));
        click("RzBmpButton138");
        if (c.told) {
            ASSERT_EQ(told.size(), 1) << c.name;
            EXPECT_TRUE(told[0].contains(QString::fromUtf8(c.told))) << told[0].toStdString();
            EXPECT_TRUE(asked.isEmpty()) << c.name;
            EXPECT_TRUE(saved.empty()) << c.name;
        } else {
            EXPECT_TRUE(told.isEmpty()) << told.join(' ').toStdString();
            EXPECT_EQ(saved, (std::vector<std::pair<int, std::string>>{{2, c.name}}));
        }
    }
}

// The question keeps its text; the box's smaller text names the stored mode that goes.
TEST_F(ModeCallAndSaveTest, SaveNamesTheStoredModeItReplaces) {
    QStringList details;
    form.modeList().askToReplace = [&](const QString& text, const QString& detail) {
        asked << text;
        details << detail;
        return answer;
    };
    name()->setText(QStringLiteral("Live"));
    answer = false;
    click("RzBmpButton138");
    EXPECT_TRUE(saved.empty());
    answer = true;
    click("RzBmpButton138");
    EXPECT_EQ(asked, QStringList(2, QStringLiteral("Save Mode to  3-Live?")));
    EXPECT_EQ(details,
              QStringList(2, QStringLiteral("The unit's stored mode 3-Party is replaced by the "
                                            "present settings.")));
    EXPECT_EQ(saved, (std::vector<std::pair<int, std::string>>{{2, "Live"}}));
}

TEST_F(ModeCallAndSaveTest, NameTakesTwentyCharactersAtMost) {
    name()->clear();
    name()->setFocus();
    QTest::keyClicks(name(), QStringLiteral("abcdefghijklmnopqrstu"));
    EXPECT_EQ(name()->text(), QStringLiteral("abcdefghijklmnopqrst"));
}

}  // namespace
}  // namespace vantrel
