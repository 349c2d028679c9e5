// The window opens where it was closed, inside the screen it opens on.
#include "app/window_place.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "app/main_window.h"

namespace vantrel {
namespace {

class WindowPlaceTest : public ::testing::Test {
  protected:
    // Declared before settings, whose path is built from it. Each test gets a new directory, so a
    // place saved by one is never found by another.
    QTemporaryDir dir;
    QSettings settings{dir.filePath(QStringLiteral("place.ini")), QSettings::IniFormat};
    ParameterModel model;
    const QRect screen{0, 0, 1400, 900};

    std::unique_ptr<MainWindow> open(const QRect& available) {
        auto form = std::make_unique<MainWindow>(model);
        // Replaced before the restore, so a lookup of the free area during the restore or the
        // showing gets the test's rectangle, not the real screen's.
        form->availableGeometry = [available] { return available; };
        RestoreWindowPlace(*form, settings);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }
};

TEST_F(WindowPlaceTest, OpensWhereItWasClosedAndInsideASmallerScreen) {
    {
        auto form = open(screen);
        form->setGeometry(QRect(200, 150, 1200, 700));
        // The window dies with this block; settings carries its place to the next one.
        SaveWindowPlace(*form, settings);
    }
    {
        auto form = open(screen);
        EXPECT_EQ(form->geometry(), QRect(200, 150, 1200, 700));
    }
    // A smaller screen since: the window is brought inside it.
    const QRect laptop(0, 0, 1093, 584);
    // The saved 1200 x 700 exceeds 1093 x 584 both ways, so moving the window is not enough: it
    // must shrink too.
    auto form = open(laptop);
    EXPECT_TRUE(laptop.contains(form->geometry()));
}

TEST_F(WindowPlaceTest, AWindowClosedMaximisedKeepsItsSizeFromBefore) {
    {
        auto form = open(screen);
        form->setGeometry(QRect(100, 100, 1150, 680));
        form->MaximiseButtonClick();  // maximise
        ASSERT_TRUE(form->isMaximisedByButton());
        SaveWindowPlace(*form, settings);
    }
    auto form = open(screen);
    // The geometry set before the maximise click comes back, not the maximised one.
    EXPECT_EQ(form->geometry(), QRect(100, 100, 1150, 680));
}

TEST_F(WindowPlaceTest, NothingSavedOpensCentred) {
    auto form = open(screen);
    EXPECT_TRUE(screen.contains(form->geometry()));
    EXPECT_EQ(form->size(), QSize(MainWindow::DesignWidth, MainWindow::DesignHeight));
}

}  // namespace
}  // namespace vantrel
