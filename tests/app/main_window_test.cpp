/*
 * Drives a MainWindow over a ParameterModel with simulated mouse and key events, then reads back
 * which pages and panels are visible, what the graph has drawn and what was handed to the writer.
 * The fixture gives each of its tests a fresh model and a window already on screen, and clickTab
 * moves between pages as a user would. The start-order test builds its own window, because its
 * hooks have to be in place before the first show(). Timer-driven drawing is seen only after the
 * event loop has run, so that test waits where the others check straight after the event.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStyle>
#include <QTest>

#include "app/main_window.h"
#include "eq_view/eq_graph_view.h"
#include "params/block_table.h"
#include "params/control_descriptions.h"
#include "tests/support/recording_writer.h"
#include "widgets/bitmap_button.h"
#include "widgets/edit_box.h"
#include "widgets/picture.h"

namespace vantrel {
namespace {

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form.show();
        // show() returns before the window system has put the window up. A failed ASSERT in SetUp
        // also keeps the test body from running against a window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    void clickTab(int index) { QTest::mouseClick(form.TabButtons[index], Qt::LeftButton); }

    // Declared before form, which is built on a reference to it; members are destroyed in reverse,
    // so the model also outlives the window.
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
    // Widget y grows downwards, so raising the gain must make this number smaller; that is why the
    // last check is "less than".
    const int markerTop = form.graph().marker(0)->y();
    QTest::mouseClick(gain, Qt::LeftButton);
    // Selects the old text so that the typed 6 replaces it instead of being added to it.
    gain->selectAll();
    QTest::keyClicks(gain, QStringLiteral("6"));
    QTest::keyClick(gain, Qt::Key_Return);
    EXPECT_TRUE(form.graphTimer().isActive());
    EXPECT_EQ(form.graphTimer().interval(), 15);
    EXPECT_EQ(form.graph().marker(0)->y(), markerTop) << "drawn before the tick";
    // Runs the event loop so the tick can be delivered, and returns as soon as the timer has
    // stopped; 2000 ms is only the upper limit.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !form.graphTimer().isActive(); }, 2000));
    EXPECT_LT(form.graph().marker(0)->y(), markerTop) << "the tick stopped before drawing";
}

// Qt's style-sheet style on a control matches rules on each polish and keeps a palette, a
// font and a rule cache per control; over the window's controls that was most of the
// start-up time and heap. The controls draw their looks themselves.
TEST_F(MainWindowTest, NoControlIsStyledThroughASheet) {
    int sheeted = 0;
    for (QWidget* w : form.findChildren<QWidget*>()) {
        // Looks for a sheet set on the control itself and for the style object Qt installs when a
        // sheet reaches it from elsewhere. That style class is private to Qt, so it can only be
        // recognised by name.
        if (!w->styleSheet().isEmpty() ||
            QLatin1String(w->style()->metaObject()->className()) == "QStyleSheetStyle") {
            ADD_FAILURE() << w->objectName().toStdString() << " (" << w->metaObject()->className()
                          << ")";
            // Gives up at the sixth failure, so one sheet on the whole window does not flood the
            // log.
            if (++sheeted > 5) break;
        }
    }
    // findChildren does not return the window itself, so its own sheet is checked separately.
    EXPECT_TRUE(form.styleSheet().isEmpty());
}

// The block whose EQ bands are on a page, found from the page's own fields.
int EqBlockOnPage(const QWidget* page) {
    for (const EqAreaDesc& area : EqAreas()) {
        const QString field = QString::fromStdString(BandNames(area, 1).freqEdit);
        // The field name alone does not settle it: the address in the box's tag must also lie in
        // the area's block. The first area that passes both wins, and -1 means none did.
        for (const auto* box : page->findChildren<EditBox*>(field))
            if (BlockOf(static_cast<ParamAddress>(box->tag())) == area.block) return area.block;
    }
    return -1;
}

// Choosing an EQ tab shows its page, and what acts on "the tab's EQ" acts on the bands that
// page shows: the graph draws their curve after a refresh, and "EQ reset" resets them alone.
TEST_F(MainWindowTest, ChoosingATabPointsTheCurveAndTheEqResetAtTheBandsOnItsPage) {
    testing::RecordingWriter writer(model);
    form.setParamWriter(&writer);
    // Writes the gain of band 0 into the model's image at the index for the current scene, then
    // refreshes. The curve is thus tested through the refresh and not through typing in an edit
    // box.
    const auto setGain = [this](int block, ParamWord value) {
        const int word = EqWordIndex(EqBandStart(block), 0, SlotGain);
        model.SetImage(block, MirrorToImageIndex(block, word, model.currentScene), value);
        form.windowRefresh().RefreshFromMirror(AllBlocks);
    };
    for (int tab = 0; tab < EqChannelCount; ++tab) {
        SCOPED_TRACE(form.TabButtons[tab]->text().toStdString());
        clickTab(tab);
        const QWidget* page = form.FormPageItem->currentWidget();
        ASSERT_TRUE(page->isVisible());
        for (int other = 0; other < MainWindow::TabCount; ++other)
            EXPECT_EQ(form.TabButtons[other]->stayDown(), other == tab) << other;
        const int block = EqBlockOnPage(page);
        ASSERT_GE(block, 0) << "no EQ band on the page";

        setGain(block, 120);  // 0 dB
        // Picks a block that is not the page's own: Music when the page shows Main, otherwise
        // Main.
        const int elsewhere = block == Main ? Music : Main;
        setGain(elsewhere, 120);
        // Taken with both bands at 0 dB, so whatever the previous tab's pass left in them cannot
        // shift the reference curve.
        const QPolygonF flat = form.GraphPicture->curve();
        setGain(elsewhere, 180);  // +12 dB on another tab's band
        EXPECT_EQ(form.GraphPicture->curve(), flat) << "drew another tab's band";
        setGain(block, 180);
        EXPECT_NE(form.GraphPicture->curve(), flat) << "did not draw the page's band";
        setGain(elsewhere, 120);

        // Drops earlier writes so the count covers the reset alone. The count shows one write per
        // band, and the loop below shows that none went to another block.
        writer.sent.clear();
        QTest::mouseClick(form.EQResetBtn, Qt::LeftButton);
        EXPECT_EQ(writer.sent.size(), static_cast<std::size_t>(EqBandCount(block)));
        for (const auto& w : writer.sent) EXPECT_EQ(BlockOf(w.address), block);
    }
}

TEST_F(MainWindowTest, SystemHidesTheGraphAndBandGroupUntilMusicIsPressed) {
    clickTab(7);
    EXPECT_FALSE(form.GraphPanel->isVisible());
    EXPECT_FALSE(form.EQCotrolGrop->isVisible());
    EXPECT_FALSE(form.SingleDiscoGrop->isVisible());
    // QRect::bottom() is top + height - 1, so a panel reaching the lower edge of a 700-pixel
    // window has bottom 699.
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
    // Calls the click handler directly with this button; the page, the address and the pressed tab
    // must then be those of System.
    form.TabButtonClick(form.HiddenSystemTabButton);
    EXPECT_EQ(form.currentTabAddress(), 0x0907);
    EXPECT_EQ(form.FormPageItem->currentIndex(), 7);
    EXPECT_TRUE(form.TabButtons[7]->stayDown());
    EXPECT_FALSE(form.GraphPanel->isVisible());
}

TEST_F(MainWindowTest, MaximiseLeavesTheTaskBarFreeAndRestoreGivesTheSizeBack) {
    const QRect screen(0, 0, 1600, 1000);
    const int taskBar = 40;
    // Replaces the real screen with a fixed one, so the result does not depend on the machine:
    // 1000 - 40 leaves a height of 960.
    form.availableGeometry = [&] { return screen.adjusted(0, 0, 0, -taskBar); };
    const QRect before = form.geometry();
    // No system frame: these buttons are the window's only ones.
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    QTest::mouseClick(form.MaximiseButton, Qt::LeftButton);
    EXPECT_TRUE(form.isMaximisedByButton());
    EXPECT_EQ(form.height(), screen.height() - taskBar);
    EXPECT_EQ(form.width(), screen.width());
    // right() is the last column the button covers: 1597 in a window 1600 wide, which leaves two
    // columns free. It holds only if the button moved along with the window's edge.
    EXPECT_EQ(form.CloseButton->geometry().right(), form.width() - 3);
    QTest::mouseClick(form.MaximiseButton, Qt::LeftButton);
    EXPECT_FALSE(form.isMaximisedByButton());
    EXPECT_EQ(form.geometry(), before);
}

TEST_F(MainWindowTest, ResizeRebuildsTheGridAndKeepsTheSameAxisLabels) {
    // Kept as a pointer to check identity: a resize must move the existing labels, not replace
    // them. The count of 17 further down catches duplicates left beside them.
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
    QObject::connect(&form, &MainWindow::closing, [&] { ++closing; });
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
    // The list covers both showings, so a step repeated by the second show() would appear as an
    // extra entry and fail.
    EXPECT_EQ(order, (QStringList{"bind", "bind", "reset", "link", "backups"}));
}

// The tab strip reads left to right in the order of the pages, and the button with a tab's
// caption opens the page with that tab's controls and hides the others.
TEST_F(MainWindowTest, EachTabButtonOpensThePageItsCaptionNames) {
    // Captions are compared exactly, including the two spaces in "SUR  output".
    const struct {
        const char* caption;
        const char* control;  // one of the controls of the page
    } tabs[] = {
        {"Music", "MusGainEdit1"},           {"MIC", "MicFreEdit15"},
        {"Effect", "EchoRepeatBar"},         {"Main output", "MainMusLevelBar"},
        {"Center output", "CenterdelayBar"}, {"SUB output", "SubdelayBar"},
        {"SUR  output", "SurEchoLevelBar"},  {"System", "SysModeBox"},
    };
    // Starts at -1 so a first button at x = 0 passes. After that each button must begin beyond the
    // last column of the one before: after a right edge of 99, x = 100 passes and 99 fails.
    int left = -1;
    for (const auto& tab : tabs) {
        SCOPED_TRACE(tab.caption);
        BitmapButton* button = nullptr;
        for (BitmapButton* b : form.TabButtons)
            if (b->text() == QString::fromLatin1(tab.caption)) button = b;
        ASSERT_NE(button, nullptr);
        EXPECT_GT(button->x(), left) << "out of the pages' order";
        left = button->geometry().right();
        const QPoint middle = button->mapTo(&form, button->rect().center());
        // childAt gives the topmost child at a point in the window's coordinates. mouseClick sends
        // its event straight to the button, so it would not notice a widget lying on top.
        EXPECT_EQ(form.childAt(middle), button) << "covered";
        QTest::mouseClick(button, Qt::LeftButton);
        for (const auto& other : tabs) {
            auto* control = form.findChild<QWidget*>(QString::fromLatin1(other.control));
            ASSERT_NE(control, nullptr) << other.control;
            // isVisible() also depends on the parents, so a control on a hidden page reports
            // false. Comparing element addresses expects true for the clicked tab's control alone.
            EXPECT_EQ(control->isVisible(), &other == &tab) << other.control;
        }
    }
}

}  // namespace
}  // namespace vantrel
