// Connect with a site file of several units: every port is probed at once and the status
// dialog lists the units that answered; the link then talks to the chosen unit only.
#include "app/unit_chooser.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "link/link_texts.h"
#include "link_qt/site_file.h"
#include "widgets/bitmap_button.h"
#include "tests/support/linked_window.h"

namespace vantrel {
namespace {

class UnitChooserTest : public testing::LinkedWindowTest {
  protected:
    // Units with the codes 01A2C0F1, 01A2C0F2, ... on pseudo-terminals of their own.
    // helloOnly: the last one answers the hello and nothing after it.
    void StartUnits(int count, bool helloOnly = false) {
        for (int k = 0; k < count; ++k) {
            UnitModel model;
            model.state.identification = {0x01, 0xA2, 0xC0, static_cast<std::uint8_t>(0xF1 + k)};
            units.push_back(std::make_unique<PtyUnitServer>(model));
            PtyUnitServerOptions options;
            options.faults.paced = false;
            if (helloOnly && k == count - 1) options.faults.silentAfterFrames = 1;
            ASSERT_TRUE(units.back()->Start(options)) << units.back()->LastError();
        }
    }
    QString PortOf(int k) const { return QString::fromStdString(units[k]->PortPath()); }

    // The window wired as the program wires it with this site, shown: the first search starts.
    void ShowWindowWithSite(const QStringList& ports) {
        ConnectWindowToLink(mainWindow, linkForm, ports);
        host.unitCode = [this] { return texts.deviceId; };
        host.siteName = [this](const QString& code) {
            return UnitNameFor(code, &site, settings);
        };
        ConnectChooserToWindow(mainWindow, chooser, ports, site);
        mainWindow.show();
    }

    // Room 1 and Room 2, each on its own port, both in the site file.
    void ShowSiteOfTwoUnits() {
        StartUnits(2);
        site.units = {{"Room 1", units[0]->PortPath(), "01A2C0F1"},
                      {"Room 2", units[1]->PortPath(), "01A2C0F2"}};
        ShowWindowWithSite({PortOf(0), PortOf(1)});
    }

    bool WaitForChoice() {
        return QTest::qWaitFor([this] { return statusDialog.Choosing(); }, 15000);
    }

    QStringList ListedRows() const {
        QStringList rows;
        for (int r = 0; r < statusDialog.UnitList->topLevelItemCount(); ++r) {
            const QTreeWidgetItem* item = statusDialog.UnitList->topLevelItem(r);
            rows << item->text(0) + QLatin1Char('|') + item->text(1) + QLatin1Char('|') +
                        item->text(2);
        }
        return rows;
    }

    QSettings settings{QStringLiteral("vantrel-tests"), QStringLiteral("unit-chooser")};
    SiteFile site;
    UnitChooser chooser{mainWindow, linkForm, host, statusDialog};
    std::vector<std::unique_ptr<PtyUnitServer>> units;
};

TEST_F(UnitChooserTest, ListsTheUnitsThatAnswerByTheirCodesAndConnectsTheChosenOne) {
    StartUnits(3);
    // Room 2 has moved to the second unit's port; the third unit's code is in no entry.
    site.units = {{"Room 1", units[0]->PortPath(), "01A2C0F1"},
                  {"Room 2", units[2]->PortPath(), "01A2C0F2"},
                  {"Bar", "/dev/vantrel-no-such-port", "0000BEEF"}};
    ShowWindowWithSite({PortOf(0), PortOf(1), PortOf(2)});
    ASSERT_TRUE(WaitForChoice());

    EXPECT_EQ(ListedRows(),
              (QStringList{QStringLiteral("Room 1|") + PortOf(0) + QStringLiteral("|01A2C0F1"),
                           QStringLiteral("Room 2|") + PortOf(1) + QStringLiteral("|01A2C0F2"),
                           QStringLiteral("(not in the site file)|") + PortOf(2) +
                               QStringLiteral("|01A2C0F3"),
                           QStringLiteral("Bar|/dev/vantrel-no-such-port|no answer")}));
    // The site's unit that did not answer cannot be chosen and says why.
    const QTreeWidgetItem* bar = statusDialog.UnitList->topLevelItem(3);
    EXPECT_FALSE(bar->flags() & (Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    EXPECT_TRUE(bar->toolTip(0).contains(QLatin1String("not found"))) << bar->toolTip(0).toStdString();
    statusDialog.UnitList->setCurrentItem(statusDialog.UnitList->topLevelItem(2));
    QTest::keyClick(statusDialog.UnitList, Qt::Key_Down);
    EXPECT_EQ(statusDialog.UnitList->currentIndex().row(), 2);
    EXPECT_TRUE(statusDialog.isVisible());
    EXPECT_NE(linkForm.vars.linkState, LinkConnected);

    statusDialog.UnitList->setCurrentItem(statusDialog.UnitList->topLevelItem(1));
    statusDialog.ConnectUnitButton->click();
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return linkForm.vars.linkState == LinkConnected; }, 20000))
        << mainWindow.LinkLabel->text().toStdString();
    EXPECT_EQ(texts.deviceId, "01A2C0F2");
    EXPECT_EQ(mainWindow.PortComboBox->count(), 1);
    EXPECT_TRUE(mainWindow.UnitLabel->text().contains(QStringLiteral("Room 2")))
        << mainWindow.UnitLabel->text().toStdString();
    EXPECT_FALSE(statusDialog.Choosing());
}

TEST_F(UnitChooserTest, OneUnitThatAnswersIsConnectedWithoutAsking) {
    StartUnits(1);
    site.units = {{"Room 1", units[0]->PortPath(), "01A2C0F1"},
                  {"Room 2", "/dev/vantrel-no-such-port", "01A2C0F2"}};
    ShowWindowWithSite({PortOf(0)});
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return linkForm.vars.linkState == LinkConnected; }, 20000))
        << mainWindow.LinkLabel->text().toStdString();
    EXPECT_EQ(texts.deviceId, "01A2C0F1");
    EXPECT_EQ(statusDialog.UnitList, nullptr);  // no choice was ever shown
}

TEST_F(UnitChooserTest, NoUnitAnsweringEndsAsAFailedSearch) {
    site.units = {{"Room 1", "/dev/vantrel-no-such-port-1", "01A2C0F1"},
                  {"Room 2", "/dev/vantrel-no-such-port-2", "01A2C0F2"}};
    ShowWindowWithSite({});
    ASSERT_TRUE(QTest::qWaitFor([this] { return !boxes.shown.isEmpty(); }, 15000));
    EXPECT_TRUE(boxes.shown.first().endsWith(QLatin1String(linktext::FailedMessage)))
        << boxes.shown.first().toStdString();
    EXPECT_FALSE(statusDialog.isVisible());
}

// Cancel in the list and Disconnect while the ports are probed both leave the link as
// Disconnect does: nothing connects, no port is held.
TEST_F(UnitChooserTest, CancelOrDisconnectConnectsNothing) {
    ShowSiteOfTwoUnits();
    ASSERT_TRUE(WaitForChoice());
    statusDialog.CancelChoiceButton->click();
    EXPECT_FALSE(statusDialog.isVisible());
    EXPECT_FALSE(linkForm.ComPort.IsOpen());
    EXPECT_EQ(mainWindow.LinkLabel->text(), QString::fromUtf8(linktext::NotConnected));

    mainWindow.LinkBtn->click();
    QTest::qWait(100);
    mainWindow.UnLinkBtn->click();
    // Longer than the probe takes: no choice comes up, nothing connects.
    QTest::qWait(2500);
    EXPECT_FALSE(statusDialog.Choosing());
    EXPECT_FALSE(statusDialog.isVisible());
    EXPECT_NE(linkForm.vars.linkState, LinkConnected);
    EXPECT_FALSE(linkForm.ComPort.IsOpen());
}

// The choice by keyboard alone: Enter connects the row in focus, Escape connects nothing.
TEST_F(UnitChooserTest, TheChoiceTakesTheKeyboard) {
    struct Case {
        const char* name;
        std::vector<Qt::Key> keys;
        const char* connectedCode;  // nullptr: nothing connects
    };
    const std::vector<Case> cases{{"Enter", {Qt::Key_Return}, "01A2C0F1"},
                                  {"DownEnter", {Qt::Key_Down, Qt::Key_Enter}, "01A2C0F2"},
                                  {"Escape", {Qt::Key_Escape}, nullptr}};
    ShowSiteOfTwoUnits();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (linkForm.vars.linkState == LinkConnected) mainWindow.UnLinkBtn->click();
        if (!statusDialog.Choosing()) mainWindow.LinkBtn->click();
        ASSERT_TRUE(WaitForChoice());
        const long goodbyesBefore = units[0]->Counters().goodbyes + units[1]->Counters().goodbyes;
        for (const Qt::Key key : c.keys) QTest::keyClick(QApplication::focusWidget(), key);
        if (c.connectedCode) {
            ASSERT_TRUE(QTest::qWaitFor(
                [this] { return linkForm.vars.linkState == LinkConnected; }, 20000));
            EXPECT_EQ(texts.deviceId, c.connectedCode);
        } else {
            QTest::qWait(1500);
            EXPECT_NE(linkForm.vars.linkState, LinkConnected);
            EXPECT_FALSE(statusDialog.isVisible());
        }
        EXPECT_FALSE(statusDialog.Choosing());
        // One key, one search: a second would say goodbye to the unit just found.
        EXPECT_EQ(units[0]->Counters().goodbyes + units[1]->Counters().goodbyes, goodbyesBefore);
    }
}

// Connect while connected asks every port again; the unit in use is told goodbye first.
// Disconnect while the list is up puts the list away.
TEST_F(UnitChooserTest, ConnectWhileConnectedAndDisconnectDuringTheChoice) {
    ShowSiteOfTwoUnits();
    ASSERT_TRUE(WaitForChoice());
    statusDialog.ConnectUnitButton->click();
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return linkForm.vars.linkState == LinkConnected; }, 20000));
    const long goodbyes = units[0]->Counters().goodbyes;

    mainWindow.LinkBtn->click();
    ASSERT_TRUE(WaitForChoice());
    EXPECT_EQ(statusDialog.UnitList->topLevelItemCount(), 2);
    // The link's own and the probe's.
    EXPECT_EQ(units[0]->Counters().goodbyes, goodbyes + 2);
    EXPECT_FALSE(linkForm.ComPort.IsOpen());

    mainWindow.UnLinkBtn->click();
    EXPECT_FALSE(statusDialog.isVisible());
    EXPECT_FALSE(statusDialog.Choosing());
    EXPECT_EQ(mainWindow.LinkLabel->text(), QString::fromUtf8(linktext::NotConnected));
}

// A unit that answers the hello but never gives its code is not one to choose; the operator
// is told which port it was on.
TEST_F(UnitChooserTest, AUnitThatGivesNoCodeIsNamedInTheFailure) {
    StartUnits(1, true);
    site.units = {{"Room 1", units[0]->PortPath(), "01A2C0F1"},
                  {"Room 2", "/dev/vantrel-no-such-port", "01A2C0F2"}};
    ShowWindowWithSite({PortOf(0)});
    ASSERT_TRUE(QTest::qWaitFor([this] { return !boxes.shown.isEmpty(); }, 15000));
    EXPECT_NE(linkForm.vars.linkState, LinkConnected);
    EXPECT_EQ(units[0]->Counters().goodbyes, 1);
    EXPECT_TRUE(host.PortFailures().contains(PortOf(0))) << host.PortFailures().toStdString();
}

// A screen reader meets the choice as it is laid out: the words, the list, Connect, Cancel.
TEST_F(UnitChooserTest, TheChoiceReadsInTheOrderItIsLaidOut) {
    ShowSiteOfTwoUnits();
    ASSERT_TRUE(WaitForChoice());
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(&statusDialog);
    ASSERT_NE(dialog, nullptr);
    QStringList read;
    for (int k = 0; k < dialog->childCount(); ++k) {
        QAccessibleInterface* child = dialog->child(k);
        if (!child->state().invisible) read << child->text(QAccessible::Name);
    }
    EXPECT_EQ(read.join(QLatin1Char('|')).toStdString(),
              "Units that answered: choose one|Units that answered: choose one|Connect|Cancel");
}

}  // namespace
}  // namespace vantrel
