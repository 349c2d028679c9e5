/*
 * Builds the main window over a fresh parameter model and checks the tie between its controls and
 * the parameter addresses in both directions: from a control to the address in its tag, and from a
 * plane and an address back to the control. An address can have a control in several planes at
 * once, so a lookup needs both parts. The fixture's tests share helpers for the two directions and
 * show the window first. The remaining test works on a window that is never shown, because it
 * looks at the texts present straight after construction. Further checks cover enabling and
 * disabling, rebuilding, and the names given to screen readers.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include "app/main_window.h"
#include "tests/support/screen_reader.h"
#include "widgets/bitmap_button.h"
#include "widgets/containers.h"
#include "widgets/picture.h"
#include "widgets/spin_buttons.h"
#include "widgets/status_pane.h"
#include "widgets/tagged_control.h"
#include "widgets/track_bar.h"

namespace vantrel {
namespace {

// GoogleTest makes a new fixture object for each test, so a test may disable controls, rebuild the
// bindings or change a pane's text without the next one seeing it.
class WindowBindingsTest : public ::testing::Test {
  protected:
    // A failed ASSERT here keeps the test body from running, so no test works on a window that
    // never came up.
    void SetUp() override {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    // Gives nullptr when the window has no child of that name, at any depth. Callers that pass a
    // name from a table assert on the result before using it, so that a misspelt name fails with
    // the name printed.
    QWidget* named(const char* name) { return form.findChild<QWidget*>(name); }
    // A reference to the window's own table, not a copy: what a test switches here acts on the
    // live controls.
    BindingTable& table() { return form.bindings(); }

    // Must stay declared before the window. Members are built in order of declaration and
    // destroyed in reverse, so the model exists when the window's constructor receives it and
    // outlives the window.
    ParameterModel model;
    MainWindow form{model};
};

// Goes from control to address. Controls that serve one parameter carry the same word: the edit
// MicQEdit15 and its spin button MIcQUpDownBtn15 both give 0x014E.
TEST_F(WindowBindingsTest, TagsCarryTheWordOfEachControl) {
    const struct {
        const char* name;
        int address;
    } cases[] = {
        {"EchoTimeBar", 0x0307},        {"SurRdelayPane", 0x0817},
        {"MicQEdit15", 0x014E},         {"MIcQUpDownBtn15", 0x014E},
        {"MainMusHPslope2", 0x0512},    {"CenterMusHPslope2", 0x0712},
        {"MainHPFreUpDownBtn", 0x0510}, {"SubMusHPuserQUpDownBtn", 0x060C},
        {"MusEQGainBar1", 0x0006},      {"SysMusNormalVolBar", 0x0920},
        {"SysInput", 0x090E},           {"SysMusInputLevelBox", 0x0903},
    };
    for (const auto& c : cases) {
        QWidget* w = named(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(BindingTable::AddressOf(w), c.address) << c.name;
    }
    // The way back from address to control is not one to one. The edit's tag is 0x014E, yet the
    // address before it, 0x014D, leads to the same edit, so a value arriving for either address
    // finds it.
    EXPECT_EQ(table().ControlAt(Plane::Primary, 0x014D), named("MicQEdit15"));
    EXPECT_EQ(table().ControlAt(Plane::Primary, 0x014E), named("MicQEdit15"));
}

// One address holds three pictures here, told apart by the third argument of ControlAt. Slot 1 of
// 0x0004, for example, must be MusLSQBtn1 with the hint "1", while its tag is the plain 0x0004
// like that of its neighbours. The hint is therefore what tells the three apart once the control
// is in hand.
TEST_F(WindowBindingsTest, BandTypePicturesAndGainSliderSitInTheExtraPlane) {
    const char* pictures[] = {"MusPEQBtn1", "MusLSQBtn1", "MusHSQBtn1"};
    for (int s = 0; s < 3; ++s) {
        // The cast gives nullptr both for an empty slot and for a control of another class, so the
        // single ASSERT below covers the two cases.
        auto* picture = qobject_cast<Picture*>(table().ControlAt(Plane::Extra, 0x0004, s));
        ASSERT_NE(picture, nullptr) << s;
        EXPECT_EQ(picture->objectName(), pictures[s]);
        EXPECT_EQ(picture->hint(), QString::number(s));
        EXPECT_EQ(picture->tag(), 0x0004);
    }
    EXPECT_EQ(table().ControlAt(Plane::Extra, 0x0006, 0), named("MusEQGainBar1"));
}

// Walks each index of both blocks rather than a sample, so a row added by mistake at any place in
// them is caught.
TEST_F(WindowBindingsTest, NothingIsBoundInBlocksTwoAndTen) {
    for (int block : {2, 10})
        for (int index = 0; index < BindingTable::SlotsPerBlock; ++index) {
            // The failure message prints this in hex, the form in which the address tables here
            // are written.
            const ParamAddress a = MakeAddress(block, index);
            for (Plane plane : {Plane::Primary, Plane::ValuePane, Plane::Spin})
                EXPECT_EQ(table().ControlAt(plane, a), nullptr) << std::hex << a;
            // The extra plane is checked apart from the other three because its lookup also takes
            // a slot number, 0 to 2.
            for (int s = 0; s < 3; ++s) EXPECT_EQ(table().ControlAt(Plane::Extra, a, s), nullptr);
        }
}

// Starts from the rows and looks for the controls, the opposite direction to the hand-written
// tables. A control renamed in the window but not in its row fails here with the row's name.
TEST_F(WindowBindingsTest, EveryBindingNamesAControlOfTheWindow) {
    for (const BindingRow& row : BindingRows())
        EXPECT_NE(table().Find(QString::fromStdString(row.name)), nullptr) << row.name;
    // Nothing in the test sets this value, so it has to be there once the window has been built
    // and shown.
    EXPECT_EQ(model.Image(Music, 0), 1);  // Manual mode at start
}

// The second build must put the same widget object back in its place. The pointer is taken before
// the rebuild, so a new control under the old name would not pass.
TEST_F(WindowBindingsTest, RebuildingGivesTheSameState) {
    QWidget* before = table().ControlAt(Plane::ValuePane, 0x0817);
    form.onBuildBindings();
    EXPECT_EQ(table().ControlAt(Plane::ValuePane, 0x0817), before);
    EXPECT_EQ(BindingTable::AddressOf(named("MicQEdit15")), 0x014E);
}

// Calls the switch on the table directly instead of clicking a mode button, so only the choice of
// controls is under test. MainMusLevelBar goes grey while MainRmsAttackBar does not: the choice is
// made control by control, not for a whole output channel.
TEST_F(WindowBindingsTest, AutoModeDisablesOnlyTheSceneDoubledControls) {
    table().SetSceneControlsEnabled(false);
    for (const char* name :
         {"MainMusLevelBar", "SurMusHPFreBar", "SurHPFreUpDownBtn", "MainMusHPslope",
          "MainMusHPslope2", "SubMusHPType", "SingModeBtn", "DiscoModeBtn", "MusScrollBox"})
        EXPECT_FALSE(named(name)->isEnabled()) << name;
    // These must stay usable while the others are off. In Qt isEnabled() is also false when a
    // parent is disabled, so this also shows that no container around them was switched off.
    for (const char* name : {"MainRmsAttackBar", "SurRmsAttackBar", "MicHPFreBar", "AutoModeBtn"})
        EXPECT_TRUE(named(name)->isEnabled()) << name;
    // Switching back has to undo the disabling.
    table().SetSceneControlsEnabled(true);
    EXPECT_TRUE(named("MainMusLevelBar")->isEnabled());
}

// Every control an operator uses has a name a screen reader can speak, and no two share one.
TEST_F(WindowBindingsTest, OperatorControlsHaveUniqueAccessibleNames) {
    // A named local so that it lives to the end of the test; an unnamed temporary would be
    // destroyed before the loop reads its first name.
    const testing::ScreenReader reader;  // the names as a reader gets them
    QSet<QString> seen;
    int checked = 0;
    for (QWidget* w : form.findChildren<QWidget*>()) {
        // qobject_cast also accepts subclasses, so these few base classes take in the window's own
        // buttons and bars. They also take in Qt's scroll bars, which are sliders too, hence the
        // exclusions below.
        const bool operated = qobject_cast<QAbstractButton*>(w) ||
                              qobject_cast<QAbstractSlider*>(w) || qobject_cast<QLineEdit*>(w) ||
                              qobject_cast<QComboBox*>(w) || qobject_cast<StatusPane*>(w) ||
                              qobject_cast<Picture*>(w) || qobject_cast<TextLabel*>(w);
        // The controls named here are exempt from both the naming and the uniqueness rule.
        if (!operated || w->objectName() == "Example" || w->objectName() == "ExampleBtn" ||
            w->objectName() == "ComComboBox1" || !w->window() || w->parent() == nullptr)
            continue;
        // The scroll areas' own bars and the list's corner button belong to Qt's views.
        if (qobject_cast<QScrollBar*>(w) || qobject_cast<QAbstractItemView*>(w->parentWidget()))
            continue;
        // Qt gives this prefix to helper widgets it creates inside its own controls, such as the
        // line edit of a spin box.
        if (w->objectName().startsWith("qt_")) continue;
        const QString name = w->accessibleName();
        // Trimmed first, so a name made only of spaces counts as no name.
        EXPECT_FALSE(name.trimmed().isEmpty())
            << w->metaObject()->className() << " " << w->objectName().toStdString();
        // Looked up before it is inserted, otherwise each name would collide with itself. Of two
        // controls sharing a name, the second one visited is reported.
        EXPECT_FALSE(seen.contains(name)) << name.toStdString();
        seen.insert(name);
        ++checked;
    }
    // Guards the loop itself: if the filters above came to skip nearly everything, the checks
    // inside would pass without having looked at the controls.
    EXPECT_GT(checked, 700);
    auto* pane = form.findChild<StatusPane*>("EchoTimePane");
    // The pane's value reaches a reader as the description, apart from the name, so the name stays
    // the same while the value changes.
    pane->setValueText("200");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(pane)->text(QAccessible::Description), "200");
}

// The words outside the EQ bands and their controls, written down from the design's binding
// tables rather than drawn from the rows that build the window: a row given a wrong address
// shows here. Plane::None: a further button of a radio group, found by its tag only.
TEST_F(WindowBindingsTest, ControlsOutsideTheBandsCarryTheDesignsAddresses) {
    // Rows with one address and different planes belong together: MicHPFreBar, MicHPFrePane and
    // MicHPFreUpDownBtn all stand at 0x0100 as primary, value pane and spin. The value pane plane
    // does not hold panes alone; for a pair of mode buttons such as AutoModeBtn and ManulModeBtn
    // it holds the second button.
    const struct {
        const char* name;
        int address;
        Plane plane;
    } cases[] = {
        {"AutoModeBtn", 0x0000, Plane::Primary},
        {"ManulModeBtn", 0x0000, Plane::ValuePane},
        {"DiscoModeBtn", 0x0001, Plane::Primary},
        {"SingModeBtn", 0x0001, Plane::ValuePane},
        {"MusEQAllpassBtn", 0x0003, Plane::Primary},
        {"MicHPFreBar", 0x0100, Plane::Primary},
        {"MicHPFrePane", 0x0100, Plane::ValuePane},
        {"MicHPFreUpDownBtn", 0x0100, Plane::Spin},
        {"MicFBERadioBtn1", 0x0101, Plane::Primary},
        {"EchoEffPhaseBtn", 0x0300, Plane::Primary},
        {"EchoEffLevelBar", 0x0301, Plane::Primary},
        {"EchoEffLevelPane", 0x0301, Plane::ValuePane},
        {"EchoDirectPhaseBtn", 0x0302, Plane::Primary},
        {"EchoDirectLevelBar", 0x0303, Plane::Primary},
        {"EchoDirectLevelPane", 0x0303, Plane::ValuePane},
        {"EchoHPFreBar", 0x0304, Plane::Primary},
        {"EchoHPFrePane", 0x0304, Plane::ValuePane},
        {"EchoHPFreUpDownBtn", 0x0304, Plane::Spin},
        {"EchoLPFreBar", 0x0305, Plane::Primary},
        {"EchoLPFrePane", 0x0305, Plane::ValuePane},
        {"EchoLPFreUpDownBtn", 0x0305, Plane::Spin},
        {"EchoPreDelayBar", 0x0306, Plane::Primary},
        {"EchoPreDelayPane", 0x0306, Plane::ValuePane},
        {"EchoTimeBar", 0x0307, Plane::Primary},
        {"EchoTimePane", 0x0307, Plane::ValuePane},
        {"EchoRepeatBar", 0x0308, Plane::Primary},
        {"EchoRepeatPane", 0x0308, Plane::ValuePane},
        {"EchoRTimeBar", 0x0309, Plane::Primary},
        {"EchoRTimePane", 0x0309, Plane::ValuePane},
        {"EchoRPreDelayBar", 0x030A, Plane::Primary},
        {"EchoRPreDelayPane", 0x030A, Plane::ValuePane},
        {"RvbEffPhaseBtn", 0x0400, Plane::Primary},
        {"RvbEffLevelBar", 0x0401, Plane::Primary},
        {"RvbEffLevelPane", 0x0401, Plane::ValuePane},
        {"RvbDirectPhaseBtn", 0x0402, Plane::Primary},
        {"RvbDirectLevelBar", 0x0403, Plane::Primary},
        {"RvbDirectLevelPane", 0x0403, Plane::ValuePane},
        {"RvbTimeBar", 0x0404, Plane::Primary},
        {"RvbTimePane", 0x0404, Plane::ValuePane},
        {"RvbPreDelayBar", 0x0405, Plane::Primary},
        {"RvbPreDelayPane", 0x0405, Plane::ValuePane},
        {"RvbHPFreBar", 0x0406, Plane::Primary},
        {"RvbHPFrePane", 0x0406, Plane::ValuePane},
        {"RvbHPFreUpDownBtn", 0x0406, Plane::Spin},
        {"RvbLPFreBar", 0x0407, Plane::Primary},
        {"RvbLPFrePane", 0x0407, Plane::ValuePane},
        {"RvbLPFreUpDownBtn", 0x0407, Plane::Spin},
        {"MainMusLevelBar", 0x0500, Plane::Primary},
        {"MainMusLevelPane", 0x0500, Plane::ValuePane},
        {"MainMusPhaseBtn", 0x0502, Plane::Primary},
        {"MainMicLevelBar", 0x0504, Plane::Primary},
        {"MainMicLevelPane", 0x0504, Plane::ValuePane},
        {"MainMicPhaseBtn", 0x0506, Plane::Primary},
        {"MainEchoLevelBar", 0x0508, Plane::Primary},
        {"MainEchoLevelPane", 0x0508, Plane::ValuePane},
        {"MainEchoPhaseBtn", 0x050A, Plane::Primary},
        {"MainRvbLevelBar", 0x050C, Plane::Primary},
        {"MainRvbLevelPane", 0x050C, Plane::ValuePane},
        {"MainRvbPhaseBtn", 0x050E, Plane::Primary},
        {"MainMusHPFreBar", 0x0510, Plane::Primary},
        {"MainMusHPFrePane", 0x0510, Plane::ValuePane},
        {"MainHPFreUpDownBtn", 0x0510, Plane::Spin},
        {"MainMusHPslope", 0x0512, Plane::Primary},
        {"MainMusHPslope2", 0x0512, Plane::ValuePane},
        {"MainRmsAttackBar", 0x0514, Plane::Primary},
        {"MainRmsAttackPane", 0x0514, Plane::ValuePane},
        {"MainRmsReleaseBar", 0x0515, Plane::Primary},
        {"MainRmsReleasePane", 0x0515, Plane::ValuePane},
        {"MainRmsLevelBar", 0x0516, Plane::Primary},
        {"MainRmsLevelPane", 0x0516, Plane::ValuePane},
        {"MainRmsRatioBar", 0x0517, Plane::Primary},
        {"MainRmsRatioPane", 0x0517, Plane::ValuePane},
        {"MainLdelayBar", 0x0518, Plane::Primary},
        {"MainLdelayPane", 0x0518, Plane::ValuePane},
        {"MainRdelayBar", 0x0519, Plane::Primary},
        {"MainRdelayPane", 0x0519, Plane::ValuePane},
        {"MainLmuteBtn", 0x051A, Plane::Primary},
        {"MainRmuteBtn", 0x051B, Plane::Primary},
        {"SubMusLevelBar", 0x0600, Plane::Primary},
        {"SubMusLevelPane", 0x0600, Plane::ValuePane},
        {"SubMusPhaseBtn", 0x0602, Plane::Primary},
        {"SubMicLevelBar", 0x0604, Plane::Primary},
        {"SubMicLevelPane", 0x0604, Plane::ValuePane},
        {"SubMicPhaseBtn", 0x0606, Plane::Primary},
        {"SubMusHPType", 0x0608, Plane::Primary},
        {"SubMusHPFreBar", 0x060A, Plane::Primary},
        {"SubMusHPFrePane", 0x060A, Plane::ValuePane},
        {"SubHPFreUpDownBtn", 0x060A, Plane::Spin},
        {"SubMusHPuserQBar", 0x060C, Plane::Primary},
        {"SubMusHPuserQPane", 0x060C, Plane::ValuePane},
        {"SubMusHPuserQUpDownBtn", 0x060C, Plane::Spin},
        {"SubMusLPType", 0x060E, Plane::Primary},
        {"SubMusLPFreBar", 0x0610, Plane::Primary},
        {"SubMusLPFrePane", 0x0610, Plane::ValuePane},
        {"SubLPFreUpDownBtn", 0x0610, Plane::Spin},
        {"SubMusLPuserQBar", 0x0612, Plane::Primary},
        {"SubMusLPuserQPane", 0x0612, Plane::ValuePane},
        {"SubMusLPuserQUpDownBtn", 0x0612, Plane::Spin},
        {"SubRmsAttackBar", 0x0614, Plane::Primary},
        {"SubRmsAttackPane", 0x0614, Plane::ValuePane},
        {"SubRmsReleaseBar", 0x0615, Plane::Primary},
        {"SubRmsReleasePane", 0x0615, Plane::ValuePane},
        {"SubRmsLevelBar", 0x0616, Plane::Primary},
        {"SubRmsLevelPane", 0x0616, Plane::ValuePane},
        {"SubRmsRatioBar", 0x0617, Plane::Primary},
        {"SubRmsRatioPane", 0x0617, Plane::ValuePane},
        {"SubdelayBar", 0x0618, Plane::Primary},
        {"SubdelayPane", 0x0618, Plane::ValuePane},
        {"SubmuteBtn", 0x0619, Plane::Primary},
        {"CenterMusHPslope", 0x0712, Plane::Primary},
        {"CenterMusHPslope2", 0x0712, Plane::ValuePane},
        {"CenterdelayBar", 0x0718, Plane::Primary},
        {"CenterdelayPane", 0x0718, Plane::ValuePane},
        {"CentermuteBtn", 0x0719, Plane::Primary},
        {"SurLdelayBar", 0x0816, Plane::Primary},
        {"SurLdelayPane", 0x0816, Plane::ValuePane},
        {"SurRdelayBar", 0x0817, Plane::Primary},
        {"SurRdelayPane", 0x0817, Plane::ValuePane},
        {"SurLmuteBtn", 0x0818, Plane::Primary},
        {"SurRmuteBtn", 0x0819, Plane::Primary},
        {"SysModeBox", 0x0902, Plane::Primary},
        {"SysMusInputLevelBox", 0x0903, Plane::Primary},
        {"SysMusStartVolBar", 0x0906, Plane::Primary},
        {"SysMusStartVolPane", 0x0906, Plane::ValuePane},
        {"SysMusMaxVolBar", 0x0907, Plane::Primary},
        {"SysMusMaxVolPane", 0x0907, Plane::ValuePane},
        {"SysMicStartVolBar", 0x0908, Plane::Primary},
        {"SysMicStartVolPane", 0x0908, Plane::ValuePane},
        {"SysMicMaxVolBar", 0x0909, Plane::Primary},
        {"SysMicMaxVolPane", 0x0909, Plane::ValuePane},
        {"SysEffStartVolBar", 0x090A, Plane::Primary},
        {"SysEffStartVolPane", 0x090A, Plane::ValuePane},
        {"SysEffMaxVolBar", 0x090B, Plane::Primary},
        {"SysEffMaxVolPane", 0x090B, Plane::ValuePane},
        {"SysUserBtn", 0x090C, Plane::Primary},
        {"SysPanelBtn1", 0x090D, Plane::Primary},
        {"SysInput", 0x090E, Plane::Primary},
        {"SysMusNormalVolBar", 0x0920, Plane::Primary},
        {"SysMusNormalVolPane", 0x0920, Plane::ValuePane},
        {"SysMicNormalVolBar", 0x0921, Plane::Primary},
        {"SysMicNormalVolPane", 0x0921, Plane::ValuePane},
        {"SysEffNormalVolBar", 0x0922, Plane::Primary},
        {"SysEffNormalVolPane", 0x0922, Plane::ValuePane},
        {"MicFBERadioBtn2", 0x0101, Plane::None},
        {"MicFBERadioBtn3", 0x0101, Plane::None},
        {"MicFBERadioBtn4", 0x0101, Plane::None},
        {"SysMusInputLevel", 0x0903, Plane::None},
        {"SysMusInputLevel2", 0x0903, Plane::None},
        {"SysMusInputLevel3", 0x0903, Plane::None},
        {"SysManagerBtn", 0x090C, Plane::None},
        {"SysPanelBtn2", 0x090D, Plane::None},
        {"SysInput2", 0x090E, Plane::None},
    };
    // The ASSERTs end the whole test at the first control that is absent or has no tag, since the
    // later lines use the pointer. A wrong address or plane is only recorded, and the remaining
    // rows are still checked.
    for (const auto& c : cases) {
        QWidget* control = named(c.name);
        ASSERT_TRUE(control) << c.name;
        const TaggedControl* tagged = AsTagged(control);
        ASSERT_TRUE(tagged) << c.name;
        EXPECT_EQ(tagged->tag(), c.address) << c.name;
        // The tag is compared for each row, the lookup only where the row names a plane.
        // MicFBERadioBtn2, for instance, carries 0x0101, but the primary place at that address
        // belongs to MicFBERadioBtn1.
        if (c.plane != Plane::None) {
            EXPECT_EQ(table().ControlAt(c.plane, static_cast<ParamAddress>(c.address)), control)
                << c.name;
        }
    }
}

// Before any download every bar stands at 0 and its pane reads 0 in the pane's scale.
TEST(WindowStartTest, PanesOfBarsAtZeroShowTheirScalesTextFromTheStart) {
    // Built here without the fixture and never shown, so the texts must come from construction
    // alone and not from a show event.
    ParameterModel model;
    MainWindow form{model};
    // A bar at 0 does not mean the text "0". Each pane turns the position into its own scale, so
    // the same 0 reads "0.5", "-20" or "Off" depending on the pane.
    const struct {
        const char* pane;
        const char* text;
    } cases[] = {
        {"MainRmsAttackPane", "0.5"}, {"SubMusHPuserQPane", "0.40"}, {"MainRmsReleasePane", "2"},
        {"MainRmsLevelPane", "-20"},  {"MainMusHPFrePane", "Off"},   {"MainMusLevelPane", "0"},
        {"SysMusNormalVolPane", "0"},
    };
    for (const auto& c : cases) {
        auto* pane = form.findChild<StatusPane*>(QString::fromLatin1(c.pane));
        ASSERT_TRUE(pane) << c.pane;
        EXPECT_EQ(pane->text(), QString::fromLatin1(c.text)) << c.pane;
    }
    // Widens the check from the sampled panes to each one with a nonzero tag. The exact text
    // differs by scale, so here it only has to be present; panes whose tag is 0 are passed over.
    for (StatusPane* pane : form.findChildren<StatusPane*>()) {
        if (pane->tag() != 0) {
            EXPECT_FALSE(pane->text().isEmpty()) << pane->objectName().toStdString();
        }
    }
}

}  // namespace
}  // namespace vantrel
