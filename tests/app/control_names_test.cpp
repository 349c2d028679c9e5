#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "app/tform1.h"
#include "params/binding_table.h"
#include "params/parameter_names.h"
#include "widgets/bitmap_button.h"
#include "widgets/containers.h"
#include "widgets/edit_box.h"
#include "widgets/picture.h"

namespace vantrel {
namespace {

// A widget the operator can click, type into, drag or scroll.
bool Operable(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const Picture*>(w) || qobject_cast<const TextLabel*>(w);
}

// A scroll bar its area never shows (the band areas are panned from code).
bool NeverShownBar(const QWidget* w) {
    const auto* bar = qobject_cast<const QScrollBar*>(w);
    if (!bar) return false;
    for (const QWidget* up = w->parentWidget(); up; up = up->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(up)) {
            const Qt::ScrollBarPolicy policy = bar->orientation() == Qt::Horizontal
                                                   ? area->horizontalScrollBarPolicy()
                                                   : area->verticalScrollBarPolicy();
            return policy == Qt::ScrollBarAlwaysOff;
        }
    return false;
}

class ControlNamesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // Every operable control of the window, on every page, shown or not; the helpers the
    // window never shows and the parts inside a drop-down list are left out.
    QList<QWidget*> operableControls() const {
        const QList<const QWidget*> helpers{form.Example,
                                            form.ExampleBtn, form.ComComboBox1, form.Memo2};
        QList<QWidget*> out;
        for (QWidget* w : form.findChildren<QWidget*>()) {
            if (!Operable(w) || NeverShownBar(w)) continue;
            bool skip = false;
            for (const QWidget* up = w; up && up != &form; up = up->parentWidget())
                if (helpers.contains(up) || (up != w && qobject_cast<const QComboBox*>(up)))
                    skip = true;
            if (!skip) out << w;
        }
        return out;
    }

    static std::string Describe(const QWidget* w) {
        return std::string(w->metaObject()->className()) + " " + w->objectName().toStdString() +
               " in " +
               (w->parentWidget() ? w->parentWidget()->objectName().toStdString() : "nothing");
    }

    ParameterModel model;
    TForm1 form{model};
};

TEST_F(ControlNamesTest, EveryOperableControlHasItsOwnNameAndATooltip) {
    QMap<QString, const QWidget*> seen;
    for (const QWidget* w : operableControls()) {
        const QString name = w->accessibleName().trimmed();
        EXPECT_FALSE(name.isEmpty()) << Describe(w);
        EXPECT_FALSE(w->toolTip().trimmed().isEmpty()) << Describe(w) << " " << name.toStdString();
        if (name.isEmpty()) continue;
        if (seen.contains(name))
            ADD_FAILURE() << name.toStdString() << ": " << Describe(w) << " and "
                          << Describe(seen.value(name));
        seen.insert(name, w);
    }
    // The band columns alone hold 43 bands of 11 controls each.
    EXPECT_GT(seen.size(), 43 * 11);
}

// The control that edits a word is named as the word is named in the table, and its tooltip
// gives the word's range in the word's unit; a control renamed in one place shows here.
TEST_F(ControlNamesTest, BoundControlsCarryTheirWordsNameAndRange) {
    int checked = 0;
    for (const ParameterName& p : ParameterNames()) {
        QWidget* control = form.bindings().ControlAt(Plane::Primary, p.address);
        if (!control || BlockOf(p.address) == MicB) continue;
        // A band's Q field is named after its peak Q and shows both ranges.
        const ParameterName* named = p.name.ends_with(" shelf Q")
                                         ? FindParameter(ParamAddress(p.address - 1))
                                         : &p;
        // A button of a group is named after the word, then its value ("Music gain 3 dB").
        const std::string name = control->accessibleName().toStdString();
        EXPECT_TRUE(name == named->name || (qobject_cast<BitmapButton*>(control) &&
                                            name.starts_with(named->name + " ")))
            << name << " edits " << named->name;
        EXPECT_TRUE(control->toolTip().contains(QString::fromStdString(ParameterRangeText(p))))
            << p.name << ": " << control->toolTip().toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 43 * 5);
}

// The EQ pass button edits the pass word of the tab on show, and says which.
TEST_F(ControlNamesTest, PassButtonIsNamedAfterTheTabOnShow) {
    const struct {
        int tab;
        const char* name;
    } cases[] = {{0, "Music EQ pass"}, {1, "MIC EQ pass"}, {5, "SUB output EQ pass"}};
    for (const auto& c : cases) {
        QTest::mouseClick(form.TabButtons[c.tab], Qt::LeftButton);
        EXPECT_EQ(form.MusEQAllpassBtn->accessibleName(), c.name);
        EXPECT_TRUE(form.MusEQAllpassBtn->toolTip().startsWith(c.name));
    }
}

}  // namespace
}  // namespace vantrel
