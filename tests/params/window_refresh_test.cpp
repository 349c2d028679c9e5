#include "window/window_refresh.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "app/main_window.h"
#include "eq/eq_defaults.h"
#include "params/control_descriptions.h"
#include "params/value_kinds.h"
#include "params/value_tables.h"
#include "tests/support/find_control.h"
#include "tests/support/recording_writer.h"
#include "widgets/bitmap_button.h"
#include "widgets/drop_down_list.h"
#include "widgets/edit_box.h"
#include "widgets/status_pane.h"
#include "widgets/track_bar.h"

namespace vantrel {
namespace {

using Write = testing::RecordingWriter::Write;

class WindowRefreshTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form.setParamWriter(&writer);
        form.show();  // the first showing builds the bindings and resets every EQ
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        writer.sent.clear();
    }

    template <typename T = QWidget>
    T* control(const char* name) {
        return testing::FindControl<T>(form, name);
    }
    ParamAddress addressOf(const char* name) {
        return static_cast<ParamAddress>(BindingTable::AddressOf(control(name)));
    }
    // What a download leaves: the word in the image, where the refresh's rebuild reads it.
    void setUnitWord(ParamAddress address, int v) {
        const int block = BlockOf(address);
        model.SetImage(block, MirrorToImageIndex(block, IndexOf(address), model.currentScene), v);
    }
    void openTab(int tab) { form.TabButtonClick(form.TabButtons[tab]); }

    WindowRefresh& refresh() { return form.windowRefresh(); }

    ParameterModel model;
    testing::RecordingWriter writer{model};
    MainWindow form{model};
};

TEST_F(WindowRefreshTest, ResettingEveryBlockFillsBothMusicScenesAndSendsNothing) {
    for (int scene : {0, 1}) {
        model.currentScene = scene;
        setUnitWord(MakeAddress(Music, 1), scene);  // the scene word follows the scene
        refresh().ResetEqBands(AllBlocks);
        EXPECT_TRUE(writer.sent.empty());
        EXPECT_EQ(model.Image(Music, 5), 5);
        EXPECT_EQ(model.Image(Music, 57), 11);
        EXPECT_EQ(model.Image(Music, 10), 56);
        EXPECT_EQ(model.Image(Music, 62), 35);
        EXPECT_EQ(model.Mirror(MakeAddress(Music, 5)), scene == 0 ? 5 : 11);
        EXPECT_EQ(control<EditBox>("MusFreEdit1")->text(),
                  QString::fromLatin1(FrequencyTable[scene == 0 ? 5 : 11]));
        EXPECT_FALSE(model.refreshInProgress);
        EXPECT_FALSE(model.transmitSuppressed);
    }
}

TEST_F(WindowRefreshTest, MusicResetGivesSevenPeakingBandsSpreadOverTheRange) {
    refresh().ResetEqBands(Music);
    const char* frequencies[] = {"21.7", "57.9", "157.0", "420.0", "1140.0", "3050.0", "8310.0"};
    for (int b = 1; b <= 7; ++b) {
        const QString n = QString::number(b);
        EXPECT_EQ(form.findChild<EditBox*>("MusFreEdit" + n)->text(), frequencies[b - 1]);
        EXPECT_EQ(form.findChild<EditBox*>("MusGainEdit" + n)->text(), "0.0");
        EXPECT_EQ(form.findChild<EditBox*>("MusQEdit" + n)->text(), "1.00");
        EXPECT_EQ(form.findChild<DropDownList*>("MusModeBox" + n)->currentIndex(), 0);
    }
    EXPECT_EQ(writer.sent.size(), 7u);
}

TEST_F(WindowRefreshTest, ResettingOneBlockSendsEachBandOnceAndRefreshesOnlyIt) {
    const ParamAddress echoTime = addressOf("EchoTimeBar");
    const ParamAddress mainLevel = addressOf("MainMusLevelBar");
    setUnitWord(echoTime, 120);
    setUnitWord(mainLevel, 77);
    const int mainBefore = control<TrackBar>("MainMusLevelBar")->value();

    refresh().ResetEqBands(Echo);

    std::vector<Write> bands;
    for (int b = 0; b < 3; ++b)
        bands.push_back({MakeAddress(Echo, EqWordIndex(EqBandStart(Echo), b, SlotShelfQ)),
                         eqdefault::ShelfQ, true});
    EXPECT_EQ(writer.sent, bands);
    EXPECT_EQ(control<TrackBar>("EchoTimeBar")->value(), 120);
    EXPECT_EQ(control<TrackBar>("MainMusLevelBar")->value(), mainBefore);
}

TEST_F(WindowRefreshTest, ReverbHasNoBandsSoItsResetOnlyRefreshes) {
    const auto before = model.image;
    setUnitWord(addressOf("RvbTimeBar"), 33);
    auto expected = model.image;
    refresh().ResetEqBands(Reverb);
    EXPECT_TRUE(writer.sent.empty());
    EXPECT_EQ(model.image, expected);
    EXPECT_NE(model.image, before);
    EXPECT_EQ(control<TrackBar>("RvbTimeBar")->value(), 33);
}

TEST_F(WindowRefreshTest, MicGroupBSelectorRefreshesTheMicTab) {
    setUnitWord(addressOf("MicHPFreBar"), 40);
    setUnitWord(addressOf("EchoTimeBar"), 99);
    refresh().RefreshFromMirror(MicB);
    EXPECT_EQ(control<TrackBar>("MicHPFreBar")->value(), 40);
    EXPECT_NE(control<TrackBar>("EchoTimeBar")->value(), 99);
    EXPECT_TRUE(writer.sent.empty());
}

TEST_F(WindowRefreshTest, ButtonsAndListsShowTheirWords) {
    const ParamAddress fbe = addressOf("MicFBERadioBtn1");
    const ParamAddress bandType = addressOf("MusModeBox2");
    setUnitWord(addressOf("MainMusPhaseBtn"), 0);
    setUnitWord(addressOf("MainMicPhaseBtn"), 1);
    setUnitWord(addressOf("MainLmuteBtn"), 1);
    setUnitWord(addressOf("MainRmuteBtn"), 0);
    setUnitWord(bandType, 12);
    setUnitWord(fbe, 2);
    setUnitWord(MakeAddress(Music, 1), 1);  // Disco
    setUnitWord(addressOf("SysMusInputLevelBox"), 1);

    refresh().RefreshFromMirror(AllBlocks);

    EXPECT_EQ(control<BitmapButton>("MainMusPhaseBtn")->text(), "-");
    EXPECT_EQ(control<BitmapButton>("MainMicPhaseBtn")->text(), "+");
    EXPECT_EQ(control<BitmapButton>("MainLmuteBtn")->resting(), BitmapButton::Resting::Down);
    EXPECT_EQ(control<BitmapButton>("MainRmuteBtn")->resting(), BitmapButton::Resting::Off);
    EXPECT_EQ(control<DropDownList>("MusModeBox2")->currentIndex(), 2);
    EXPECT_TRUE(control<BitmapButton>("MicFBERadioBtn3")->stayDown());
    EXPECT_FALSE(control<BitmapButton>("MicFBERadioBtn1")->stayDown());
    // The group's first button keeps its own value for the next click.
    EXPECT_EQ(control<BitmapButton>("MicFBERadioBtn1")->hint(), "0");
    EXPECT_EQ(control<BitmapButton>("DiscoModeBtn")->resting(), BitmapButton::Resting::Down);
    // The music gain shows on its list and on its buttons alike.
    EXPECT_EQ(control<DropDownList>("SysMusInputLevelBox")->currentIndex(), 1);
    EXPECT_TRUE(control<BitmapButton>("SysMusInputLevel2")->stayDown());
    EXPECT_FALSE(control<BitmapButton>("SysMusInputLevel")->stayDown());
    EXPECT_EQ(model.currentScene, 1);
    EXPECT_EQ(model.Mirror(fbe), 2);
    EXPECT_TRUE(writer.sent.empty());
}

TEST_F(WindowRefreshTest, OperatingModeSetsTheSceneControls) {
    setUnitWord(MakeAddress(Music, 0), 0);  // Auto
    refresh().RefreshFromMirror(AllBlocks);
    EXPECT_TRUE(control<BitmapButton>("AutoModeBtn")->stayDown());
    EXPECT_FALSE(control("SingModeBtn")->isEnabled());
    EXPECT_FALSE(control("MusScrollBox")->isEnabled());

    setUnitWord(MakeAddress(Music, 0), 1);  // Manual
    refresh().RefreshFromMirror(AllBlocks);
    EXPECT_TRUE(control<BitmapButton>("ManulModeBtn")->stayDown());
    EXPECT_TRUE(control("SingModeBtn")->isEnabled());
    EXPECT_TRUE(control("MusScrollBox")->isEnabled());
}

TEST_F(WindowRefreshTest, EqPassLabelFollowsTheTabOnShowAndHidesOnSystem) {
    setUnitWord(EqPassAddress(Music), 1);
    refresh().RefreshFromMirror(AllBlocks);
    EXPECT_TRUE(form.EQPassLabel->isVisibleTo(&form));
    EXPECT_TRUE(form.MusEQAllpassBtn->stayDown());

    openTab(MainWindow::SystemPage);
    refresh().RefreshFromMirror(AllBlocks);
    EXPECT_FALSE(form.EQPassLabel->isVisibleTo(&form));
}

TEST_F(WindowRefreshTest, UserLevelGatesTheAdministratorControls) {
    for (int level : {0, 1}) {
        setUnitWord(MakeAddress(System, 12), level);
        refresh().RefreshFromMirror(AllBlocks);
        EXPECT_EQ(control("SignRzGroup")->isEnabled(), level != 0);
        EXPECT_EQ(control("RzBmpButton138")->isEnabled(), level != 0);
        EXPECT_FALSE(control("SysUserMangerGrop")->isEnabled());
    }
}

TEST_F(WindowRefreshTest, SliderAlreadyAtTheValueKeepsItsPaneText) {
    auto* bar = control<TrackBar>("EchoTimeBar");
    auto* pane = qobject_cast<StatusPane*>(
        form.bindings().ControlAt(Plane::ValuePane, addressOf("EchoTimeBar")));
    ASSERT_NE(pane, nullptr);
    setUnitWord(addressOf("EchoTimeBar"), bar->value());
    pane->setValueText(QStringLiteral("kept"));
    refresh().RefreshFromMirror(Echo);
    EXPECT_EQ(pane->text(), "kept");

    setUnitWord(addressOf("EchoTimeBar"), bar->value() + 1);
    refresh().RefreshFromMirror(Echo);
    EXPECT_EQ(pane->text().toStdString(), FormatKindValue(pane->kind(), bar->value()));
}

TEST_F(WindowRefreshTest, UnlockPanelComesLastWithSendingAllowedAgain) {
    QStringList order;
    refresh().drawEqCurve = [&](int band, int block) {
        order << QStringLiteral("draw %1 %2 %3").arg(band).arg(block).arg(model.transmitSuppressed);
    };
    refresh().showUnlockPanelIfDue = [&] {
        order << QStringLiteral("unlock %1 %2")
                     .arg(model.transmitSuppressed)
                     .arg(model.refreshInProgress);
    };
    openTab(3);  // Main output
    refresh().RefreshFromMirror(AllBlocks, WindowRefresh::Cause::Download);
    EXPECT_EQ(order, (QStringList{QStringLiteral("draw 20 5 1"), QStringLiteral("unlock 0 0")}));
    // A refresh of the window's own (a scene, a group, an EQ reset) never prompts.
    order.clear();
    refresh().RefreshFromMirror(AllBlocks);
    EXPECT_EQ(order, QStringList{QStringLiteral("draw 20 5 1")});
}

TEST_F(WindowRefreshTest, EqResetActsOnTheTabOnShow) {
    // Music in Auto: the unit's EQ, left alone.
    setUnitWord(MakeAddress(Music, 0), 0);
    refresh().RefreshFromMirror(AllBlocks);
    QTest::mouseClick(form.EQResetBtn, Qt::LeftButton);
    EXPECT_TRUE(writer.sent.empty());

    // MIC group B: block 2's fifteen bands, shown on the MIC tab; group A stays.
    openTab(1);
    const int groupAFreq = EqWordIndex(EqBandStart(MicA), 14, SlotFrequency);
    model.SetImage(MicA, groupAFreq, 200);
    model.micGroup = 1;
    QTest::mouseClick(form.EQResetBtn, Qt::LeftButton);
    ASSERT_EQ(writer.sent.size(), 15u);
    for (const Write& w : writer.sent) EXPECT_EQ(BlockOf(w.address), MicB);
    EXPECT_EQ(model.Image(MicA, groupAFreq), 200);
    EXPECT_EQ(control<EditBox>("MicFreEdit15")->text(), QString::fromLatin1(FrequencyTable[341]));
}

TEST_F(WindowRefreshTest, KeyboardFieldAndCommonQStayWhereTheOperatorLeftThem) {
    openTab(3);  // Main output
    const EqBandNames band2 = BandNames(*EqAreaOfBlock(Main), 2);
    auto* freq = control<EditBox>(band2.freqEdit.c_str());
    QTest::mouseClick(freq, Qt::LeftButton);
    auto* list = control<DropDownList>(band2.typeList.c_str());
    list->setCurrentIndex(1);  // a low shelf: its Q is the shelf slope
    form.valueEntry().ListChange(list);
    const int qWord = control<TrackBar>("ComEQQvalueBar")->tag();
    ASSERT_EQ(EqSlotOfAddress(static_cast<ParamAddress>(qWord)) & 0xFF, SlotShelfQ);
    EditBox* field = form.eqFocus().focusedEqField;
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(BlockOf(static_cast<ParamAddress>(field->tag())), Main);
    writer.sent.clear();

    refresh().RefreshFromMirror(AllBlocks);

    EXPECT_EQ(form.eqFocus().focusedEqField.data(), field);
    EXPECT_EQ(control<TrackBar>("ComEQQvalueBar")->tag(), qWord);
    EXPECT_TRUE(writer.sent.empty());
}

TEST_F(WindowRefreshTest, CommonEditorShowsTheDownloadedBandOfTheTab) {
    openTab(3);  // Main output: the common editor points at its first band
    const ParamAddress gain = MakeAddress(Main, EqWordIndex(EqBandStart(Main), 0, SlotGain));
    setUnitWord(gain, 145);  // +5 dB
    refresh().RefreshFromMirror(AllBlocks);
    EXPECT_EQ(control<EditBox>("ComEQGainEdit")->text(), "5.0dB");
    EXPECT_EQ(control<TrackBar>("ComEQGainBar")->value(), 145);
}

TEST_F(WindowRefreshTest, CommonEditorShowsTheQThatAShelfBandUses) {
    openTab(3);  // Main output: the common editor points at its first band
    const auto word = [](int slot) {
        return MakeAddress(Main, EqWordIndex(EqBandStart(Main), 0, slot));
    };
    setUnitWord(word(SlotType), 1);    // a low shelf
    setUnitWord(word(SlotPeakQ), 30);  // a peaking Q it does not use
    setUnitWord(word(SlotShelfQ), 5);
    refresh().RefreshFromMirror(AllBlocks);
    EXPECT_EQ(control<TrackBar>("ComEQQvalueBar")->tag(), word(SlotShelfQ));
    EXPECT_EQ(control<TrackBar>("ComEQQvalueBar")->value(), 5);
    EXPECT_EQ(control<EditBox>("ComEQQvalueEdit")->text(), QString::fromLatin1(QTable[5]));
}

}  // namespace
}  // namespace vantrel
