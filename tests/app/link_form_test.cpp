#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <utility>

#include "app/form_link_host.h"
#include "app/main_window.h"
#include "app/qt_message_boxes.h"
#include "app/status_dialog.h"
#include "app/translation_setup.h"
#include "link/link_texts.h"
#include "link/system_addresses.h"
#include "link_qt/link_form.h"
#include "params/control_descriptions.h"
#include "params/value_tables.h"
#include "sim/pty_unit_server.h"
#include "tests/support/linked_window.h"
#include "widgets/bitmap_button.h"
#include "widgets/edit_box.h"
#include "widgets/track_bar.h"

namespace vantrel {
namespace {

// The link shows and hides the dialog; the operator can neither close it nor lose it behind
// the main window while a transfer runs.
TEST(StatusDialogTest, OnlyTheLinkClosesIt) {
    StatusDialog dialog;
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible()) << "Escape closed it";
}

TEST(StatusDialogTest, ShowsTheLinksWordAndTheTransfersProgress) {
    StatusDialog dialog;
    dialog.ShowStatus(QString::fromLatin1(linktext::Loading), 38);
    EXPECT_EQ(dialog.LinkLabel->text(), QStringLiteral("Loading..."));
    EXPECT_EQ(dialog.ProgressBar->text(), QStringLiteral("38%"));
    dialog.ShowStatus(QString::fromLatin1(linktext::Connected), 100);
    EXPECT_EQ(dialog.LinkLabel->text(), QStringLiteral("Device is Connected"));
    EXPECT_EQ(dialog.ProgressBar->text(), QStringLiteral("100%"));
}

// Every status word, as the link keeps it and in English, and the hint under the bar are read
// whole inside the small dialog, whatever font the platform gives for Arial.
TEST(StatusDialogTest, EveryTextFitsInsideTheDialog) {
    const char* words[] = {linktext::Searching, linktext::Linking,   linktext::Loading,
                           linktext::Uploading, linktext::Connected, linktext::Saving,
                           linktext::Lost,      linktext::Failed,    linktext::NotConnected};
    for (const bool english : {false, true}) {
        const auto translator = english ? WindowTranslator(QLocale(QStringLiteral("en_US")))
                                        : std::unique_ptr<QTranslator>();
        if (english) {
            ASSERT_NE(translator, nullptr);
            QCoreApplication::installTranslator(translator.get());
        }
        StatusDialog dialog;
        for (const QLabel* label : {dialog.LinkLabel, dialog.PleaseWaitLabel})
            EXPECT_TRUE(dialog.rect().contains(label->geometry()))
                << label->objectName().toStdString();
        EXPECT_TRUE(dialog.rect().contains(dialog.ProgressBar->geometry()));
        const auto fits = [](const QLabel* label) {
            return label->fontMetrics().horizontalAdvance(label->text()) <= label->width();
        };
        EXPECT_TRUE(fits(dialog.PleaseWaitLabel)) << dialog.PleaseWaitLabel->text().toStdString();
        for (const char* word : words) {
            dialog.ShowStatus(QString::fromUtf8(word), 0);
            EXPECT_TRUE(fits(dialog.LinkLabel)) << dialog.LinkLabel->text().toStdString();
        }
    }
}

// The unit's texts may come before the System page is built: its management code is shown
// on the page once it is.
TEST(LinkFormLaterPagesTest, TheUnitsCodeReachesALaterSystemPage) {
    ParameterModel model;
    DeviceTexts texts;
    testing::RecordingBoxes boxes;
    MainWindow later(model, MainWindow::ChannelPages::AfterFirstFrame);
    FormLinkHost host(later, boxes);
    LinkForm linkForm(model, texts, host, boxes);
    ConnectWindowToLink(later, linkForm, {});
    ASSERT_FALSE(later.systemPageBuilt());
    texts.deviceId = "1A2B3C4D";
    linkForm.receiver.onTextsChanged();
    ASSERT_NE(later.DeviceIDLabel, nullptr);
    EXPECT_EQ(later.DeviceIDLabel->text(), QStringLiteral("1A2B3C4D"));
}

// The ports a search tried and why each failed, wherever the pointer rests on the dialog; a
// new search starts with none.
TEST(StatusDialogTest, HintNamesThePortsTheSearchTried) {
    ParameterModel model;
    MainWindow main(model);
    testing::RecordingBoxes boxes;
    FormLinkHost host(main, boxes);
    StatusDialog dialog(&main);
    host.setStatusDialog(&dialog);
    host.SetStatusText(linktext::Searching);
    host.NotePortTried("/dev/ttyS0", "not found");
    host.NotePortTried("/dev/ttyUSB0", "busy");
    const QString hint = QStringLiteral("/dev/ttyS0: not found\n/dev/ttyUSB0: busy");
    for (const QWidget* part :
         {static_cast<QWidget*>(&dialog), static_cast<QWidget*>(dialog.LinkLabel),
          static_cast<QWidget*>(dialog.ProgressBar), static_cast<QWidget*>(dialog.PleaseWaitLabel)})
        EXPECT_EQ(part->toolTip(), hint) << part->objectName().toStdString();
    host.SetStatusText(linktext::Searching);
    EXPECT_TRUE(dialog.toolTip().isEmpty());
    EXPECT_TRUE(dialog.LinkLabel->toolTip().isEmpty());
}

// Calls `seen` at the watched window's first paint, before the window draws.
class FirstPaintWatch : public QObject {
  public:
    FirstPaintWatch(QObject* parent, std::function<void()> seen)
        : QObject(parent), seen_(std::move(seen)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && seen_) std::exchange(seen_, nullptr)();
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> seen_;
};

// Asked for while the main window is on its way to its first frame, the dialog waits for that
// frame; hidden again before it, it does not come at all. Asked for at any other time, it
// shows at once.
TEST(StatusDialogTest, FollowsTheMainWindowsFirstFrame) {
    struct Case {
        const char* name;
        bool hiddenBeforeTheFrame;
    };
    for (const Case& c : {Case{"shown", false}, Case{"hidden again", true}}) {
        SCOPED_TRACE(c.name);
        ParameterModel model;
        MainWindow main(model);
        testing::RecordingBoxes boxes;
        FormLinkHost host(main, boxes);
        StatusDialog dialog(&main);
        host.setStatusDialog(&dialog);
        bool shownBeforeTheFrame = true;
        main.installEventFilter(new FirstPaintWatch(&main, [&] {
            shownBeforeTheFrame = dialog.isVisible();
        }));
        main.show();
        host.ShowStatusDialog();
        if (c.hiddenBeforeTheFrame) host.HideStatusDialog();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        QTest::qWait(50);
        EXPECT_FALSE(shownBeforeTheFrame);
        EXPECT_EQ(dialog.isVisible(), !c.hiddenBeforeTheFrame);
        host.HideStatusDialog();
        host.ShowStatusDialog();
        EXPECT_TRUE(dialog.isVisible()) << "after the first frame it shows at once";
    }
}

// Wherever the main window is, the dialog opens in the middle of the screen's free area.
TEST(StatusDialogTest, OpensInTheMiddleOfTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget main;
    main.setGeometry(QRect(screen.topLeft(), screen.size() / 3));
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    StatusDialog dialog(&main);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QPoint centre = dialog.frameGeometry().center();
    EXPECT_LE((centre - screen.center()).manhattanLength(), 4)
        << centre.x() << "," << centre.y() << " against " << screen.center().x() << ","
        << screen.center().y();
}

class LinkFormTest : public testing::LinkedWindowTest {};

TEST_F(LinkFormTest, ConnectLookPressesOneButtonAndKeepsBothClickable) {
    host.SetConnectLook(ConnectButton::Link);
    EXPECT_TRUE(mainWindow.LinkBtn->stayDown());
    EXPECT_FALSE(mainWindow.UnLinkBtn->stayDown());
    host.SetConnectLook(ConnectButton::UnLink);
    EXPECT_FALSE(mainWindow.LinkBtn->stayDown());
    EXPECT_TRUE(mainWindow.UnLinkBtn->stayDown());
    EXPECT_TRUE(mainWindow.LinkBtn->isEnabled());
    EXPECT_TRUE(mainWindow.UnLinkBtn->isEnabled());
}

TEST_F(LinkFormTest, EmptyPortListFailsAtTheFirstSearchTick) {
    ConnectWindowToLink(mainWindow, linkForm, {});
    mainWindow.PortComboBox->clear();
    linkForm.LinkBtnClick(ConnectButton::Link);
    EXPECT_EQ(mainWindow.LinkLabel->text(), QString::fromLatin1(linktext::Searching));
    EXPECT_TRUE(statusDialog.isVisible());
    EXPECT_TRUE(linkForm.SearchTimer.isActive());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !boxes.shown.isEmpty(); }, 3000));
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("Prompt|Connect Failure!")});
    EXPECT_FALSE(statusDialog.isVisible());
    EXPECT_FALSE(linkForm.SearchTimer.isActive());
    EXPECT_TRUE(mainWindow.UnLinkBtn->stayDown());
}

TEST_F(LinkFormTest, BackupGoesToTheUnitOnlyWhileConnected) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ConnectWindowToLink(mainWindow, linkForm, {});
    BackupList& backups = mainWindow.backupList();
    backups.PrepareBackupStore(folder.path(), QString());
    const ParamAddress level = MakeAddress(Main, 0);
    model.SetImage(Main, 0, 37);
    ASSERT_TRUE(backups.WriteBackup(QStringLiteral("Hall")));

    // Not connected: the words wait in the image, nothing is sent.
    model.SetImage(Main, 0, 5);
    const QString status = mainWindow.LinkLabel->text();
    ASSERT_TRUE(backups.ReadBackup(QStringLiteral("Hall")));
    EXPECT_EQ(model.Image(Main, 0), 37);
    EXPECT_EQ(mainWindow.LinkLabel->text(), status);
    EXPECT_NE(linkForm.vars.linkState, LinkConnected);

    StartUnit();
    mainWindow.PortComboBox->clear();
    mainWindow.PortComboBox->addItem(QString::fromStdString(unit.PortPath()));
    linkForm.LinkBtnClick(ConnectButton::Link);
    ASSERT_TRUE(QTest::qWaitFor([this] { return linkForm.vars.linkState == LinkConnected; }, 20000))
        << mainWindow.LinkLabel->text().toStdString();
    const int unitLevel = unit.Snapshot().blocks[Main][IndexOf(level)];
    const int fileLevel = unitLevel == 37 ? 38 : 37;
    model.SetImage(Main, 0, fileLevel);
    ASSERT_TRUE(backups.WriteBackup(QStringLiteral("Hall")));
    model.SetImage(Main, 0, unitLevel);

    ASSERT_TRUE(backups.ReadBackup(QStringLiteral("Hall")));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return linkForm.vars.linkState == LinkConnected &&
                   unit.Snapshot().blocks[Main][IndexOf(level)] == fileLevel;
        },
        20000));
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(QStringLiteral("; ")).toStdString();
    linkForm.LinkBtnClick(ConnectButton::UnLink);
    unit.Stop();
}

TEST_F(LinkFormTest, WritesOverTheQtPortReachTheSimulatedUnit) {
    StartUnit();
    mainWindow.PortComboBox->addItem(QString::fromStdString(unit.PortPath()));
    linkForm.LinkBtnClick(ConnectButton::Link);
    ASSERT_TRUE(QTest::qWaitFor([this] { return linkForm.vars.linkState == LinkConnected; }, 20000))
        << mainWindow.LinkLabel->text().toStdString();
    EXPECT_EQ(mainWindow.LinkLabel->text(), QString::fromLatin1(linktext::Connected));
    EXPECT_EQ(model.Image(Main, 24), unit.Snapshot().blocks[Main][24]);

    const ParamAddress level = MakeAddress(Main, 0);  // music level
    const int value = model.Mirror(level) == 42 ? 43 : 42;
    const ParamAddress gain = MakeAddress(Main, EqWordIndex(EqBandStart(Main), 1, SlotGain));
    const int gainValue = model.Mirror(gain) == 150 ? 151 : 150;
    linkForm.writer().WriteParam(level, value);
    linkForm.writer().WriteEqBand(gain, gainValue);
    const int imageLevel = MirrorToImageIndex(Main, IndexOf(level), model.currentScene);
    const int imageGain = MirrorToImageIndex(Main, IndexOf(gain), model.currentScene);
    const bool reached = QTest::qWaitFor(
        [&] {
            const UnitState state = unit.Snapshot();
            return state.blocks[Main][imageLevel] == value &&
                   state.blocks[Main][imageGain] == gainValue;
        },
        3000);
    EXPECT_TRUE(reached);
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(QStringLiteral("; ")).toStdString();
    linkForm.LinkBtnClick(ConnectButton::UnLink);
    unit.Stop();
}

TEST_F(LinkFormTest, DownloadedValuesShowAndTheOperatorsChangesReachTheUnit) {
    ShowConnectedWindow();
    auto unitWord = [&](ParamAddress a) {
        const int b = BlockOf(a);
        return unit.Snapshot().blocks[b][MirrorToImageIndex(b, IndexOf(a), model.currentScene)];
    };

    // What the unit holds is on the controls.
    auto* level = mainWindow.findChild<TrackBar*>(QStringLiteral("MainMusLevelBar"));
    ASSERT_NE(level, nullptr);
    const auto levelAddress = static_cast<ParamAddress>(level->tag());
    EXPECT_EQ(level->value(), unitWord(levelAddress));
    const EqBandNames band2 = BandNames(*EqAreaOfBlock(Main), 2);
    auto* freq = mainWindow.findChild<EditBox*>(QString::fromStdString(band2.freqEdit));
    auto* gain = mainWindow.findChild<EditBox*>(QString::fromStdString(band2.gainEdit));
    ASSERT_TRUE(freq && gain);
    EXPECT_EQ(freq->text(), QString::fromLatin1(
                                FrequencyTable[unitWord(static_cast<ParamAddress>(freq->tag()))]));

    const UnitState held = unit.Snapshot();
    auto* modes = mainWindow.findChild<QComboBox*>(QStringLiteral("SysModeBox"));
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(modes->currentIndex(), held.CurrentMode());
    EXPECT_EQ(modes->itemText(14),
              QStringLiteral("15-") + QString::fromStdString(held.modes[14].name));

    // A slider moved with the keyboard and a gain typed into its box go out to the unit.
    QTest::mouseClick(mainWindow.TabButtons[3], Qt::LeftButton);
    level->setFocus();
    const int before = level->value();
    QTest::keyClick(level, before < level->maximum() ? Qt::Key_Up : Qt::Key_Down);
    const int moved = level->value();
    ASSERT_NE(moved, before);
    QTest::mouseClick(gain, Qt::LeftButton);
    gain->selectAll();
    QTest::keyClicks(gain, QStringLiteral("5"));
    QTest::keyClick(gain, Qt::Key_Return);
    const auto gainAddress = static_cast<ParamAddress>(gain->tag());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return unitWord(levelAddress) == moved && unitWord(gainAddress) == 145; }, 3000))
        << unitWord(levelAddress) << " " << unitWord(gainAddress);
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(QStringLiteral("; ")).toStdString();
    linkForm.LinkBtnClick(ConnectButton::UnLink);
    unit.Stop();
}

TEST_F(LinkFormTest, EqFieldWithoutAValueKindSaysErrorAndKeepsItsText) {
    ConnectWindowToLink(mainWindow, linkForm, {});
    mainWindow.onBuildBindings();
    auto* field = mainWindow.findChild<EditBox*>(QStringLiteral("MusGainEdit2"));
    ASSERT_TRUE(field);
    mainWindow.valueEntry().EqFieldClick(field);
    const QString shown = field->text();
    field->setHint(QString());  // a row that lost its kind
    field->setText(QStringLiteral("5"));
    mainWindow.valueEntry().ApplyEditText(EditStep::None);
    EXPECT_EQ(boxes.shown, QStringList{QApplication::applicationDisplayName() + "|error"});
    EXPECT_EQ(field->text(), shown);
}

TEST_F(LinkFormTest, KeyLockOnTheUnitLocksTheWindowAfterTheNextDownloadOnly) {
    ShowConnectedWindow();
    auto connected = [this] { return linkForm.vars.linkState == LinkConnected; };
    auto* pages = mainWindow.findChild<QWidget*>(QStringLiteral("FormPageItem"));
    auto* panel = mainWindow.findChild<QWidget*>(QStringLiteral("FirstCheckGrop"));
    ASSERT_TRUE(pages && panel);

    // The operator turns the lock on and sets its password: nothing locks yet.
    linkForm.writer().WriteParam(sysaddr::AutoKeyLock, 1);
    linkForm.SendPassword(sysaddr::KeyLockPassword, "2468");
    ASSERT_TRUE(QTest::qWaitFor([&] { return unit.Snapshot().keyLockPassword == "2468"; }, 3000));
    EXPECT_EQ(linkForm.texts().keyLockPassword, "2468");
    EXPECT_TRUE(pages->isEnabled());

    // Calling a mode downloads again, and that download finds the lock on.
    linkForm.writer().WriteParam(sysaddr::ModeCall, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pages->isEnabled(); }, 20000));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(mainWindow.currentTabAddress() & 0xFF, MainWindow::SystemPage);
    mainWindow.passwords().UnlockOkClick();  // empty entry: still locked
    EXPECT_FALSE(pages->isEnabled());
    auto* entry = mainWindow.findChild<QLineEdit*>(QStringLiteral("PanelPassWordEdit"));
    entry->setText(QStringLiteral("2468"));
    mainWindow.passwords().UnlockOkClick();
    EXPECT_TRUE(pages->isEnabled());
    EXPECT_FALSE(panel->isVisible());
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].endsWith(QStringLiteral("|Unlock Success")));

    // Another download on the same connection leaves the window free.
    ASSERT_TRUE(QTest::qWaitFor(connected, 20000));
    linkForm.writer().WriteParam(sysaddr::ModeCall, 0);
    QTest::qWait(300);
    ASSERT_TRUE(QTest::qWaitFor(connected, 20000));
    EXPECT_TRUE(pages->isEnabled());

    // A new connection asks again.
    linkForm.LinkBtnClick(ConnectButton::UnLink);
    linkForm.LinkBtnClick(ConnectButton::Link);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pages->isEnabled(); }, 20000));
    EXPECT_TRUE(panel->isVisible());
    linkForm.LinkBtnClick(ConnectButton::UnLink);
    unit.Stop();
}

}  // namespace
}  // namespace vantrel
