/*
 * Clicks and moves the main window's controls and checks two results: the words handed to a
 * recording writer, and what the controls and the graph then show. The window and the writer share
 * one parameter model. A test usually puts words into that model as a download would, refreshes
 * the controls from it, then operates one control and compares the record. The record is emptied
 * after the window is shown and at each such download, so exact comparisons see only what the test
 * itself caused.
 */
#include "channels/channel_handlers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "app/main_window.h"
#include "eq/eq_defaults.h"
#include "eq/value_to_index.h"
#include "eq_view/eq_graph_view.h"
#include "tests/support/find_control.h"
#include "tests/support/recording_writer.h"
#include "widgets/bitmap_button.h"
#include "widgets/drop_down_list.h"
#include "widgets/status_pane.h"
#include "widgets/track_bar.h"

namespace vantrel {
namespace {

using Write = testing::RecordingWriter::Write;

constexpr ParamAddress MusicNormal = 0x0920, MicNormal = 0x0921, MicLimit = 0x0909;
constexpr ParamAddress EffectNormal = 0x0922, EffectStart = 0x090A, EffectLimit = 0x090B;

// The model is declared first because the writer and the window both refer to it. The window comes
// last and so is destroyed first, while the writer it was given still exists.
class ChannelHandlersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form.setParamWriter(&writer);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Drops whatever was recorded while the window was being set up, so tests can compare the
        // whole list.
        writer.sent.clear();
    }
    template <typename T = QWidget>
    T* control(const char* name) {
        return testing::FindControl<T>(form, name);
    }
    // Gives null when the control bound to the address is not a TrackBar. The tests use the result
    // unchecked, so pass only addresses of bars.
    TrackBar* bar(ParamAddress a) {
        return qobject_cast<TrackBar*>(form.bindings().ControlAt(Plane::Primary, a));
    }
    // A bar and its value pane share one address and differ only in the plane they are bound in.
    StatusPane* pane(ParamAddress a) {
        return qobject_cast<StatusPane*>(form.bindings().ControlAt(Plane::ValuePane, a));
    }
    // What a download leaves, shown by the refresh.
    void download(std::initializer_list<std::pair<ParamAddress, int>> words) {
        // Each word goes into the set of the current scene, the one the refresh shows. A test that
        // needs the other scene's set has to fill the image itself.
        for (auto [a, v] : words)
            model.SetImage(BlockOf(a),
                           MirrorToImageIndex(BlockOf(a), IndexOf(a), model.currentScene), v);
        // Emptied before the refresh, so the check below catches a write made by the refresh and
        // nothing older.
        writer.sent.clear();
        form.windowRefresh().RefreshFromMirror(AllBlocks);
        EXPECT_TRUE(writer.sent.empty());  // a refresh shows, it never sends
    }
    // Setting the index from code is not a user's choice to a Qt combo box, so activated is
    // emitted by hand, once the new index is in place.
    void choose(DropDownList* list, int index) {
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    void openTab(int tab) { QTest::mouseClick(form.TabButtons[tab], Qt::LeftButton); }

    ParameterModel model;
    testing::RecordingWriter writer{model};
    MainWindow form{model};
};

TEST_F(ChannelHandlersTest, NormalVolumeRisesOneStepPerChangeButFallsAtOnce) {
    download({{MusicNormal, 20}, {0x0907, 84}});
    // From 20, a request for 40 gives 21. The bar itself is put back to 21, so the same request is
    // a change again and gives 22. The fall to 5 below is taken whole.
    bar(MusicNormal)->setValue(40);
    EXPECT_EQ(bar(MusicNormal)->value(), 21);
    bar(MusicNormal)->setValue(40);
    EXPECT_EQ(bar(MusicNormal)->value(), 22);
    EXPECT_EQ(pane(MusicNormal)->text(), "22");
    bar(MusicNormal)->setValue(5);
    EXPECT_EQ(bar(MusicNormal)->value(), 5);
    EXPECT_EQ(writer.sent.back(), (Write{MusicNormal, 5, false}));
}

TEST_F(ChannelHandlersTest, LimitHoldsTheOtherVolumesDown) {
    // A download shows a normal volume above its limit as it is, and sends nothing.
    download({{MicNormal, 50}, {MicLimit, 30}});
    EXPECT_EQ(bar(MicNormal)->value(), 50);
    // A fall from 50 to 49 is still above the limit of 30, so the bar lands on 30. Only the 30 is
    // written, never the 49.
    bar(MicNormal)->setValue(49);
    EXPECT_EQ(bar(MicNormal)->value(), 30);
    EXPECT_EQ(pane(MicNormal)->text(), "30");
    EXPECT_EQ(writer.sent, (std::vector<Write>{{MicNormal, 30, false}}));

    download({{EffectNormal, 40}, {EffectStart, 50}, {EffectLimit, 60}});
    // Lowering the limit to 10 pulls down the start volume from 50 and the normal volume from 40.
    // The comparison also fixes the order: both lowered volumes are written before the limit.
    bar(EffectLimit)->setValue(10);
    EXPECT_EQ(bar(EffectStart)->value(), 10);
    EXPECT_EQ(bar(EffectNormal)->value(), 10);
    EXPECT_EQ(writer.sent,
              (std::vector<Write>{
                  {EffectStart, 10, false}, {EffectNormal, 10, false}, {EffectLimit, 10, false}}));
}

TEST_F(ChannelHandlersTest, PhaseAndMuteToggleAndWrite) {
    auto* phase = control<BitmapButton>("MainMusPhaseBtn");
    // A word of 1 shows as "+", so the two clicks below write 0 and then 1.
    download({{phase->address(), 1}});
    EXPECT_EQ(phase->text(), "+");
    QTest::mouseClick(phase, Qt::LeftButton);
    EXPECT_EQ(phase->text(), "-");
    QTest::mouseClick(phase, Qt::LeftButton);
    EXPECT_EQ(phase->text(), "+");
    auto* mute = control<BitmapButton>("MainLmuteBtn");
    QTest::mouseClick(mute, Qt::LeftButton);
    EXPECT_EQ(mute->resting(), BitmapButton::Resting::Down);
    const auto p = phase->address();
    const auto m = mute->address();
    EXPECT_EQ(writer.sent, (std::vector<Write>{{p, 0, false}, {p, 1, false}, {m, 1, false}}));
}

TEST_F(ChannelHandlersTest, RadioGroupsWriteTheirValue) {
    openTab(3);  // Main output, its high-pass on
    download({{0x0510, 20}});
    const QPolygonF before = form.GraphPicture->curve();
    QTest::mouseClick(control<BitmapButton>("MainMusHPslope2"), Qt::LeftButton);
    // A radio button writes its number less one: slope button 2 writes 1, and button 3 of the MIC
    // group below writes 2.
    EXPECT_EQ(writer.sent.back(), (Write{0x0512, 1, false}));
    EXPECT_TRUE(control<BitmapButton>("MainMusHPslope2")->stayDown());
    EXPECT_NE(form.GraphPicture->curve(), before);  // the steeper high-pass is drawn

    QTest::mouseClick(control<BitmapButton>("MicFBERadioBtn3"), Qt::LeftButton);
    EXPECT_EQ(writer.sent.back(), (Write{0x0101, 2, false}));
}

TEST_F(ChannelHandlersTest, UserLevelGatesTheAdministratorControls) {
    download({{0x090C, 0}});
    // A click on a disabled control does nothing, so the group is opened by hand. Choosing a level
    // closes it again, which is why it is reopened before the second click.
    control("SysUserMangerGrop")->setEnabled(true);  // as the system password does
    QTest::mouseClick(control<BitmapButton>("SysManagerBtn"), Qt::LeftButton);
    EXPECT_EQ(writer.sent.back(), (Write{0x090C, 1, false}));
    EXPECT_FALSE(control("SysUserMangerGrop")->isEnabled());
    EXPECT_TRUE(control("SignRzGroup")->isEnabled());
    EXPECT_TRUE(control("RzBmpButton138")->isEnabled());

    control("SysUserMangerGrop")->setEnabled(true);
    QTest::mouseClick(control<BitmapButton>("SysUserBtn"), Qt::LeftButton);
    EXPECT_EQ(writer.sent.back(), (Write{0x090C, 0, false}));
    EXPECT_FALSE(control("SignRzGroup")->isEnabled());
    EXPECT_FALSE(control("RzBmpButton138")->isEnabled());
}

TEST_F(ChannelHandlersTest, AutoLocksTheSceneControlsButTheUserQFollowsItsType) {
    for (int type : {4, 0}) {  // "USER 24dB", then "Besell 24dB"
        // Each pass puts word 0x0000 back to 1, so the click on Auto starts from the same state
        // for both types.
        download({{0x0000, 1}, {0x0608, type}});
        QTest::mouseClick(control<BitmapButton>("AutoModeBtn"), Qt::LeftButton);
        EXPECT_EQ(writer.sent, (std::vector<Write>{{0x0000, 0, false}}));
        for (const char* name : {"SingModeBtn", "DiscoModeBtn", "MainMusLevelBar", "SubMusHPType"})
            EXPECT_FALSE(control(name)->isEnabled()) << name;
        EXPECT_TRUE(control("MainRmsAttackBar")->isEnabled());
        // The user Q is enabled from type 3 upwards, even in Auto: type 4 leaves it enabled, type
        // 0 does not.
        EXPECT_EQ(control("SubMusHPuserQBar")->isEnabled(), type >= 3) << type;
    }
}

TEST_F(ChannelHandlersTest, DiscoShowsTheDiscoSetOfTheScenedWords) {
    // One word has a value in each scene's set, 30 in scene 0 and 70 in scene 1. Both are set
    // directly because download() fills only the current scene's.
    model.SetImage(Main, MirrorToImageIndex(Main, 0, 0), 30);
    model.SetImage(Main, MirrorToImageIndex(Main, 0, 1), 70);
    form.windowRefresh().RefreshFromMirror(AllBlocks);
    writer.sent.clear();
    QTest::mouseClick(control<BitmapButton>("DiscoModeBtn"), Qt::LeftButton);
    // Only the scene word is sent. The bar's move to 70 shows a stored value and must not be
    // written back.
    EXPECT_EQ(writer.sent, (std::vector<Write>{{0x0001, 1, false}}));
    EXPECT_EQ(model.currentScene, 1);
    EXPECT_EQ(control<TrackBar>("MainMusLevelBar")->value(), 70);
    QTest::mouseClick(control<BitmapButton>("SingModeBtn"), Qt::LeftButton);
    EXPECT_EQ(control<TrackBar>("MainMusLevelBar")->value(), 30);
}

TEST_F(ChannelHandlersTest, MicGroupBSendsNothingAndRedirectsTheMicWrites) {
    openTab(1);
    QTest::mouseClick(control<BitmapButton>("MicBBtn"), Qt::LeftButton);
    EXPECT_TRUE(writer.sent.empty());
    EXPECT_EQ(form.graph().curveColour(), QColor(255, 102, 0));
    control<TrackBar>("MicHPFreBar")->setValue(12);
    // Stops the test here if nothing was written, as back() on an empty vector is undefined.
    ASSERT_FALSE(writer.sent.empty());
    // The write path sends every MIC write where the group puts it.
    EXPECT_EQ(model.micGroup, 1);
    // The test maps the recorded address itself; with group 1 chosen it must come out as 0x0200.
    EXPECT_EQ(model.ApplyMicGroup(writer.sent.back().address), 0x0200);
}

TEST_F(ChannelHandlersTest, MicGroupButtonsShowTheChosenGroupsWords) {
    // The bar keeps one address for both groups. The same index holds 10 in MicA and 40 in MicB,
    // so the value shown tells which block was read.
    const auto hpf = control<TrackBar>("MicHPFreBar")->address();
    model.SetImage(MicA, IndexOf(hpf), 10);
    model.SetImage(MicB, IndexOf(hpf), 40);
    form.windowRefresh().RefreshFromMirror(AllBlocks);
    openTab(1);
    EXPECT_EQ(control<TrackBar>("MicHPFreBar")->value(), 10);
    QTest::mouseClick(control<BitmapButton>("MicBBtn"), Qt::LeftButton);
    EXPECT_EQ(control<TrackBar>("MicHPFreBar")->value(), 40);
    QTest::mouseClick(control<BitmapButton>("MicABtn"), Qt::LeftButton);
    EXPECT_EQ(control<TrackBar>("MicHPFreBar")->value(), 10);
    EXPECT_TRUE(writer.sent.empty());
}

// Chosen for the tab being opened, in both directions between Music and MIC.
TEST_F(ChannelHandlersTest, WithMicGroupBTheCurveIsOrangeExactlyOnTheMicTab) {
    const QColor orange(255, 102, 0), blue(0, 204, 255), outputs(153, 255, 255);
    // The colour EQlabel's text is drawn in, as its look gives it.
    auto labelColour = [this] {
        // Pending events run first, so a change of look still waiting in the queue is in the
        // palette when it is read.
        QApplication::processEvents();
        return form.graph().EQlabel()->palette().color(QPalette::WindowText).name();
    };
    // Choosing group B while Music is open must leave the curve blue.
    QTest::mouseClick(control<BitmapButton>("MicBBtn"), Qt::LeftButton);  // on Music
    EXPECT_EQ(form.graph().curveColour(), blue);
    const struct {
        int tab;
        QColor colour;
    } cases[] = {{1, orange}, {0, blue}, {1, orange}, {3, outputs}, {2, blue}, {1, orange}};
    // MIC is entered from tabs 0 and 2 and left for tabs 0 and 3, so a colour kept from the
    // previous tab would be noticed.
    for (const auto& c : cases) {
        openTab(c.tab);
        EXPECT_EQ(form.graph().curveColour(), c.colour) << c.tab;
        EXPECT_EQ(labelColour().contains(orange.name()), c.colour == orange) << c.tab;
    }
    // Here the tab stays open, so the group button alone has to turn the curve and the label back.
    QTest::mouseClick(control<BitmapButton>("MicABtn"), Qt::LeftButton);  // on MIC
    EXPECT_EQ(form.graph().curveColour(), blue);
    EXPECT_FALSE(labelColour().contains(orange.name()));
}

TEST_F(ChannelHandlersTest, ListsWriteTheirIndexAndTheSubQFollowsItsType) {
    choose(control<DropDownList>("SysMusInputLevelBox"), 1);
    EXPECT_EQ(writer.sent.back(), (Write{0x0903, 1, false}));
    // The list and this button show the same setting, so choosing index 1 also puts the second
    // button down.
    EXPECT_TRUE(control<BitmapButton>("SysMusInputLevel2")->stayDown());

    openTab(5);  // SUB output
    // Type 4 enables the user Q first, so the later change to type 2 has something to disable. The
    // curve taken in between is type 4's.
    choose(control<DropDownList>("SubMusLPType"), 4);
    EXPECT_TRUE(control("SubMusLPuserQBar")->isEnabled());
    const QPolygonF before = form.GraphPicture->curve();
    choose(control<DropDownList>("SubMusLPType"), 2);  // "Link Riley 24dB"
    EXPECT_EQ(writer.sent.back(), (Write{0x060E, 2, false}));
    EXPECT_FALSE(control("SubMusLPuserQBar")->isEnabled());
    EXPECT_NE(form.GraphPicture->curve(), before);
}

TEST_F(ChannelHandlersTest, InAutoTheCommonEditorLeavesTheMusicBandsAlone) {
    QTest::mouseClick(control<BitmapButton>("AutoModeBtn"), Qt::LeftButton);
    writer.sent.clear();
    // The value held before either attempt; the bar's move and the edit step must both leave it as
    // it is.
    const int gain =
        model.Mirror(static_cast<ParamAddress>(control<TrackBar>("ComEQGainBar")->tag()));
    auto* common = control<TrackBar>("ComEQGainBar");
    // The bar is put back within this call: the next line reads it without any events being run.
    common->setValue(common->value() + 10);
    EXPECT_EQ(common->value(), gain);  // put back
    auto* spin = control<QWidget>("ComEQGainUpDownBtn");
    ASSERT_NE(spin, nullptr);
    form.valueEntry().ApplyEditText(EditStep::Up);  // the keys and the wheel end here
    EXPECT_TRUE(writer.sent.empty());
    EXPECT_EQ(model.Mirror(common->address()), gain);
}

}  // namespace
}  // namespace vantrel
