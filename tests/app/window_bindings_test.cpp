#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include "app/tform1.h"
#include "widgets/bitmap_button.h"
#include "widgets/containers.h"
#include "widgets/picture.h"
#include "widgets/spin_buttons.h"
#include "widgets/status_pane.h"
#include "widgets/track_bar.h"

namespace vantrel {
namespace {

class WindowBindingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    QWidget* named(const char* name) { return form.findChild<QWidget*>(name); }
    BindingTable& table() { return form.bindings(); }

    ParameterModel model;
    TForm1 form{model};
};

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
    EXPECT_EQ(table().ControlAt(Plane::Primary, 0x014D), named("MicQEdit15"));
    EXPECT_EQ(table().ControlAt(Plane::Primary, 0x014E), named("MicQEdit15"));
}

TEST_F(WindowBindingsTest, BandTypePicturesAndGainSliderSitInTheExtraPlane) {
    const char* pictures[] = {"MusPEQBtn1", "MusLSQBtn1", "MusHSQBtn1"};
    for (int s = 0; s < 3; ++s) {
        auto* picture = qobject_cast<Picture*>(table().ControlAt(Plane::Extra, 0x0004, s));
        ASSERT_NE(picture, nullptr) << s;
        EXPECT_EQ(picture->objectName(), pictures[s]);
        EXPECT_EQ(picture->hint(), QString::number(s));
        EXPECT_EQ(picture->tag(), 0x0004);
    }
    EXPECT_EQ(table().ControlAt(Plane::Extra, 0x0006, 0), named("MusEQGainBar1"));
}

TEST_F(WindowBindingsTest, NothingIsBoundInBlocksTwoAndTen) {
    for (int block : {2, 10})
        for (int index = 0; index < BindingTable::SlotsPerBlock; ++index) {
            const ParamAddress a = MakeAddress(block, index);
            for (Plane plane : {Plane::Primary, Plane::ValuePane, Plane::Spin})
                EXPECT_EQ(table().ControlAt(plane, a), nullptr) << std::hex << a;
            for (int s = 0; s < 3; ++s) EXPECT_EQ(table().ControlAt(Plane::Extra, a, s), nullptr);
        }
}

TEST_F(WindowBindingsTest, EveryBindingNamesAControlOfTheWindow) {
    for (const BindingRow& row : BindingRows())
        EXPECT_NE(table().Find(QString::fromStdString(row.name)), nullptr) << row.name;
    EXPECT_EQ(model.Image(Music, 0), 1);  // Manual mode at start
}

TEST_F(WindowBindingsTest, RebuildingGivesTheSameState) {
    QWidget* before = table().ControlAt(Plane::ValuePane, 0x0817);
    form.onBuildBindings();
    EXPECT_EQ(table().ControlAt(Plane::ValuePane, 0x0817), before);
    EXPECT_EQ(BindingTable::AddressOf(named("MicQEdit15")), 0x014E);
}

TEST_F(WindowBindingsTest, AutoModeDisablesOnlyTheSceneDoubledControls) {
    table().SetSceneControlsEnabled(false);
    for (const char* name :
         {"MainMusLevelBar", "SurMusHPFreBar", "SurHPFreUpDownBtn", "MainMusHPslope",
          "MainMusHPslope2", "SubMusHPType", "SingModeBtn", "DiscoModeBtn", "MusScrollBox"})
        EXPECT_FALSE(named(name)->isEnabled()) << name;
    for (const char* name : {"MainRmsAttackBar", "SurRmsAttackBar", "MicHPFreBar", "AutoModeBtn"})
        EXPECT_TRUE(named(name)->isEnabled()) << name;
    table().SetSceneControlsEnabled(true);
    EXPECT_TRUE(named("MainMusLevelBar")->isEnabled());
}

// Every control an operator uses has a name a screen reader can speak, and no two share one.
TEST_F(WindowBindingsTest, OperatorControlsHaveUniqueAccessibleNames) {
    QSet<QString> seen;
    int checked = 0;
    for (QWidget* w : form.findChildren<QWidget*>()) {
        const bool operated = qobject_cast<QAbstractButton*>(w) ||
                              qobject_cast<QAbstractSlider*>(w) || qobject_cast<QLineEdit*>(w) ||
                              qobject_cast<QComboBox*>(w) || qobject_cast<StatusPane*>(w) ||
                              qobject_cast<Picture*>(w) || qobject_cast<TextLabel*>(w);
        if (!operated || w->objectName() == "Example" || w->objectName() == "ExampleBtn" ||
            w->objectName() == "ComComboBox1" || !w->window() || w->parent() == nullptr)
            continue;
        // The scroll areas' own bars and the list's corner button belong to Qt's views.
        if (qobject_cast<QScrollBar*>(w) || qobject_cast<QAbstractItemView*>(w->parentWidget()))
            continue;
        if (w->objectName().startsWith("qt_")) continue;
        const QString name = w->accessibleName();
        EXPECT_FALSE(name.trimmed().isEmpty())
            << w->metaObject()->className() << " " << w->objectName().toStdString();
        EXPECT_FALSE(seen.contains(name)) << name.toStdString();
        seen.insert(name);
        ++checked;
    }
    EXPECT_GT(checked, 700);
    auto* pane = form.findChild<StatusPane*>("EchoTimePane");
    pane->setValueText("200");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(pane)->text(QAccessible::Description), "200");
}

// Before any download every bar stands at 0 and its pane reads 0 in the pane's scale.
TEST(WindowStartTest, PanesOfBarsAtZeroShowTheirScalesTextFromTheStart) {
    ParameterModel model;
    TForm1 form{model};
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
    for (StatusPane* pane : form.findChildren<StatusPane*>())
        if (pane->tag() != 0)
            EXPECT_FALSE(pane->text().isEmpty()) << pane->objectName().toStdString();
}

}  // namespace
}  // namespace vantrel
