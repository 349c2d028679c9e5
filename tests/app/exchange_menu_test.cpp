/*
 * Checks the import, export, compare, undo, help and key lock behaviour of the window's exchange
 * menu by driving a real window with simulated keys and direct calls. Edits go from the window's
 * controls through the undo history to a recording writer, so a test can look at three results:
 * the words held in the model, what was sent, and the number of undo steps. Message boxes are
 * replaced by a recorder with a preset answer, which keeps the tests from waiting on a modal
 * dialog. Input files are written to a temporary directory for each test.
 */
#include "app/exchange_menu.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>

#include "app/main_window.h"
#include "app/qt_message_boxes.h"
#include "exchange/eq_text.h"
#include "params/block_table.h"
#include "program_info.h"
#include "tests/support/find_control.h"
#include "tests/support/recording_writer.h"
#include "widgets/bitmap_button.h"
#include "widgets/edit_box.h"

namespace vantrel {
namespace {

// Keeps every message as "title|text" in the order shown, so tests can match on a fragment and
// count the boxes. Questions get the preset answer, which is a refusal until a test sets it to
// true.
class AnsweringBoxes : public MessageBoxes {
  public:
    void Inform(const QString& title, const QString& text) override { shown << title + "|" + text; }
    bool Ask(const QString& title, const QString& text) override {
        shown << title + "|" + text;
        return answer;
    }
    QStringList shown;
    bool answer = false;
};

// The first Music band's gain word; -6.0 dB is 90.
constexpr ParamAddress MusicBand1Gain = 0x0006;

// Wires the window, history and recording writer together afresh for each test, so no undo step or
// sent word carries over from one test to the next.
class ExchangeMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        exchange.history().setTarget(&writer);
        // The window writes into the history's own writer, and the history passes writes on to the
        // recording one. Handing the window the recorder directly would still change the model but
        // leave nothing to undo.
        form.setParamWriter(&exchange.history().writer());
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Cleared only after the window is exposed, so anything written or recorded while it was
        // being shown does not count in a test's step and write checks.
        exchange.history().Clear();
        writer.sent.clear();
    }
    QString file(const char* name, const char* text) {
        QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        // The QFile goes out of scope here, which flushes and closes it, so the importer reads the
        // complete text.
        return path;
    }
    // The operator's edit the menu's steps act on: -6 dB typed into the first Music band.
    EditBox* typeMinusSixIntoTheFirstMusicGain() {
        auto* gain = testing::FindControl<EditBox>(form, "MusGainEdit1");
        QTest::mouseClick(gain, Qt::LeftButton);
        // Selecting the old text first makes the typed digits replace it instead of being inserted
        // into it.
        gain->selectAll();
        QTest::keyClicks(gain, "-6");
        QTest::keyClick(gain, Qt::Key_Return);
        QCoreApplication::processEvents();
        return gain;
    }
    // Finds the first menu action whose text begins with the given words, so what follows them in
    // the label does not matter. Returns null when none matches; a prefix shared by two actions,
    // such as "Export", would give whichever comes first.
    QAction* action(const QString& text) {
        for (QAction* a : exchange.menu()->actions())
            if (a->text().startsWith(text)) return a;
        return nullptr;
    }

    // Declaration order matters from here on: the writer and the window are built on the model,
    // and the menu on the window and the boxes. Destruction runs in reverse, so the menu goes
    // before the things it refers to.
    QTemporaryDir dir;
    ParameterModel model;
    testing::RecordingWriter writer{model};
    MainWindow form{model};
    AnsweringBoxes boxes;
    ExchangeMenu exchange{form, boxes};
};

// What a desktop program has: Help (F1) opens the manual or says how to read it; About names
// the version, the licence and the unit on the line.
TEST_F(ExchangeMenuTest, HelpOpensTheManualAndAboutNamesVersionLicenceAndUnit) {
    QAction* help = action(QStringLiteral("Help"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->shortcut(), QKeySequence(QKeySequence::HelpContents));
    int opened = 0;
    // Counts the call and reports success, which is why no message box may appear. The later
    // replacement returns false, and then the box has to tell the operator how to read the manual.
    exchange.openManual = [&opened] { return ++opened > 0; };
    help->trigger();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(boxes.shown.isEmpty());
    exchange.openManual = [] { return false; };
    help->trigger();
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].contains(QStringLiteral("man vantrel-en")));

    boxes.shown.clear();
    QAction* about = action(QStringLiteral("About"));
    ASSERT_NE(about, nullptr);
    about->trigger();
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(
        boxes.shown[0].contains(QStringLiteral("Vantrel En ") + QString::fromUtf8(ProgramVersion)))
        << boxes.shown[0].toStdString();
    EXPECT_TRUE(boxes.shown[0].contains(QStringLiteral("licence")));
    EXPECT_TRUE(boxes.shown[0].contains(QStringLiteral("No unit connected.")));

    // The About text is read afresh after the label and the connection line are set, so it has to
    // follow the current unit and not the state at start-up.
    form.DeviceIDLabel->setText(QStringLiteral("1A2B3C4D"));
    form.ShowConnectedUnit(QStringLiteral("/dev/ttyUSB0 \u00b7 unit 1A2B3C4D"));
    EXPECT_TRUE(exchange.AboutText().contains(QStringLiteral("Connected unit: 1A2B3C4D")));
}

TEST_F(ExchangeMenuTest, TheTitleBarMenuHoldsEveryActionWithItsShortcut) {
    const struct {
        const char* text;
        std::vector<const char*> keys;
    } cases[] = {
        {"Import EQ", {"Ctrl+I"}}, {"Export EQ", {"Ctrl+E"}}, {"Export settings", {"Ctrl+Shift+E"}},
        {"Compare", {"Ctrl+D"}},   {"Undo", {"Ctrl+Z"}},      {"Redo", {"Ctrl+Shift+Z", "Ctrl+Y"}},
    };
    for (const auto& c : cases) {
        QAction* a = action(QString::fromLatin1(c.text));
        ASSERT_NE(a, nullptr) << c.text;
        QStringList keys;
        for (const QKeySequence& k : a->shortcuts()) keys << k.toString();
        QStringList wanted;
        for (const char* k : c.keys) wanted << QString::fromLatin1(k);
        // The lists are compared in order, so for Redo Ctrl+Shift+Z must stay first: Qt treats the
        // first shortcut as the primary one and shows it in the menu.
        EXPECT_EQ(keys, wanted) << c.text;
        // The action must belong to the window as well as to the menu, so that its keys work while
        // the menu is closed.
        EXPECT_TRUE(form.actions().contains(a)) << c.text;
    }
    QToolButton* button = exchange.menuButton();
    ASSERT_TRUE(button->isVisible());
    EXPECT_EQ(button->menu(), exchange.menu());
    // In the title bar, clear of the title and of the window buttons.
    EXPECT_LE(button->geometry().bottom(), MainWindow::TitleHeight);
    // Measures to the end of the drawn title text, not to the label's right edge, since a label
    // may be wider than its text.
    EXPECT_GE(button->geometry().left(),
              form.TitleLabel->geometry().left() +
                  form.TitleLabel->fontMetrics().horizontalAdvance(form.TitleLabel->text()));
    EXPECT_FALSE(button->geometry().intersects(form.MinimiseButton->geometry()));
}

// The key lock holds the whole window: the title bar's menu and its shortcuts too.
TEST_F(ExchangeMenuTest, KeyLockTurnsTheMenuAndItsShortcutsOff) {
    std::string keyLock = "1234";
    form.passwords().password = [&keyLock](ParamAddress) { return keyLock; };
    const int before = model.Mirror(MusicBand1Gain);
    typeMinusSixIntoTheFirstMusicGain();
    // The gain word counts fifths of a decibel up from -24 dB: (-6 + 24) * 5 = 90.
    ASSERT_EQ(model.Mirror(MusicBand1Gain), 90);
    // The edit comes before the lock so that Undo is enabled; otherwise finding it disabled under
    // the lock would prove nothing.
    ASSERT_TRUE(action(QStringLiteral("Undo"))->isEnabled());

    int lockPrompt = 1;
    form.passwords().ShowUnlockPanelIfDue(lockPrompt, 1);
    EXPECT_FALSE(exchange.menuButton()->isEnabled());
    for (QAction* a : exchange.menu()->actions()) {
        if (!a->isSeparator()) {
            EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        }
    }
    writer.sent.clear();
    // The shortcut is tried as well as the enabled flags: the word must stay at 90 and nothing may
    // be sent, even though there is a step to undo.
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(model.Mirror(MusicBand1Gain), 90);
    EXPECT_TRUE(writer.sent.empty());

    auto* entry = testing::FindControl<EditBox>(form, "PanelPassWordEdit");
    entry->setText(QStringLiteral("1234"));
    form.passwords().UnlockOkClick();
    EXPECT_TRUE(exchange.menuButton()->isEnabled());
    EXPECT_TRUE(action(QStringLiteral("Import EQ"))->isEnabled());
    // Unlocking restores each action according to the history and does not switch everything on:
    // one step is waiting to be undone, none to be redone.
    EXPECT_TRUE(action(QStringLiteral("Undo"))->isEnabled());
    EXPECT_FALSE(action(QStringLiteral("Redo"))->isEnabled());  // nothing to redo
    // The same key press that did nothing under the lock now takes the edit back, so the step
    // survived the lock.
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(model.Mirror(MusicBand1Gain), before);
}

TEST_F(ExchangeMenuTest, CtrlZInAnEditBoxUndoesTheEditorsStep) {
    const int before = model.Mirror(MusicBand1Gain);
    EditBox* gain = typeMinusSixIntoTheFirstMusicGain();
    ASSERT_EQ(model.Mirror(MusicBand1Gain), 90);
    writer.sent.clear();
    // Sent to the edit box itself, where the key could be taken as an undo of typed text. The
    // check is on the model's word, so the history's step has to be the one undone.
    QTest::keyClick(gain, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(model.Mirror(MusicBand1Gain), before);
    // An undo must also be sent out through the writer, not just restored in the model.
    EXPECT_FALSE(writer.sent.empty());
    QTest::keyClick(gain, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(model.Mirror(MusicBand1Gain), 90);
}

TEST_F(ExchangeMenuTest, AnImportIsOneStepThatUndoPutsBack) {
    const QString rew = file("music.txt", "Filter 1: ON PK Fc 1000 Hz Gain -3 dB Q 2\n");
    const int before = model.Mirror(MusicBand1Gain);
    ASSERT_TRUE(exchange.ImportEq(rew, Music, false));
    EXPECT_EQ(model.Mirror(0x0005), 204);
    // -3 dB gives (-3 + 24) * 5 = 105. The frequency word sits just before the gain word, at
    // 0x0005.
    EXPECT_EQ(model.Mirror(MusicBand1Gain), 105);
    EXPECT_EQ(testing::FindControl<EditBox>(form, "MusFreEdit1")->text(), "1000.0");
    // One filter changes several words, yet the whole import must be a single step, so that one
    // undo takes all of it back.
    ASSERT_EQ(exchange.history().stack().count(), 1);
    EXPECT_EQ(exchange.history().stack().undoText(), "Import EQ into Music");
    exchange.history().stack().undo();
    EXPECT_EQ(model.Mirror(MusicBand1Gain), before);
    // The gain formula in reverse, to show that the edit box is refreshed along with the model.
    // Dividing by 5.0 keeps the fraction that integer division would drop.
    EXPECT_EQ(testing::FindControl<EditBox>(form, "MusGainEdit1")->text().toDouble(),
              before / 5.0 - 24);
}

TEST_F(ExchangeMenuTest, RefusedImportsSayWhyAndWriteNothing) {
    const QString bad = file("bad.txt", "Filter 1: ON PK Fc 100 Hz\nFilter 2: ON HP Fc 30 Hz\n");
    EXPECT_FALSE(exchange.ImportEq(bad, Music, false));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].contains("line 1: PK needs Fc, Gain and Q"))
        << boxes.shown[0].toStdString();

    const QString hp = file("hp.txt", "Filter 2: ON HP Fc 30 Hz\n");
    EXPECT_FALSE(exchange.ImportEq(hp, Music, false));
    EXPECT_TRUE(boxes.shown.last().contains("line 1: HP: the Music channel has no high-pass"));
    EXPECT_TRUE(writer.sent.empty());
    EXPECT_EQ(exchange.history().stack().count(), 0);

    // Too many filters: the operator is offered the first bands.
    const QString many =
        file("many.txt",
             "Filter 1: ON PK Fc 100 Hz Gain 1 dB Q 1\nFilter 2: ON PK Fc 200 Hz Gain 1 dB Q 1\n"
             "Filter 3: ON PK Fc 300 Hz Gain 1 dB Q 1\nFilter 4: ON PK Fc 400 Hz Gain 1 dB Q 1\n");
    // Echo takes three of the four filters. Declining the offer must leave everything unwritten,
    // not import a part.
    boxes.answer = false;
    EXPECT_FALSE(exchange.ImportEq(many, Echo, false));
    EXPECT_TRUE(boxes.shown.last().contains("Import the first 3 filters?"));
    EXPECT_TRUE(writer.sent.empty());
    boxes.answer = true;
    EXPECT_TRUE(exchange.ImportEq(many, Echo, false));
    // 13 is where the first Echo band starts, 10 skips two bands of five words, and 1 selects the
    // frequency word. The 300 Hz asked for lands on the unit's 303.0 Hz.
    EXPECT_EQ(model.Mirror(MakeAddress(Echo, 13 + 10 + 1)), 142);  // band 3: 303.0 Hz
}

TEST_F(ExchangeMenuTest, CompareDialogListsTheDifferingSettingsAndSavesThemAsText) {
    const QString a = file(
        "a.json",
        R"j({"settings": {"Main output music level (Sing)": "84 %", "Echo repeat": "10 %"}})j");
    const QString b = file(
        "b.json",
        R"j({"settings": {"Main output music level (Sing)": "90 %", "Echo repeat": "10 %"}})j");
    // The dialog gets its settings through this callback, so the test uses the menu's real file
    // loading. The second argument stays empty because the sides are set directly.
    CompareDialog dialog([this](const CompareDialog::Side& s, std::vector<ReadableSetting>& out,
                                QString& error) { return exchange.LoadSettings(s, out, error); },
                         {}, &form);
    dialog.setSide(0, CompareDialog::Readable, a);
    dialog.setSide(1, CompareDialog::Readable, b);
    ASSERT_TRUE(dialog.Compare());
    // "Echo repeat" is equal in both files and must not be listed, which leaves one row: name,
    // first value, second value.
    ASSERT_EQ(dialog.table()->rowCount(), 1);
    EXPECT_EQ(dialog.table()->item(0, 0)->text(), "Main output music level (Sing)");
    EXPECT_EQ(dialog.table()->item(0, 1)->text(), "84 %");
    EXPECT_EQ(dialog.table()->item(0, 2)->text(), "90 %");
    const QString out = dir.filePath("diff.txt");
    ASSERT_TRUE(dialog.SaveText(out));
    QFile saved(out);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The saved text names the files without their directories, so it does not depend on where the
    // temporary directory is.
    EXPECT_EQ(QString::fromUtf8(saved.readAll()),
              "Compare: a.json -> b.json\n1 setting differs:\nMain output music level (Sing): 84 % "
              "-> 90 %\n");

    // The current settings against their own export: nothing differs.
    const QString exported = dir.filePath("now.json");
    // A round trip: each exported value must read back exactly as the current settings are
    // presented, or it would show up as a difference.
    ASSERT_TRUE(exchange.ExportSettings(exported));
    dialog.setSide(0, CompareDialog::Current);
    dialog.setSide(1, CompareDialog::Readable, exported);
    ASSERT_TRUE(dialog.Compare());
    EXPECT_EQ(dialog.table()->rowCount(), 0);
    // A file that is not one is refused.
    dialog.setSide(1, CompareDialog::Backup, a);
    EXPECT_FALSE(dialog.Compare());
}

// Files that are no filter text, and what is not a file at all, change nothing and say why.
// A reader names a list by its current item, so each side's list is told with its label.
TEST_F(ExchangeMenuTest, CompareDialogsSourceListsAreLabelledByTheirSide) {
    // The loader does nothing and reports success, as only the labels of the lists are under test.
    CompareDialog dialog([](const CompareDialog::Side&, std::vector<ReadableSetting>&,
                            QString&) { return true; },
                         [](const QString&, bool, const QString&) { return QString(); });
    const QList<QComboBox*> lists = dialog.findChildren<QComboBox*>();
    ASSERT_EQ(lists.size(), 2);
    const QString sides[2] = {QStringLiteral("First:"), QStringLiteral("Second:")};
    for (int i = 0; i < 2; ++i) {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(lists[i]);
        ASSERT_NE(list, nullptr);
        QStringList labels;
        // Asks for the widgets that act as a label for this list; Qt reports a QLabel this way
        // when the list is its buddy. Comparing with a one-entry list also rules out a second
        // label.
        for (const auto& [other, relation] : list->relations(QAccessible::Label))
            labels << other->text(QAccessible::Name);
        EXPECT_EQ(labels, QStringList{sides[i]}) << i;
    }
}

TEST_F(ExchangeMenuTest, FilesWithoutFiltersAndDevicesChangeNothing) {
    const QString fifo = dir.filePath("pipe.txt");
    // Opening a pipe that has no writer would block, and /dev/zero never ends, so the file type
    // has to be checked before reading. An import that tried to read either would hang the test.
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit(), 0600), 0);
    const struct {
        QString path;
        const char* told;
    } cases[] = {
        {QStringLiteral("/dev/zero"), "zero is not a regular file (a device or a pipe)"},
        {fifo, "pipe.txt is not a regular file (a device or a pipe)"},
        {file("empty.txt", ""), "no parametric filter in empty.txt"},
        {file("graphic.txt", "GraphicEQ: 20 -1.9; 21 -1.9; 22 -1.8\n"),
         "no parametric filter in graphic.txt: line 1 is a GraphicEQ curve"},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so the count of one below belongs to this file alone.
        boxes.shown.clear();
        EXPECT_FALSE(exchange.ImportEq(c.path, Main, true)) << c.path.toStdString();
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_TRUE(boxes.shown[0].contains(QString::fromUtf8(c.told)))
            << boxes.shown[0].toStdString();
    }
    EXPECT_TRUE(writer.sent.empty());
    EXPECT_EQ(exchange.history().stack().count(), 0);

    // Compare refuses them the same way.
    CompareDialog dialog([this](const CompareDialog::Side& s, std::vector<ReadableSetting>& out,
                                QString& error) { return exchange.LoadSettings(s, out, error); },
                         {}, &form);
    dialog.setSide(0, CompareDialog::Readable, QStringLiteral("/dev/zero"));
    dialog.setSide(1, CompareDialog::Backup, fifo);
    EXPECT_FALSE(dialog.Compare());
    EXPECT_TRUE(dialog.findChild<QLabel*>("CompareSummary")->text().contains("not a regular file"));
}

TEST_F(ExchangeMenuTest, AFileOfSeveralApoChannelsAsksWhichOne) {
    const QString apo = file("apo.txt",
                             "Channel: L\nFilter 1: ON PK Fc 64 Hz Gain -4.4 dB Q 3.2\n"
                             "Channel: R\nFilter 2: ON PK Fc 71 Hz Gain -6 dB Q 4\n");
    QStringList offered;
    // An empty answer stands for cancelling: the import returns false and writes nothing. The
    // channels are offered in the order of the file.
    exchange.chooseApoChannel = [&](const QString&, const QStringList& channels) {
        offered = channels;
        return QString();
    };
    EXPECT_FALSE(exchange.ImportEq(apo, Main, false));
    EXPECT_EQ(offered, (QStringList{"L", "R"}));
    EXPECT_TRUE(writer.sent.empty());
    exchange.chooseApoChannel = [](const QString&, const QStringList&) {
        return QStringLiteral("R");
    };
    ASSERT_TRUE(exchange.ImportEq(apo, Main, false));
    // Filter 2 is the only one in channel R, so it goes into the first band despite its number.
    // Channel L's -4.4 dB would have given 98 instead of 90.
    EXPECT_EQ(model.Mirror(MakeAddress(Main, EqBandStart(Main) + 2)), 90);  // -6.0 dB
}

TEST_F(ExchangeMenuTest, MusicInAutoTakesNoImportWhateverTabIsOpen) {
    // A zero in the channel's first word puts Music in Auto. It is set in the model directly, so
    // it does not count as a sent write.
    model.SetMirror(MakeAddress(Music, 0), 0);
    const QString rew = file("music.txt", "Filter 1: ON PK Fc 1000 Hz Gain -3 dB Q 2\n");
    EXPECT_FALSE(exchange.ImportEq(rew, Music, false));
    EXPECT_TRUE(boxes.shown.last().contains("cannot be edited in Auto mode"));
    EXPECT_TRUE(writer.sent.empty());
}

TEST_F(ExchangeMenuTest, TheFirstBandsReportGivesTheWholeFilesDifference) {
    const EqTextParse parse = ParseEqText(
        "Filter 1: ON PK Fc 100 Hz Gain 1 dB Q 1\nFilter 2: ON PK Fc 200 Hz Gain 1 dB Q 1\n"
        "Filter 3: ON PK Fc 300 Hz Gain 1 dB Q 1\nFilter 4: ON PK Fc 4000 Hz Gain 6 dB Q 1\n");
    const EqImportPlan plan = PlanEqImport(parse.text, model, Echo, true);
    ASSERT_TRUE(plan.ok);
    ImportReportDialog report(plan, "room.txt", &form);
    auto* whole = report.findChild<QLabel*>("ImportWholeFileError");
    ASSERT_NE(whole, nullptr);
    // The filter left out is a 6 dB peak at 4000 Hz, far from the others, so the largest gap to
    // the whole file is about 6 dB. Only the leading digit is fixed; the decimals may vary.
    EXPECT_TRUE(whole->text().startsWith("Against the whole file, lines 4 included: 6."))
        << whole->text().toStdString();
}

TEST_F(ExchangeMenuTest, ImportReportShowsAskedUnitAndErrorPerFilter) {
    const EqTextParse parse = ParseEqText(
        "Filter 1: ON PK Fc 63 Hz Gain -5.13 dB Q 4.1\nFilter 2: ON LS Fc 300 Hz Gain 5 dB\n");
    const EqImportPlan plan = PlanEqImport(parse.text, model, Music);
    ImportReportDialog report(plan, "room.txt", &form);
    QTableWidget* t = report.table();
    ASSERT_EQ(t->rowCount(), 2);
    EXPECT_EQ(t->item(0, 0)->text(), "band 1");
    EXPECT_EQ(t->item(0, 2)->text(), "PK 63 Hz -5.13 dB Q 4.1");
    // -5.13 dB gives (-5.13 + 24) * 5 = 94.35, rounded to 94, which reads back as 94 / 5 - 24 =
    // -5.2 dB.
    EXPECT_EQ(t->item(0, 3)->text(), "PEQ 62.5 Hz -5.2 dB Q 4.20");
    // Errors are the unit's value against the one asked for: 62.5 / 63 is -0.8 %, -5.2 + 5.13 is
    // -0.07 dB, and 4.20 / 4.1 is +2.4 %.
    EXPECT_EQ(t->item(0, 4)->text(), "-0.8 %, -0.07 dB, Q +2.4 %");
    // The shelf was given without a Q, and the report shows the 0.71 used in its place.
    EXPECT_EQ(t->item(1, 3)->text(), "LSEQ 303.0 Hz 5.0 dB Q 0.71");
}

}  // namespace
}  // namespace vantrel
