#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "app/main_window.h"
#include "params/parameter_names.h"
#include "tests/support/screen_reader.h"
#include "widgets/accessible_names.h"
#include "widgets/bitmap_button.h"
#include "widgets/containers.h"
#include "widgets/drop_down_list.h"
#include "widgets/edit_box.h"
#include "widgets/picture.h"
#include "widgets/spin_buttons.h"
#include "widgets/track_bar.h"
#include "window/binding_table.h"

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

// The names are what a screen reader gets from Qt; a reader may come before the window is
// built or while it is on screen.
enum class ReaderComes { BeforeTheWindow, OnceShown, Never };

class WindowControlsTest : public ::testing::Test {
  protected:
    explicit WindowControlsTest(ReaderComes comes = ReaderComes::Never)
        : comes_(comes), reader(comes == ReaderComes::BeforeTheWindow) {}

    void SetUp() override {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        if (comes_ == ReaderComes::OnceShown) reader.come();
    }

    // Every operable control of the window, on every page, shown or not; the helpers the
    // window never shows and the parts inside a drop-down list are left out.
    QList<QWidget*> operableControls() const {
        const QList<const QWidget*> helpers{form.NoEqField, form.HiddenSystemTabButton,
                                            form.PortComboBox, form.LogMemo};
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

    const ReaderComes comes_;
    testing::ScreenReader reader;
    ParameterModel model;
    MainWindow form{model};
};

class ControlNamesTest : public WindowControlsTest,
                         public ::testing::WithParamInterface<ReaderComes> {
  protected:
    ControlNamesTest() : WindowControlsTest(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Readers, ControlNamesTest,
                         ::testing::Values(ReaderComes::BeforeTheWindow, ReaderComes::OnceShown),
                         [](const auto& info) {
                             return info.param == ReaderComes::BeforeTheWindow
                                        ? "ReaderBeforeTheWindow"
                                        : "ReaderOnceShown";
                         });

TEST_P(ControlNamesTest, EveryOperableControlHasItsOwnNameAndATooltip) {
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
TEST_P(ControlNamesTest, BoundControlsCarryTheirWordsNameAndRange) {
    int checked = 0;
    for (const ParameterName& p : ParameterNames()) {
        QWidget* control = form.bindings().ControlAt(Plane::Primary, p.address);
        if (!control || BlockOf(p.address) == MicB) continue;
        // A band's Q field is named after its peak Q and shows both ranges.
        const ParameterName* named =
            p.name.ends_with(" shelf Q") ? FindParameter(ParamAddress(p.address - 1)) : &p;
        // A button of a group is named after the word, then its value ("Music gain 3 dB").
        const std::string name = control->accessibleName().toStdString();
        EXPECT_TRUE(name == named->name ||
                    (qobject_cast<BitmapButton*>(control) && name.starts_with(named->name + " ")))
            << name << " edits " << named->name;
        EXPECT_TRUE(control->toolTip().contains(QString::fromStdString(ParameterRangeText(p))))
            << p.name << ": " << control->toolTip().toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 43 * 5);
}

// The EQ pass button edits the pass word of the tab on show, and says which.
TEST_P(ControlNamesTest, PassButtonIsNamedAfterTheTabOnShow) {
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

// What the operator's gesture on a value control can change: a word, or the band area's pan.
struct Outcome {
    MirrorArray mirror;
    QList<int> pans;
    bool operator==(const Outcome&) const = default;
};

// A name changed while no reader listens reaches the next reader; once a control has been
// given its name, a change goes to the control at once, reader or not.
TEST_F(WindowControlsTest, PassButtonRenamedWhileNoReaderListens) {
    QTest::mouseClick(form.TabButtons[1], Qt::LeftButton);
    QTest::mouseClick(form.TabButtons[5], Qt::LeftButton);
    reader.come();
    EXPECT_EQ(form.MusEQAllpassBtn->accessibleName(), "SUB output EQ pass");
    reader.leave();
    QTest::mouseClick(form.TabButtons[0], Qt::LeftButton);
    EXPECT_EQ(form.MusEQAllpassBtn->accessibleName(), "Music EQ pass");
}

class ValueControlsTest : public WindowControlsTest {
  protected:
    Outcome outcome() const {
        QList<int> pans;
        for (const ScrollBox* box : form.findChildren<ScrollBox*>())
            pans << box->horizontalScrollBar()->value();
        return {model.mirror, pans};
    }

    // The sliders, spin pairs, band fields, word lists and type pictures (not the one on show).
    static bool IsValueControl(const QWidget* w) {
        if (qobject_cast<const TrackBar*>(w)) return true;
        if (qobject_cast<const ArrowButton*>(w))
            return qobject_cast<SpinButtons*>(w->parentWidget());
        if (auto* edit = qobject_cast<const EditBox*>(w))
            return edit->kind() > kind::Volume && edit->echoMode() == QLineEdit::Normal;
        if (auto* list = qobject_cast<const DropDownList*>(w))
            return FindParameter(list->address()) != nullptr;
        if (auto* picture = qobject_cast<const Picture*>(w))
            return picture->parentWidget() != nullptr &&
                   picture->parentWidget()->objectName().endsWith("ScrollBoxContent") &&
                   !picture->property("bandTypeOn").toBool();
        return false;
    }

    // One step of the operator's own gesture on the control, up or down.
    static void Operate(QWidget* w, int step) {
        if (auto* bar = qobject_cast<TrackBar*>(w)) {
            bar->setValue(bar->value() + step);
        } else if (auto* arrow = qobject_cast<ArrowButton*>(w)) {
            arrow->click();
        } else if (auto* edit = qobject_cast<EditBox*>(w)) {
            // Clicked into, then stepped with the arrow keys.
            emit edit->clicked();
            bool taken = false;
            emit edit->arrowKey(step > 0 ? Qt::Key_Up : Qt::Key_Down, &taken);
            EXPECT_TRUE(taken) << edit->objectName().toStdString();
        } else if (auto* list = qobject_cast<DropDownList*>(w)) {
            const int next = (list->currentIndex() + list->count() + step) % list->count();
            list->setCurrentIndex(next);
            emit list->activated(next);
        } else if (auto* picture = qobject_cast<Picture*>(w)) {
            emit picture->clicked();
        }
    }

    // The gesture up, then down where up changed nothing (a control at its top); an arrow
    // at its end is tried again after one step the other way.
    static bool Handled(QWidget* w, const std::function<Outcome()>& now) {
        auto* bar = qobject_cast<TrackBar*>(w);
        auto* arrow = qobject_cast<ArrowButton*>(w);
        for (int step : {1, -1}) {
            if (arrow && step < 0) {
                auto* pair = static_cast<SpinButtons*>(arrow->parentWidget());
                (arrow == pair->upRightButton() ? pair->downLeftButton() : pair->upRightButton())
                    ->click();
            }
            const Outcome before = now();
            const int asked = bar ? bar->value() + step : 0;
            Operate(w, step);
            // A volume slider held back by the volume rule is put back by its handler.
            if (!(now() == before) || (bar && bar->value() != asked)) return true;
        }
        return false;
    }
};

// Every slider, spin pair, band field, list and type picture of the window reaches its word
// (or pans its band area): a control that lost its handler, for instance by a renamed
// control no longer matching a handler's name, is found here.
TEST_F(ValueControlsTest, EveryValueControlMovesItsWord) {
    const QList<QWidget*> controls = operableControls();
    int operated = 0;
    auto operateUnder = [&](const QWidget* area, const QWidget* skip) {
        for (QWidget* w : controls) {
            if (!area->isAncestorOf(w) || (skip && skip->isAncestorOf(w))) continue;
            if (!IsValueControl(w)) continue;
            ++operated;
            EXPECT_TRUE(Handled(w, [this] { return outcome(); }))
                << Describe(w) << " " << AccessibleName(w).toStdString();
        }
    };
    for (int tab = 0; tab < MainWindow::TabCount; ++tab) {
        QTest::mouseClick(form.TabButtons[tab], Qt::LeftButton);
        operateUnder(form.Pages[tab], nullptr);
        // The common editor edits the band in focus of the tab on show.
        if (tab < EqChannelCount) operateUnder(form.EQCotrolGrop, nullptr);
    }
    operateUnder(form.TopTileGrop, nullptr);  // the normal volumes
    EXPECT_GT(operated, 43 * 13);             // a band column holds 13 of them
}

}  // namespace
}  // namespace vantrel
