#include "widgets/spin_buttons.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

namespace vantrel {
namespace {

using Arrow = SpinButtons::Arrow;

// A parent that counts the mouse presses that reach it.
class Backdrop : public QWidget {
  public:
    int presses = 0;

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        ++presses;
        e->accept();
    }
};

class SpinButtonsTest : public ::testing::Test {
  protected:
    void make(Qt::Orientation orientation, QSize size) {
        delete pair;
        pair = new SpinButtons(QStringLiteral("Probe"), orientation, &backdrop);
        pair->setGeometry(QRect(QPoint(10, 10), size));
        pair->setToolTips(QStringLiteral("Probe: 0 to 10"));
        pair->setAccessibleBase(QStringLiteral("Probe"));
        QObject::connect(pair, &SpinButtons::downLeftClick, [this] { clicks << Arrow::DownLeft; });
        QObject::connect(pair, &SpinButtons::upRightClick, [this] { clicks << Arrow::UpRight; });
        clicks.clear();
        backdrop.resize(100, 60);
        backdrop.show();
        pair->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&backdrop));
    }
    // The left button's events as the platform sends them, at a point of the pair.
    void mouse(QEvent::Type type, QPoint pos) {
        const bool held = type == QEvent::MouseMove || type == QEvent::MouseButtonPress;
        QMouseEvent e(type, pos, pair->mapToGlobal(pos),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pair, &e);
    }
    QPoint at(Arrow arrow) const { return pair->arrowRect(arrow).center(); }
    static Arrow other(Arrow arrow) {
        return arrow == Arrow::DownLeft ? Arrow::UpRight : Arrow::DownLeft;
    }
    QImage picture() const { return pair->grab().toImage().convertToFormat(QImage::Format_ARGB32); }
    // The pair's look as the two arrow buttons drew it: "up", "downleft", "upright", "disabled".
    QImage look(const char* state) const {
        const QString file = QStringLiteral(VANTREL_SPIN_LOOKS "/spin_%1_%2x%3_%4.png")
                                 .arg(pair->orientation() == Qt::Vertical ? 'v' : 'h')
                                 .arg(pair->width())
                                 .arg(pair->height())
                                 .arg(QString::fromLatin1(state));
        const QImage image(file);
        EXPECT_FALSE(image.isNull()) << file.toStdString();
        return image.convertToFormat(QImage::Format_ARGB32);
    }
    static const char* pressedLook(Arrow arrow) {
        return arrow == Arrow::DownLeft ? "downleft" : "upright";
    }

    Backdrop backdrop;
    SpinButtons* pair = nullptr;
    QList<Arrow> clicks;
};

struct Shape {
    Qt::Orientation orientation;
    QSize size;
};
// Every size the window gives its pairs.
const Shape Shapes[] = {{Qt::Vertical, {13, 20}},
                        {Qt::Vertical, {16, 20}},
                        {Qt::Horizontal, {26, 19}},
                        {Qt::Horizontal, {26, 15}}};

// The looks at rest, pressed on either arrow and disabled are the arrow buttons' pixels; the
// pressed look lasts while the mouse is held on the arrow it went down on, and the click
// comes at the release on it, never off it; the pair never takes the focus.
TEST_F(SpinButtonsTest, EachArrowLooksAndClicksAsItsButtonDid) {
    for (const Shape& shape : Shapes)
        for (const Arrow arrow : {Arrow::DownLeft, Arrow::UpRight}) {
            SCOPED_TRACE(testing::Message() << shape.size.width() << "x" << shape.size.height()
                                            << " arrow " << static_cast<int>(arrow));
            make(shape.orientation, shape.size);
            QLineEdit field(&backdrop);
            field.show();
            field.setFocus();
            EXPECT_EQ(picture(), look("up"));

            mouse(QEvent::MouseButtonPress, at(arrow));
            EXPECT_EQ(picture(), look(pressedLook(arrow)));
            EXPECT_TRUE(pair->isArrowDown(arrow));
            mouse(QEvent::MouseMove, at(other(arrow)));
            EXPECT_EQ(picture(), look("up"));
            mouse(QEvent::MouseMove, at(arrow));
            EXPECT_EQ(picture(), look(pressedLook(arrow)));
            mouse(QEvent::MouseButtonRelease, at(arrow));
            EXPECT_EQ(picture(), look("up"));
            EXPECT_EQ(clicks, QList<Arrow>{arrow});

            // Let go off the arrow: no click.
            mouse(QEvent::MouseButtonPress, at(arrow));
            mouse(QEvent::MouseMove, at(other(arrow)));
            mouse(QEvent::MouseButtonRelease, at(other(arrow)));
            EXPECT_EQ(clicks, QList<Arrow>{arrow});
            EXPECT_EQ(picture(), look("up"));
            EXPECT_TRUE(field.hasFocus());
            EXPECT_EQ(backdrop.presses, 0);

            pair->setEnabled(false);
            EXPECT_EQ(picture(), look("disabled"));
            mouse(QEvent::MouseButtonPress, at(arrow));
            EXPECT_EQ(picture(), look("disabled"));
            mouse(QEvent::MouseButtonRelease, at(arrow));
            EXPECT_EQ(clicks, QList<Arrow>{arrow});
            // A disabled pair keeps the click from what lies beneath, as a button does.
            EXPECT_EQ(backdrop.presses, 0);
            EXPECT_EQ(pair->cursor().shape(), Qt::PointingHandCursor);
            EXPECT_EQ(pair->toolTip(), QStringLiteral("Probe: 0 to 10"));
        }
}

// Held, an arrow clicks after 400 ms and then every 80 ms while the mouse stays on it, and
// once more at the release, as a push button with auto repeat does; off the arrow it stops,
// and back on it waits the first delay again. Timers may be late, never early (beyond the
// coarse timers' 5 %): only lower bounds on the times are checked.
TEST_F(SpinButtonsTest, AHeldArrowRepeatsAsAnAutoRepeatButton) {
    make(Qt::Vertical, {16, 20});
    QElapsedTimer clock;
    QList<qint64> times;
    QObject::connect(pair, &SpinButtons::upRightClick, [&] { times << clock.elapsed(); });

    clock.start();
    mouse(QEvent::MouseButtonPress, at(Arrow::UpRight));
    EXPECT_TRUE(clicks.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicks.size() >= 3; }, 5000));
    const qsizetype repeats = clicks.size();
    mouse(QEvent::MouseButtonRelease, at(Arrow::UpRight));
    const qsizetype held = clicks.size();
    EXPECT_EQ(held, repeats + 1);  // the release clicks once more
    EXPECT_EQ(clicks, QList<Arrow>(held, Arrow::UpRight));
    ASSERT_GE(times.size(), 3);
    EXPECT_GE(times[0], 380);
    for (int i = 1; i < times.size() - 1; ++i) EXPECT_GE(times[i] - times[i - 1], 76) << i;
    QTest::qWait(300);
    EXPECT_EQ(clicks.size(), held);  // the release's click was the last

    // A quick click is one click.
    clicks.clear();
    mouse(QEvent::MouseButtonPress, at(Arrow::DownLeft));
    mouse(QEvent::MouseButtonRelease, at(Arrow::DownLeft));
    QTest::qWait(500);
    EXPECT_EQ(clicks, QList<Arrow>{Arrow::DownLeft});

    // Off the arrow while held: no repeat; back on it: the first delay again.
    clicks.clear();
    times.clear();
    mouse(QEvent::MouseButtonPress, at(Arrow::UpRight));
    mouse(QEvent::MouseMove, at(Arrow::DownLeft));
    QTest::qWait(600);
    EXPECT_TRUE(clicks.isEmpty());
    clock.restart();
    mouse(QEvent::MouseMove, at(Arrow::UpRight));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !clicks.isEmpty(); }, 5000));
    EXPECT_GE(times[0], 380);
    mouse(QEvent::MouseMove, at(Arrow::DownLeft));
    const qsizetype repeated = clicks.size();
    mouse(QEvent::MouseButtonRelease, at(Arrow::DownLeft));
    QTest::qWait(300);
    EXPECT_EQ(clicks, QList<Arrow>(repeated, Arrow::UpRight));
}

}  // namespace
}  // namespace vantrel
