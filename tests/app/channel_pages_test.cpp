// The channel pages and the System page can be built once the first frame is on the screen;
// the window must then end exactly as one built at once: the same controls, looks, values,
// bindings and handlers.
#include <gtest/gtest.h>

#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/window_builder.h"
#include "params/block_table.h"
#include "params/control_descriptions.h"
#include "params/control_role.h"
#include "params/device_texts.h"
#include "params/param_writer.h"
#include "presets_view/backup_list.h"
#include "widgets/bitmap_button.h"
#include "widgets/containers.h"
#include "widgets/drop_down_list.h"
#include "widgets/edit_box.h"
#include "widgets/picture.h"
#include "widgets/spin_buttons.h"
#include "widgets/tagged_control.h"
#include "widgets/track_bar.h"
#include "window/binding_table.h"
#include "window/eq_focus_state.h"

namespace vantrel {
namespace {

std::string PathOf(const QWidget* w, const QWidget* window) {
    std::string path;
    for (; w && w != window; w = w->parentWidget())
        path = w->objectName().toStdString() + "/" + path;
    return path;
}

// One line per named control with what the operator sees of it and what the code reads.
std::multiset<std::string> Snapshot(MainWindow& form) {
    std::multiset<std::string> lines;
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (w->objectName().isEmpty()) continue;
        std::ostringstream s;
        const QRect g = w->geometry();
        s << PathOf(w, &form) << ' ' << w->metaObject()->className() << ' ';
        // Qt lays out a scroll area's own parts (its viewport, its bars) when the area is
        // first shown; until then they are not on the screen and their places mean nothing.
        if (w->isVisibleTo(&form) || !w->objectName().startsWith(QStringLiteral("qt_")))
            s << g.x() << ',' << g.y() << ',' << g.width() << ',' << g.height();
        s << " shown " << w->isVisibleTo(&form) << " enabled " << w->isEnabled();
        if (const TaggedControl* t = AsTagged(w))
            s << " tag " << t->tag() << " hint " << t->hint().toStdString() << " role "
              << int(t->role());
        if (auto* l = qobject_cast<QLabel*>(w)) s << " text " << l->text().toStdString();
        if (auto* g = qobject_cast<GroupBox*>(w))
            for (const PaintedCaption& c : g->captions())
                s << " caption " << c.text.toStdString() << ' ' << c.rect.x() << ',' << c.rect.y()
                  << ',' << c.rect.width() << ',' << c.rect.height() << ' ' << c.before;
        if (auto* e = qobject_cast<QLineEdit*>(w)) s << " text " << e->text().toStdString();
        if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            s << " text " << m->toPlainText().toStdString();
        if (auto* e = qobject_cast<EditBox*>(w)) s << " frame " << e->frameColour().name().toStdString();
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            s << " item " << c->currentIndex() << " of";
            for (int i = 0; i < c->count(); ++i) s << ' ' << c->itemText(i).toStdString();
        }
        if (auto* t = qobject_cast<QTableWidget*>(w)) {
            s << " row " << t->currentRow() << " of";
            for (int r = 0; r < t->rowCount(); ++r)
                if (const QTableWidgetItem* item = t->item(r, 1))
                    s << ' ' << item->text().toStdString();
        }
        if (auto* a = qobject_cast<QAbstractSlider*>(w))
            s << " value " << a->value() << " of " << a->minimum() << ".." << a->maximum();
        if (auto* b = qobject_cast<BitmapButton*>(w))
            s << " resting " << int(b->resting()) << " text " << b->text().toStdString();
        if (auto* t = qobject_cast<TextLabel*>(w))
            s << " opaque " << t->isOpaque() << " colour " << t->textColour().name().toStdString();
        lines.insert(s.str());
    }
    const EqFocusState& focus = form.eqFocus();
    std::ostringstream f;
    f << "focus";
    for (int band : focus.focusedBand) f << ' ' << band;
    f << " field " << (focus.focusedEqField ? focus.focusedEqField->objectName().toStdString() : "-")
      << " last " << focus.lastAddress;
    lines.insert(f.str());
    const BindingTable& bindings = form.bindings();
    for (int block = 0; block < BlockCount; ++block)
        for (int index = 0; index < BindingTable::SlotsPerBlock; ++index)
            for (const Plane plane : {Plane::Primary, Plane::ValuePane, Plane::Spin, Plane::Extra})
                for (int slot = 0; slot < (plane == Plane::Extra ? BindingTable::ExtraSlots : 1);
                     ++slot) {
                    const QWidget* c =
                        bindings.ControlAt(plane, MakeAddress(block, index), slot);
                    if (c)
                        lines.insert("bound " + std::to_string(int(plane)) + " " +
                                     std::to_string(block) + ":" + std::to_string(index) + "/" +
                                     std::to_string(slot) + " " + c->objectName().toStdString());
                }
    return lines;
}

// The order in which Tab visits the window's named controls.
std::vector<std::string> TabOrder(MainWindow& form) {
    std::vector<std::string> order;
    QWidget* w = &form;
    do {
        w = w->nextInFocusChain();
        if (w->focusPolicy() & Qt::TabFocus && !w->objectName().isEmpty())
            order.push_back(w->objectName().toStdString());
    } while (w != &form);
    return order;
}

void ExpectSameWindows(MainWindow& atOnce, MainWindow& later, const char* when) {
    EXPECT_EQ(TabOrder(atOnce), TabOrder(later)) << when;
    const std::multiset<std::string> a = Snapshot(atOnce);
    const std::multiset<std::string> b = Snapshot(later);
    std::vector<std::string> onlyA, onlyB;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyA));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyB));
    EXPECT_TRUE(onlyA.empty() && onlyB.empty())
        << when << ": " << onlyA.size() << " lines only in the window built at once, "
        << onlyB.size() << " only in the other; first: "
        << (onlyA.empty() ? std::string("-") : onlyA.front()) << " | "
        << (onlyB.empty() ? std::string("-") : onlyB.front());
}

std::vector<ParamWord> Words(MainWindow& form) {
    std::vector<ParamWord> words;
    for (int b = 0; b < AudioBlockCount; ++b)
        for (int i = 0; i < UploadWordCount(b); ++i) words.push_back(form.model().Image(b, i));
    return words;
}

// The same operator's edits on the controls of one channel page.
void EditPage(MainWindow& form, int page) {
    form.TabButtonClick(form.TabButtons[page]);
    QWidget* sheet = form.Pages[page];
    // Phase, mute, radio and group buttons, each clicked once.
    for (BitmapButton* b : sheet->findChildren<BitmapButton*>())
        if (b->isVisibleTo(&form) && b->isEnabled()) QTest::mouseClick(b, Qt::LeftButton);
    for (TrackBar* bar : sheet->findChildren<TrackBar*>())
        if (bar->isVisibleTo(&form)) bar->setValue(bar->value() + 3);
    for (DropDownList* list : sheet->findChildren<DropDownList*>()) {
        if (!list->isVisibleTo(&form)) continue;
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
    }
    for (Picture* picture : sheet->findChildren<Picture*>())
        if (picture->isVisibleTo(&form) && picture->hint() == QStringLiteral("2")) {
            emit picture->clicked();
            break;
        }
    // A band's field and spin buttons, then another band chosen by its number.
    for (EditBox* field : sheet->findChildren<EditBox*>())
        if (field->isVisibleTo(&form) && field->role() == ControlRole::EqField) {
            QTest::mouseClick(field, Qt::LeftButton);
            QTest::keyClick(field, Qt::Key_Up);
            break;
        }
    for (SpinButtons* pair : sheet->findChildren<SpinButtons*>())
        if (pair->isVisibleTo(&form)) {
            QTest::mouseClick(pair, Qt::LeftButton, {},
                              pair->arrowRect(SpinButtons::Arrow::DownLeft).center());
            break;
        }
    for (TextLabel* number : sheet->findChildren<TextLabel*>())
        if (number->isVisibleTo(&form) && number->text() == QStringLiteral("2"))
            QTest::mouseClick(number, Qt::LeftButton);
}

// Every write that would reach the unit and the undo history, in order: a handler connected
// twice writes twice. The refresh's own writes are neither sent nor kept.
class RecordingWriter : public ParamWriter {
  public:
    explicit RecordingWriter(ParameterModel& model) : model_(model) {}
    void WriteParam(ParamAddress address, ParamWord value) override { record(address, value); }
    void WriteEqBand(ParamAddress address, ParamWord value) override { record(address, value); }
    std::vector<std::pair<int, int>> writes;

  private:
    void record(ParamAddress address, ParamWord value) {
        if (!model_.refreshInProgress && !model_.transmitSuppressed)
            writes.emplace_back(int(address), int(value));
        model_.StoreParameter(address, value);
    }
    ParameterModel& model_;
};

struct Case {
    const char* name;
    // What happens to both windows before they are first shown.
    std::function<void(MainWindow&)> beforeShowing;
    // What happens to both windows once shown, before any event is handled (so before the
    // first frame).
    std::function<void(MainWindow&)> beforeTheFirstFrame = [](MainWindow&) {};
    // The operator's edits on every page afterwards (not under the key lock).
    bool edit = true;
};

// Mode names and backups as the link's and the first showing's wiring gives them.
void ShowModesAndBackups(MainWindow& form, const QString& backupFolder) {
    static DeviceTexts texts = [] {
        DeviceTexts t;
        for (int n = 0; n < ModeCount; ++n) t.modeNames[n] = "Mode " + std::to_string(n + 1);
        t.modeNames[4] = "Party";
        return t;
    }();
    form.model().StoreParameter(MakeAddress(System, 2), 4);
    form.windowRefresh().rebuildModeList = [&form] {
        form.modeList().RebuildModeList(texts, form.model());
    };
    form.onPrepareBackups = [&form, backupFolder] {
        form.backupList().PrepareBackupStore(backupFolder, QString());
        form.backupList().ListBackups();
    };
}

class ChannelPagesTest : public ::testing::TestWithParam<Case> {};

TEST_P(ChannelPagesTest, LaterPagesEndAsPagesBuiltAtOnce) {
    ParameterModel modelA, modelB;
    MainWindow atOnce(modelA);
    MainWindow later(modelB, MainWindow::ChannelPages::AfterFirstFrame);
    RecordingWriter writesA(modelA), writesB(modelB);
    atOnce.setParamWriter(&writesA);
    later.setParamWriter(&writesB);
    EXPECT_EQ(later.Pages[3]->findChildren<QWidget*>().isEmpty(),
              !later.channelPagesBuilt());
    EXPECT_EQ(later.Pages[MainWindow::SystemPage]->findChildren<QWidget*>().isEmpty(),
              !later.systemPageBuilt());
    GetParam().beforeShowing(atOnce);
    GetParam().beforeShowing(later);
    for (MainWindow* form : {&atOnce, &later}) {
        form->show();
        GetParam().beforeTheFirstFrame(*form);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }
    for (int i = 0; i < 200 && !(later.channelPagesBuilt() && later.systemPageBuilt()); ++i)
        QTest::qWait(5);
    ASSERT_TRUE(later.channelPagesBuilt());
    ASSERT_TRUE(later.systemPageBuilt());
    QApplication::processEvents();
    ExpectSameWindows(atOnce, later, "shown");
    if (!GetParam().edit) return;

    const std::vector<ParamWord> before = Words(atOnce);
    // One window at a time, each the active one: focus changes reach only the active window.
    for (MainWindow* form : {&atOnce, &later}) {
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        for (int page = FirstChannelPage; page <= MainWindow::SystemPage; ++page)
            EditPage(*form, page);
        form->TabButtonClick(form->TabButtons[0]);
    }
    const std::vector<ParamWord> after = Words(atOnce);
    EXPECT_GT(std::inner_product(before.begin(), before.end(), after.begin(), 0, std::plus<>(),
                                 std::not_equal_to<>()),
              12);  // the edits reached the words
    EXPECT_EQ(after, Words(later));
    EXPECT_EQ(writesA.writes, writesB.writes);
    ExpectSameWindows(atOnce, later, "edited");
}

// What the operator set before the pages came (here the user-level group, which the system
// password opens) stays as it is: the pages take the mirror, not a whole refresh.
TEST(ChannelPagesLaterTest, LeaveWhatTheOperatorSetAlone) {
    ParameterModel model;
    MainWindow later(model, MainWindow::ChannelPages::AfterFirstFrame);
    later.show();
    ASSERT_FALSE(later.channelPagesBuilt());
    later.EnsureSystemPage();
    auto* userLevel = later.findChild<QWidget*>(QStringLiteral("SysUserMangerGrop"));
    ASSERT_NE(userLevel, nullptr);
    userLevel->setEnabled(true);
    later.EnsureChannelPages();
    EXPECT_TRUE(userLevel->isEnabled());
}

QString BackupFolder() {
    // One folder with two backups for every case; each window lists it at its first showing.
    static QTemporaryDir dir;
    static const bool written = [] {
        ParameterModel model;
        BackupList writer(model);
        writer.PrepareBackupStore(dir.path(), QString());
        return writer.WriteBackup(QStringLiteral("Evening")) &&
               writer.WriteBackup(QStringLiteral("Morning"));
    }();
    EXPECT_TRUE(written);
    return dir.path();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChannelPagesTest,
    ::testing::Values(
        Case{"AfterTheFirstFrame", [](MainWindow&) {}},
        Case{"OpenedBeforeTheFirstFrame",
             [](MainWindow& form) { form.TabButtonClick(form.TabButtons[3]); }},
        Case{"SystemOpenedBeforeTheFirstFrame", [](MainWindow&) {},
             [](MainWindow& form) {
                 form.TabButtonClick(form.TabButtons[MainWindow::SystemPage]);
             }},
        Case{"EveryPageOpenedBeforeTheFirstFrame", [](MainWindow&) {},
             [](MainWindow& form) {
                 for (int tab : {3, MainWindow::SystemPage, 0})
                     form.TabButtonClick(form.TabButtons[tab]);
             }},
        // The first showing's refresh fills the mode list and lists the backups; new names come
        // after it, before the page.
        Case{"ModesAndBackupsBeforeTheSystemPage",
             [](MainWindow& form) { ShowModesAndBackups(form, BackupFolder()); },
             [](MainWindow& form) {
                 std::vector<std::string> names(ModeCount, "x");
                 names[4] = "5-Dinner";
                 form.modeList().ShowItems(names);
             }},
        Case{"KeyLockBeforeTheSystemPage", [](MainWindow&) {},
             [](MainWindow& form) {
                 int lockPromptState = 1;
                 form.passwords().ShowUnlockPanelIfDue(lockPromptState, 1);
             },
             false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel
