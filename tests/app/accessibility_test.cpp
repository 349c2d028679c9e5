// What a screen reader hears of the window's lists and sliders, read from the accessible
// interfaces as Qt's AT-SPI bridge reads them (name, role, value text, description, value).
#include <gtest/gtest.h>

#include <QAccessible>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include "app/main_window.h"
#include "tests/support/find_control.h"
#include "tests/support/screen_reader.h"
#include "widgets/bitmap_button.h"
#include "widgets/containers.h"
#include "widgets/drop_down_list.h"
#include "widgets/edit_box.h"
#include "widgets/form_builder.h"
#include "widgets/spin_buttons.h"
#include "widgets/track_bar.h"

namespace vantrel {
namespace {

using testing::FindControl;

class AccessibilityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form.onBuildBindings();
        form.TabButtonClick(form.TabButtons[0]);  // points the common editor at a band
    }

    static QAccessibleInterface* Of(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }

    const testing::ScreenReader reader;  // there before the window
    ParameterModel model;
    MainWindow form{model};
};

// Qt's own list interface answers the name with the current item on Linux ("PEQ" 29 times).
TEST_F(AccessibilityTest, EveryListIsNamedByWhatItSetsAndSpeaksItsItemAsValue) {
    const QList<DropDownList*> lists = form.findChildren<DropDownList*>();
    EXPECT_GE(lists.size(), 47);
    QSet<QString> names;
    for (DropDownList* list : lists) {
        QAccessibleInterface* iface = Of(list);
        ASSERT_NE(iface, nullptr);
        const QString name = iface->text(QAccessible::Name);
        EXPECT_EQ(iface->role(), QAccessible::ComboBox) << list->objectName().toStdString();
        EXPECT_EQ(name, list->accessibleName()) << list->objectName().toStdString();
        EXPECT_FALSE(name.isEmpty()) << list->objectName().toStdString();
        EXPECT_EQ(iface->text(QAccessible::Value), list->currentText());
        EXPECT_EQ(iface->text(QAccessible::Description), list->currentText());
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names.insert(name);
    }
    EXPECT_TRUE(names.contains(QStringLiteral("Music EQ band 1 type")));

    // A new item is the value; the name stays.
    DropDownList* type = nullptr;
    for (DropDownList* list : lists)
        if (list->accessibleName() == QLatin1String("Music EQ band 2 type")) type = list;
    ASSERT_NE(type, nullptr);
    type->setCurrentIndex(2);
    EXPECT_EQ(Of(type)->text(QAccessible::Name), QStringLiteral("Music EQ band 2 type"));
    EXPECT_EQ(Of(type)->text(QAccessible::Value), QStringLiteral("HSEQ"));
    EXPECT_EQ(Of(type)->text(QAccessible::Description), QStringLiteral("HSEQ"));
}

// Qt's slider interface reports the raw step ("135" for 3.0 dB, a table index for a
// frequency); a reader must hear what the pane shows, and hear it change.
TEST_F(AccessibilityTest, SlidersSpeakTheirValueInTheWindowsScaleAsTheyMove) {
    struct Case {
        const char* bar;
        int step;
        const char* text;
        double number;
    };
    const Case cases[] = {
        {"ComEQGainBar", 135, "3.0 dB", 3.0},
        {"ComEQGainBar", 0, "-24.0 dB", -24.0},
        {"ComEQFreBar", 204, "1000.0 Hz", 1000},
        {"ComEQQvalueBar", 16, "1.00", 1.0},
        {"MicHPFreBar", 0, "Off", 0},
        {"MicHPFreBar", 100, "132.0 Hz", 132},
        {"MainMusLevelBar", 42, "84 %", 84},
        {"MainMusLevelBar", 100, "200 %", 200},
    };
    for (const Case& c : cases) {
        auto* bar = FindControl<TrackBar>(form, c.bar);
        ASSERT_NE(bar, nullptr) << c.bar;
        bar->setValue(c.step);
        QAccessibleInterface* iface = Of(bar);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::Slider);
        EXPECT_EQ(iface->text(QAccessible::Name), bar->accessibleName()) << c.bar;
        EXPECT_EQ(iface->text(QAccessible::Value), QString::fromUtf8(c.text)) << c.bar;
        EXPECT_EQ(iface->text(QAccessible::Description), QString::fromUtf8(c.text)) << c.bar;
        ASSERT_NE(iface->valueInterface(), nullptr);
        EXPECT_DOUBLE_EQ(iface->valueInterface()->currentValue().toDouble(), c.number) << c.bar;
    }

    // A reader that sets the value sets the nearest step of the scale.
    auto* gain = FindControl<TrackBar>(form, "ComEQGainBar");
    Of(gain)->valueInterface()->setCurrentValue(-3.0);
    EXPECT_EQ(gain->value(), 105);
}

// No slider speaks a bare step where its pane shows a unit.
TEST_F(AccessibilityTest, NoSliderWithAUnitSpeaksABareNumber) {
    for (TrackBar* bar : form.findChildren<TrackBar*>()) {
        if (bar->role() == ControlRole::VolumeSlider) continue;  // the volumes are bare steps
        bar->setValue(bar->maximum());
        const QString text = Of(bar)->text(QAccessible::Value);
        EXPECT_FALSE(text.isEmpty()) << bar->objectName().toStdString();
        EXPECT_NE(text, QString::number(bar->maximum())) << bar->objectName().toStdString();
    }
}

// A spin pair is one widget; a reader hears its two arrows as two push buttons under it,
// down (or left) first, each named after the pair, told its range, placed where it is drawn
// and pressed with the Press action as a button is.
TEST_F(AccessibilityTest, EverySpinPairIsTwoPushButtonsAReaderCanPress) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QList<SpinButtons*> pairs = form.findChildren<SpinButtons*>();
    EXPECT_EQ(pairs.size(), 144);
    for (SpinButtons* pair : pairs) {
        const std::string what = pair->objectName().toStdString();
        QAccessibleInterface* iface = Of(pair);
        ASSERT_NE(iface, nullptr) << what;
        EXPECT_EQ(iface->text(QAccessible::Name), pair->accessibleName()) << what;
        ASSERT_EQ(iface->childCount(), 2) << what;
        const SpinButtons::Arrow arrows[] = {SpinButtons::Arrow::DownLeft,
                                             SpinButtons::Arrow::UpRight};
        const char* endings[] = {" down", " up"};
        for (int i = 0; i < 2; ++i) {
            QAccessibleInterface* arrow = iface->child(i);
            ASSERT_NE(arrow, nullptr) << what;
            EXPECT_EQ(arrow, iface->child(i)) << what;  // one interface, kept
            EXPECT_EQ(iface->indexOfChild(arrow), i) << what;
            EXPECT_EQ(arrow->parent(), iface) << what;
            EXPECT_EQ(arrow->role(), QAccessible::PushButton) << what;
            EXPECT_EQ(arrow->text(QAccessible::Name),
                      pair->accessibleName() + QString::fromLatin1(endings[i]))
                << what;
            EXPECT_EQ(arrow->text(QAccessible::Description), pair->toolTip()) << what;
            EXPECT_FALSE(arrow->state().focusable) << what;
            EXPECT_EQ(arrow->state().invisible, !pair->isVisible()) << what;
            ASSERT_NE(arrow->actionInterface(), nullptr) << what;
            EXPECT_EQ(arrow->actionInterface()->actionNames(),
                      pair->isEnabled() ? QStringList{QAccessibleActionInterface::pressAction()}
                                        : QStringList{})
                << what;
            if (pair->isVisible()) {
                const QRect r = pair->arrowRect(arrows[i]);
                EXPECT_EQ(arrow->rect(), QRect(pair->mapToGlobal(r.topLeft()), r.size())) << what;
                const QPoint middle = arrow->rect().center();
                EXPECT_EQ(iface->childAt(middle.x(), middle.y()), arrow) << what;
            }
        }
    }

    // The Press action: pressed for a moment, then one click.
    auto* frequency = FindControl<SpinButtons>(form, "MusFreUpDownBtn1");
    ASSERT_NE(frequency, nullptr);
    QSignalSpy ups(frequency, &SpinButtons::upRightClick);
    QSignalSpy downs(frequency, &SpinButtons::downLeftClick);
    QAccessibleInterface* up = Of(frequency)->child(1);
    up->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(up->state().pressed);
    EXPECT_FALSE(Of(frequency)->child(0)->state().pressed);
    EXPECT_EQ(ups.size(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !up->state().pressed; }, 5000));
    QTest::qWait(600);
    EXPECT_EQ(ups.size(), 1);
    EXPECT_EQ(downs.size(), 0);
    EXPECT_EQ(FindControl<EditBox>(form, "MusFreEdit1")->text(), QStringLiteral("22.1"));
}

// An on/off button is a check box, checked while on; a choice group's members are radio
// buttons, the chosen one checked, click after click.
TEST_F(AccessibilityTest, OnOffButtonsAndChoicesTellTheirStateAsItChanges) {
    struct Case {
        const char* click;
        std::vector<std::pair<const char*, bool>> checked;  // after the click
    };
    const Case cases[] = {
        {"MainLmuteBtn", {{"MainLmuteBtn", true}, {"MainRmuteBtn", false}}},
        {"MainLmuteBtn", {{"MainLmuteBtn", false}}},
        {"SubMusPhaseBtn", {{"SubMusPhaseBtn", true}}},  // "-": turned over
        {"SubMusPhaseBtn", {{"SubMusPhaseBtn", false}}},
        {"SysMusInputLevel3",
         {{"SysMusInputLevel", false}, {"SysMusInputLevel2", false}, {"SysMusInputLevel3", true}}},
        {"SysInput2", {{"SysInput", false}, {"SysInput2", true}}},
        {"SysInput", {{"SysInput", true}, {"SysInput2", false}}},
        {"DiscoModeBtn", {{"SingModeBtn", false}, {"DiscoModeBtn", true}}},
        {"SingModeBtn", {{"SingModeBtn", true}, {"DiscoModeBtn", false}}},
    };
    for (const Case& c : cases) {
        auto* clicked = FindControl<BitmapButton>(form, c.click);
        ASSERT_NE(clicked, nullptr) << c.click;
        clicked->click();
        for (const auto& [name, on] : c.checked) {
            auto* button = FindControl<BitmapButton>(form, name);
            ASSERT_NE(button, nullptr) << name;
            QAccessibleInterface* iface = Of(button);
            const bool onOff = std::string(name).find("mute") != std::string::npos ||
                               std::string(name).find("Phase") != std::string::npos;
            EXPECT_EQ(iface->role(), onOff ? QAccessible::CheckBox : QAccessible::RadioButton)
                << name;
            EXPECT_TRUE(iface->state().checkable) << c.click << " " << name;
            EXPECT_EQ(iface->state().checked, on) << c.click << " " << name;
        }
    }

    // A button that sets nothing stays a plain push button a reader can press.
    QAccessibleInterface* reset = Of(FindControl<BitmapButton>(form, "EQResetBtn"));
    EXPECT_EQ(reset->role(), QAccessible::Button);
    EXPECT_FALSE(reset->state().checkable);
    EXPECT_EQ(reset->text(QAccessible::Name),
              FindControl<BitmapButton>(form, "EQResetBtn")->accessibleName());
    EXPECT_EQ(reset->actionInterface()->actionNames().value(0),
              QAccessibleActionInterface::pressAction());
}

// The captions a group draws reach a reader as static texts among the group's children, each
// where its label was built (before the control it names), and found at its place.
TEST_F(AccessibilityTest, CaptionsAGroupDrawsAreReadAsTextsInTheirPlace) {
    GroupBox group(QStringLiteral("ReadGrop"), QStringLiteral("Band"));
    group.setGeometry(40, 40, 240, 90);
    form::FixedCaption(QStringLiteral("Gain"), &group, QRect(8, 20, 60, 22));
    auto* edit = new EditBox(QStringLiteral("ReadGainEdit"), &group);
    edit->setGeometry(70, 20, 60, 22);
    form::FixedCaption(QStringLiteral("dB"), &group, QRect(134, 20, 30, 22));
    form::FixedCaption(QStringLiteral("Q"), &group, QRect(8, 50, 60, 22));
    group.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&group));

    QAccessibleInterface* g = Of(&group);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->text(QAccessible::Name), QStringLiteral("Band"));
    ASSERT_EQ(g->childCount(), 4);
    const QStringList texts{QStringLiteral("Gain"), QString(), QStringLiteral("dB"),
                            QStringLiteral("Q")};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface* child = g->child(i);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(g->indexOfChild(child), i);
        EXPECT_EQ(child->parent(), g);
        if (i == 1) {
            EXPECT_EQ(child->object(), edit);
            continue;
        }
        EXPECT_EQ(child->role(), QAccessible::StaticText);
        EXPECT_EQ(child->text(QAccessible::Name), texts[i]);
        EXPECT_FALSE(child->state().invisible);
        EXPECT_EQ(g->childAt(child->rect().center().x(), child->rect().center().y()), child);
    }
    EXPECT_EQ(g->child(2)->rect(), QRect(group.mapToGlobal(QPoint(134, 20)), QSize(30, 22)));
}

}  // namespace
}  // namespace vantrel
