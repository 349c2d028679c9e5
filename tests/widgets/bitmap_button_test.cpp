#include "widgets/bitmap_button.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

namespace vantrel {
namespace {

using Resting = BitmapButton::Resting;

class BitmapButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        button.resize(80, 24);
        button.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
        // The platform's pointer may rest where the button opened, and the window gave it the
        // keyboard focus: the faces are compared without either.
        hover(false);
        button.clearFocus();
    }
    // What the button shows on the screen now.
    QImage picture() { return button.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    void hover(bool in) {
        if (in) {
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(&button, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(&button, &leave);
        }
    }

    BitmapButton button{QStringLiteral("Probe"), QStringLiteral("Probe")};
};

// An operator tells every state apart: up, hovered, chosen, off, latched and disabled each
// paint a picture of their own.
TEST_F(BitmapButtonTest, EachStatePaintsAFaceOfItsOwn) {
    struct Shown {
        const char* state;
        QImage picture;
    };
    std::vector<Shown> shown;
    for (const auto& [state, resting] :
         {std::pair{"up", Resting::Up}, std::pair{"down", Resting::Down},
          std::pair{"off", Resting::Off}, std::pair{"latched", Resting::Latched}}) {
        button.setResting(resting);
        shown.push_back({state, picture()});
    }
    button.setResting(Resting::Up);
    hover(true);
    EXPECT_EQ(button.currentFace(), BitmapButton::Face::Hot);
    shown.push_back({"hovered", picture()});
    hover(false);
    button.setEnabled(false);
    shown.push_back({"disabled", picture()});
    for (std::size_t a = 0; a < shown.size(); ++a)
        for (std::size_t b = a + 1; b < shown.size(); ++b)
            EXPECT_NE(shown[a].picture, shown[b].picture)
                << shown[a].state << " looks like " << shown[b].state;
}

// The mouse held on a button shows the chosen face; letting go clicks once and gives back
// the face the window's looks gave it, which only the looks change (a chosen tab clicked
// again stays chosen and still answers, so the window opens it again).
TEST_F(BitmapButtonTest, PressShowsTheDownFaceAndReleaseClicksOnceAndKeepsTheRestingFace) {
    // A press gives the button the keyboard focus, so the chosen face is taken with it.
    button.setResting(Resting::Down);
    button.setFocus();
    const QImage chosen = picture();
    button.clearFocus();
    for (const Resting resting : {Resting::Up, Resting::Down, Resting::Off, Resting::Latched}) {
        SCOPED_TRACE(static_cast<int>(resting));
        button.setResting(resting);
        const QImage before = picture();
        QSignalSpy clicked(&button, &QAbstractButton::clicked);
        QTest::mousePress(&button, Qt::LeftButton);
        EXPECT_EQ(picture(), chosen);
        EXPECT_EQ(clicked.count(), 0) << "clicked before the mouse let go";
        QTest::mouseRelease(&button, Qt::LeftButton);
        EXPECT_EQ(clicked.count(), 1);
        EXPECT_EQ(button.resting(), resting);
        // Away from the mouse, and the keyboard focus the press gave it elsewhere.
        hover(false);
        button.clearFocus();
        EXPECT_EQ(picture(), before);
    }
}

// A disabled button (the scene buttons of the MIC tab, the panels the key lock holds) takes
// no click and looks the same whatever it rests on; enabled again it shows its face again.
TEST_F(BitmapButtonTest, DisabledTakesNoClickAndHidesItsRestingFace) {
    button.setEnabled(false);
    const QImage disabled = picture();
    button.setResting(Resting::Down);
    EXPECT_EQ(picture(), disabled);
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 0);
    button.setEnabled(true);
    hover(false);
    button.setResting(Resting::Up);
    const QImage up = picture();
    button.setResting(Resting::Down);
    EXPECT_NE(picture(), up);
    EXPECT_NE(picture(), disabled);
}

// Keyboard users press a button with Space, as with the mouse.
TEST_F(BitmapButtonTest, SpaceClicksTheButtonInFocus) {
    EXPECT_EQ(button.focusPolicy(), Qt::StrongFocus);
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_EQ(clicked.count(), 1);
}

// The title bar's buttons lie on the title picture: at rest it shows through them, only the
// glyph is drawn; hovered, the button shows its face.
TEST(BitmapButtonGlyphTest, TitleButtonsShowTheTitleThroughThemUntilHovered) {
    QWidget title;
    title.resize(60, 30);
    QPalette palette = title.palette();
    palette.setColor(QPalette::Window, QColor(200, 0, 0));
    title.setPalette(palette);
    title.setAutoFillBackground(true);
    BitmapButton close(QStringLiteral("Close"), QString(), &title);
    close.setGlyph(BitmapButton::Glyph::Close);
    close.setGeometry(10, 2, 26, 26);
    title.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&title));
    const QPoint corner = close.geometry().topLeft() + QPoint(3, 3);
    const QPoint middle = close.geometry().center();
    const QImage resting = title.grab().toImage();
    EXPECT_EQ(resting.pixelColor(corner), QColor(200, 0, 0));
    EXPECT_NE(resting.pixelColor(middle), QColor(200, 0, 0)) << "no glyph";
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&close, &enter);
    EXPECT_NE(title.grab().toImage().pixelColor(corner), QColor(200, 0, 0));
}

}  // namespace
}  // namespace vantrel
