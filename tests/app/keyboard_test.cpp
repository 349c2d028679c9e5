// The window by keyboard alone: shortcuts open the tabs, and Tab reads each page in order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

#include "app/main_window.h"
#include "widgets/bitmap_button.h"

namespace vantrel {
namespace {

class KeyboardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    int page() const { return form.currentTabAddress() & 0xFF; }
    void press(int key, Qt::KeyboardModifiers modifiers) {
        QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
        QTest::keyClick(at, Qt::Key(key), modifiers);
    }

    ParameterModel model;
    MainWindow form{model};
};

TEST_F(KeyboardTest, ShortcutsStepThroughTheTabsAndPickOne) {
    // From inside a page: a band's frequency field of the Music EQ.
    auto* field = form.findChild<QLineEdit*>(QStringLiteral("MusFreEdit1"));
    ASSERT_NE(field, nullptr);
    field->setFocus();
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        int page;
    };
    const Step steps[] = {
        {Qt::Key_Tab, Qt::ControlModifier, 1},
        {Qt::Key_PageDown, Qt::ControlModifier, 2},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
        {Qt::Key_PageUp, Qt::ControlModifier, 0},
        {Qt::Key_PageUp, Qt::ControlModifier, 7},  // round the end
        {Qt::Key_Tab, Qt::ControlModifier, 0},
        {Qt::Key_3, Qt::AltModifier, 2},
        {Qt::Key_8, Qt::AltModifier, 7},
        {Qt::Key_1, Qt::AltModifier, 0},
    };
    for (const Step& s : steps) {
        press(s.key, s.modifiers);
        EXPECT_EQ(page(), s.page) << "key " << s.key;
        EXPECT_EQ(form.FormPageItem->currentIndex(), s.page);
        EXPECT_EQ(QApplication::focusWidget(), form.TabButtons[s.page]);
    }
    // The key lock keeps the window on the System page.
    form.TopTileGrop->setEnabled(false);
    press(Qt::Key_5, Qt::AltModifier);
    EXPECT_EQ(page(), 0);
}

// Which part of the window a control is in, in the order a reader meets them.
enum class Part { Strip, Page, BandInFocus, BottomBar, Other };

TEST_F(KeyboardTest, TabReadsEachPageInOrder) {
    const auto partOf = [this](const QWidget* w) {
        if (form.TopTileGrop->isAncestorOf(w)) return Part::Strip;
        if (form.BottomBar->isAncestorOf(w)) return Part::BottomBar;
        if (form.EQCotrolGrop->isAncestorOf(w)) return Part::BandInFocus;
        if (form.FormPageItem->isAncestorOf(w)) return Part::Page;
        return Part::Other;
    };
    for (int tab = 0; tab < MainWindow::TabCount; ++tab) {
        SCOPED_TRACE(tab);
        form.TabButtonClick(form.TabButtons[tab]);
        form.TabButtons[0]->setFocus();
        std::vector<QWidget*> visited{form.TabButtons[0]};
        for (int i = 0; i < 2000; ++i) {
            press(Qt::Key_Tab, Qt::NoModifier);
            QWidget* now = QApplication::focusWidget();
            if (now == form.TabButtons[0]) break;
            visited.push_back(now);
        }
        ASSERT_EQ(QApplication::focusWidget(), form.TabButtons[0]) << "Tab goes round";
        // The parts come in reading order, each once.
        std::vector<Part> parts;
        for (QWidget* w : visited)
            if (parts.empty() || parts.back() != partOf(w)) parts.push_back(partOf(w));
        std::vector<Part> expected{Part::Strip, Part::Page};
        if (tab != MainWindow::SystemPage) {
            expected.push_back(Part::BandInFocus);
            expected.push_back(Part::BottomBar);
        }
        EXPECT_EQ(parts, expected);
        // The tab strip from left to right, every tab button in it.
        int lastLeft = -1, tabs = 0;
        for (QWidget* w : visited) {
            if (partOf(w) != Part::Strip) continue;
            const int left = w->mapTo(&form, QPoint(0, 0)).x();
            EXPECT_GT(left, lastLeft) << w->objectName().toStdString();
            lastLeft = left;
            for (BitmapButton* button : form.TabButtons) tabs += w == button;
        }
        EXPECT_EQ(tabs, MainWindow::TabCount);
        // A page's groups are each visited in one run: the focus never comes back to a group
        // it has left.
        std::vector<const QWidget*> groups;
        for (QWidget* w : visited) {
            if (partOf(w) != Part::Page) continue;
            const QWidget* group = w;
            while (group->parentWidget() != form.Pages[tab]) group = group->parentWidget();
            if (!groups.empty() && groups.back() == group) continue;
            EXPECT_EQ(std::find(groups.begin(), groups.end(), group), groups.end())
                << "back to " << group->objectName().toStdString();
            groups.push_back(group);
        }
        // The first group read is the top-left one.
        ASSERT_FALSE(groups.empty());
        for (const QWidget* g : groups)
            EXPECT_LE(groups.front()->y(), g->y() + g->height()) << g->objectName().toStdString();
    }
}

}  // namespace
}  // namespace vantrel
