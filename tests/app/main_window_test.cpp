#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStyle>
#include <QTest>

#include "app/main_window.h"
#include "eq_view/eq_graph_view.h"
#include "widgets/bitmap_button.h"
#include "widgets/edit_box.h"
#include "widgets/picture.h"

namespace vantrel {
namespace {

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    void clickTab(int index) { QTest::mouseClick(form.TabButtons[index], Qt::LeftButton); }

    ParameterModel model;
    MainWindow form{model};
};

TEST_F(MainWindowTest, FirstShowingOpensMusic) {
    EXPECT_EQ(form.FormPageItem->currentIndex(), 0);
    EXPECT_EQ(form.currentTabAddress(), 0);
    EXPECT_TRUE(form.TabButtons[0]->stayDown());
}

// The 15 ms tick wakes the window only while an edit waits for the graph: it starts with
// the edit, draws it on its first tick and stops.
TEST_F(MainWindowTest, WindowTimerRunsFromAnEqEditUntilTheGraphShowsIt) {
    EXPECT_FALSE(form.graphTimer().isActive()) << "ticking with nothing to draw";
    auto* gain = form.findChild<EditBox*>(QStringLiteral("MusGainEdit1"));
    ASSERT_NE(gain, nullptr);
    const int markerTop = form.graph().marker(0)->y();
    QTest::mouseClick(gain, Qt::LeftButton);
    gain->selectAll();
    QTest::keyClicks(gain, QStringLiteral("6"));
    QTest::keyClick(gain, Qt::Key_Return);
    EXPECT_TRUE(form.graphTimer().isActive());
    EXPECT_EQ(form.graphTimer().interval(), 15);
    EXPECT_EQ(form.graph().marker(0)->y(), markerTop) << "drawn before the tick";
    EXPECT_TRUE(QTest::qWaitFor([this] { return !form.graphTimer().isActive(); }, 2000));
    EXPECT_LT(form.graph().marker(0)->y(), markerTop) << "the tick stopped before drawing";
}

// Qt's style-sheet style on a control matches rules on each polish and keeps a palette, a
// font and a rule cache per control; over the window's controls that was most of the
// start-up time and heap. The controls draw their looks themselves.
TEST_F(MainWindowTest, NoControlIsStyledThroughASheet) {
    int sheeted = 0;
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (!w->styleSheet().isEmpty() ||
            QLatin1String(w->style()->metaObject()->className()) == "QStyleSheetStyle") {
            ADD_FAILURE() << w->objectName().toStdString() << " (" << w->metaObject()->className()
                          << ")";
            if (++sheeted > 5) break;
        }
    }
    EXPECT_TRUE(form.styleSheet().isEmpty());
}

TEST_F(MainWindowTest, TabsRecordPageAndBlock) {
    const int expected[] = {0x0000, 0x0101, 0x0302, 0x0503, 0x0704, 0x0605, 0x0806, 0x0907};
    for (int tab = 0; tab < MainWindow::TabCount; ++tab) {
        clickTab(tab);
        EXPECT_EQ(form.currentTabAddress(), expected[tab]) << tab;
        EXPECT_EQ(form.FormPageItem->currentIndex(), tab);
        for (int other = 0; other < MainWindow::TabCount; ++other)
            EXPECT_EQ(form.TabButtons[other]->stayDown(), other == tab) << tab << "/" << other;
    }
}

TEST_F(MainWindowTest, SystemHidesTheGraphAndBandGroupUntilMusicIsPressed) {
    clickTab(7);
    EXPECT_FALSE(form.GraphPanel->isVisible());
    EXPECT_FALSE(form.EQCotrolGrop->isVisible());
    EXPECT_FALSE(form.SingleDiscoGrop->isVisible());
    EXPECT_EQ(form.EditorPanel->geometry().bottom(), form.height() - 1);
    clickTab(0);
    EXPECT_TRUE(form.GraphPanel->isVisible());
    EXPECT_TRUE(form.EQCotrolGrop->isVisible());
    EXPECT_TRUE(form.SingleDiscoGrop->isVisible());
    EXPECT_EQ(form.GraphPanel->y(), MainWindow::GraphPanelTop);
}

TEST_F(MainWindowTest, MicAndEffectHideTheSceneGroup) {
    for (int tab : {1, 2}) {
        clickTab(tab);
        EXPECT_FALSE(form.SingleDiscoGrop->isVisible()) << tab;
        EXPECT_TRUE(form.GraphPanel->isVisible()) << tab;
    }
    clickTab(3);
    EXPECT_TRUE(form.SingleDiscoGrop->isVisible());
}

TEST_F(MainWindowTest, ExampleButtonOpensSystemLikeTheSystemTab) {
    form.TabButtonClick(form.HiddenSystemTabButton);
    EXPECT_EQ(form.currentTabAddress(), 0x0907);
    EXPECT_EQ(form.FormPageItem->currentIndex(), 7);
    EXPECT_TRUE(form.TabButtons[7]->stayDown());
    EXPECT_FALSE(form.GraphPanel->isVisible());
}

TEST_F(MainWindowTest, MaximiseLeavesTheTaskBarFreeAndRestoreGivesTheSizeBack) {
    const QRect screen(0, 0, 1600, 1000);
    const int taskBar = 40;
    form.availableGeometry = [&] { return screen.adjusted(0, 0, 0, -taskBar); };
    const QRect before = form.geometry();
    QTest::mouseClick(form.MaximiseButton, Qt::LeftButton);
    EXPECT_TRUE(form.isMaximisedByButton());
    EXPECT_EQ(form.height(), screen.height() - taskBar);
    EXPECT_EQ(form.width(), screen.width());
    EXPECT_EQ(form.CloseButton->geometry().right(), form.width() - 3);
    QTest::mouseClick(form.MaximiseButton, Qt::LeftButton);
    EXPECT_FALSE(form.isMaximisedByButton());
    EXPECT_EQ(form.geometry(), before);
}

TEST_F(MainWindowTest, ResizeRebuildsTheGridAndKeepsTheSameAxisLabels) {
    const QLabel* firstGain = form.GraphPicture->gainLabels()[6];
    const QPoint before = form.GraphPicture->frequencyLabels()[9]->pos();
    form.resize(form.width() + 200, form.height() + 100);
    EXPECT_EQ(form.GraphPicture->background().size(), form.GraphPicture->size());
    EXPECT_EQ(form.GraphPicture->gainLabels()[6], firstGain);
    EXPECT_EQ(form.GraphPanel->findChildren<QLabel*>(QRegularExpression("^EQLabel[XY]")).size(),
              17);
    EXPECT_EQ(firstGain->text(), "12dB");
    EXPECT_EQ(form.GraphPicture->frequencyLabels()[5]->text(), "1KHz");
    EXPECT_NE(form.GraphPicture->frequencyLabels()[9]->pos(), before);
}

TEST_F(MainWindowTest, CloseButtonClosesAndRunsTheClosingHook) {
    int closing = 0;
    form.onClosing = [&] { ++closing; };
    QTest::mouseClick(form.CloseButton, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(closing, 1);
}

TEST(MainWindowStartTest, FirstShowingRunsTheStartStepsInOrder) {
    ParameterModel model;
    MainWindow form(model);
    QStringList order;
    form.onBuildBindings = [&] { order << "bind"; };
    form.onResetEqBands = [&] { order << "reset"; };
    form.onStartLink = [&] { order << "link"; };
    form.onPrepareBackups = [&] { order << "backups"; };
    form.show();
    form.hide();
    form.show();
    EXPECT_EQ(order, (QStringList{"bind", "bind", "reset", "link", "backups"}));
}

TEST(MainWindowStartTest, DesignSizeAndTitles) {
    ParameterModel model;
    MainWindow form(model);
    EXPECT_EQ(form.size(), QSize(MainWindow::DesignWidth, MainWindow::DesignHeight));
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    const QStringList captions{"Music",         "MIC",        "Effect",      "Main output",
                               "Center output", "SUB output", "SUR  output", "System"};
    for (int i = 0; i < MainWindow::TabCount; ++i) {
        EXPECT_EQ(form.TabButtons[i]->text(), captions[i]);
        EXPECT_EQ(form.TabButtons[i]->objectName(), QStringLiteral("FormTabBtn%1").arg(i + 1));
        // 26 pixels high, left to right in the order of their pages.
        EXPECT_EQ(form.TabButtons[i]->height(), 26) << i;
        if (i > 0) {
            EXPECT_GT(form.TabButtons[i]->x(), form.TabButtons[i - 1]->geometry().right());
        }
    }
    EXPECT_EQ(form.LinkBtn->text(), "Connect");
    EXPECT_EQ(form.UnLinkBtn->text(), "Disconnect");
    EXPECT_EQ(form.MusEQAllpassBtn->text(), "EQ pass");
    EXPECT_EQ(form.HiddenSystemTabButton->tag(), 7);
}

}  // namespace
}  // namespace vantrel
