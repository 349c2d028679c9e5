// The frameless window on screens smaller and larger than its design size: it opens inside
// the screen's free area, its edges resize it, and its controls never lie over each other.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include "app/main_window.h"
#include "app/window_frame.h"
#include "widgets/bitmap_button.h"
#include "widgets/picture.h"
#include "widgets/spin_buttons.h"
#include "widgets/status_pane.h"

namespace vantrel {
namespace {

const QSize Design(MainWindow::DesignWidth, MainWindow::DesignHeight);

// A 1400 x 900 screen at the scale factors a user picks, with and without a task bar.
struct Screen {
    const char* what;
    QRect available;
};
const Screen Screens[] = {
    {"1400x900 at 1.0", QRect(0, 0, 1400, 900)},
    {"1400x900 at 1.25", QRect(0, 0, 1120, 720)},
    {"1400x900 at 1.5", QRect(0, 0, 933, 600)},
    {"1400x900 at 1.5, task bar 40", QRect(0, 0, 933, 573)},
    {"second screen at 1.25", QRect(1400, 0, 1024, 768)},
};

class WindowFitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    void fit(const QRect& available) {
        form.availableGeometry = [available] { return available; };
        form.FitIntoScreen(available);
    }

    ParameterModel model;
    MainWindow form{model};
};

TEST_F(WindowFitTest, OpensInsideTheFreeAreaOfEveryScreen) {
    for (const Screen& screen : Screens) {
        form.setMinimumSize(Design);
        form.setGeometry(QRect(QPoint(-200, -100), Design));
        fit(screen.available);
        SCOPED_TRACE(screen.what);
        EXPECT_TRUE(screen.available.contains(form.geometry()))
            << form.geometry().x() << "," << form.geometry().y() << " " << form.width() << "x"
            << form.height();
        // Never smaller than the design where the screen holds it.
        EXPECT_EQ(form.minimumSize(), Design.boundedTo(screen.available.size()));
        EXPECT_GE(form.width(), std::min(Design.width(), screen.available.width()));
        EXPECT_GE(form.height(), std::min(Design.height(), screen.available.height()));
        // The title buttons are on the screen; the controls keep their design size.
        EXPECT_EQ(form.CloseButton->geometry().right(), form.width() - 3);
        EXPECT_GE(form.BodyCanvas->width(), Design.width());
        EXPECT_GE(form.BodyCanvas->height(), Design.height());
        const bool narrow = form.width() < Design.width();
        EXPECT_EQ(form.BodyHorizontalBar->isVisible(), narrow);
        // Short in width only: the window takes the bar's height rather than a second bar.
        if (narrow && screen.available.height() >= Design.height() + 20) {
            EXPECT_FALSE(form.BodyVerticalBar->isVisible());
        }
    }
}

TEST_F(WindowFitTest, ScrollBarsReachEveryPartOfTheControls) {
    fit(QRect(0, 0, 933, 600));
    ASSERT_TRUE(form.BodyVerticalBar->isVisible());
    ASSERT_TRUE(form.BodyHorizontalBar->isVisible());
    const QWidget* viewport = form.BodyViewport;
    // The body scrolls between the fixed tab strip and the fixed bottom bar.
    EXPECT_EQ(viewport->y(), MainWindow::TitleHeight + MainWindow::TabStripHeight);
    EXPECT_EQ(viewport->geometry().right() + 1, form.BodyVerticalBar->x());
    EXPECT_EQ(viewport->geometry().bottom() + 1, form.BodyHorizontalBar->y());
    EXPECT_EQ(form.BodyHorizontalBar->geometry().bottom() + 1, form.BottomBar->y());
    EXPECT_EQ(form.BottomBar->geometry().bottom(), form.height() - 1);
    // At the start the tab strip sits under the title bar as designed.
    EXPECT_EQ(form.TopTileGrop->mapTo(&form, QPoint(0, 0)), QPoint(0, MainWindow::TitleHeight));
    form.BodyHorizontalBar->setValue(form.BodyHorizontalBar->maximum());
    form.BodyVerticalBar->setValue(form.BodyVerticalBar->maximum());
    // Scrolled to the end: the canvas's right edge is the viewport's, and its last rows
    // (the graph panel's, under the bottom bar in the design) end under the bottom bar.
    const QPoint corner = form.BodyCanvas->mapTo(
        viewport, QPoint(form.BodyCanvas->width(), form.BodyCanvas->height()));
    EXPECT_EQ(corner, QPoint(viewport->width(), viewport->height() + MainWindow::BottomBarHeight));
    // The tab strip went sideways with the body, not down.
    EXPECT_EQ(form.TopTileGrop->mapTo(&form, QPoint(0, 0)),
              QPoint(-form.BodyHorizontalBar->value(), MainWindow::TitleHeight));
}

// A 1366 x 768 laptop at 1.25 (less its task bar) and 1.5: whatever is scrolled, the tabs and
// the buttons that act on the whole unit are on the screen and take clicks.
TEST_F(WindowFitTest, TabsAndBottomButtonsStayOnTheScreenOfASmallLaptop) {
    const QRect laptops[] = {QRect(0, 0, 1093, 584), QRect(0, 0, 911, 486)};
    for (const QRect& screen : laptops) {
        fit(screen);
        for (int tab = 0; tab < MainWindow::TabCount; ++tab) {
            form.TabButtonClick(form.TabButtons[tab]);
            for (const bool end : {false, true}) {
                form.BodyHorizontalBar->setValue(end ? form.BodyHorizontalBar->maximum() : 0);
                form.BodyVerticalBar->setValue(end ? form.BodyVerticalBar->maximum() : 0);
                SCOPED_TRACE(testing::Message() << screen.width() << "x" << screen.height()
                                                << " tab " << tab << (end ? " scrolled" : ""));
                const QRect window = form.rect();
                // The tab buttons stay below the title bar (sideways they follow the body).
                EXPECT_EQ(form.TabButtons[0]->mapTo(&form, QPoint(0, 0)).y(),
                          MainWindow::TitleHeight);
                if (tab == MainWindow::SystemPage) continue;  // no graph, no bottom bar
                for (const char* name :
                     {"LinkBtn", "UnLinkBtn", "AutoModeBtn", "ManulModeBtn", "SingModeBtn",
                      "DiscoModeBtn", "EQResetBtn", "MusEQAllpassBtn"}) {
                    auto* button = form.findChild<QAbstractButton*>(QString::fromLatin1(name));
                    ASSERT_NE(button, nullptr) << name;
                    if (!button->isVisibleTo(&form)) continue;  // Sing/Disco off on MIC, Effect
                    const QRect at(button->mapTo(&form, QPoint(0, 0)), button->size());
                    EXPECT_TRUE(window.contains(at)) << name;
                    EXPECT_EQ(form.childAt(at.center()), button) << name;
                }
            }
        }
    }
}

TEST_F(WindowFitTest, AControlTakingTheFocusIsScrolledIntoView) {
    fit(QRect(0, 0, 933, 600));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The common editor's Q field lies right of a 933-pixel window's edge.
    auto* far = form.findChild<QLineEdit*>(QStringLiteral("ComEQQvalueEdit"));
    ASSERT_NE(far, nullptr);
    const auto shown = [&](const QWidget* w) {
        const QRect at(w->mapTo(form.BodyViewport, QPoint(0, 0)), w->size());
        return form.BodyViewport->rect().contains(at);
    };
    ASSERT_FALSE(shown(far));
    far->setFocus();
    EXPECT_TRUE(shown(far));
    // And back to the first band's field on the left (the tab buttons are out of the body).
    auto* near = form.findChild<QLineEdit*>(QStringLiteral("MusFreEdit1"));
    ASSERT_NE(near, nullptr);
    ASSERT_FALSE(shown(near));
    near->setFocus();
    EXPECT_TRUE(shown(near));
}

QMouseEvent Mouse(QEvent::Type type, QWidget* on, const QPoint& global) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    return QMouseEvent(type, on->mapFromGlobal(global), global, Qt::LeftButton, held,
                       Qt::NoModifier);
}

void Drag(EdgeGrip* grip, const QPoint& by) {
    const QPoint from = grip->mapToGlobal(grip->rect().center());
    QMouseEvent press = Mouse(QEvent::MouseButtonPress, grip, from);
    QApplication::sendEvent(grip, &press);
    QMouseEvent move = Mouse(QEvent::MouseMove, grip, from + by);
    QApplication::sendEvent(grip, &move);
    QMouseEvent release = Mouse(QEvent::MouseButtonRelease, grip, from + by);
    QApplication::sendEvent(grip, &release);
}

EdgeGrip* GripAt(const MainWindow& form, Qt::Edges edges) {
    for (EdgeGrip* grip : form.EdgeGrips)
        if (grip->edges() == edges) return grip;
    ADD_FAILURE() << "no grip for edges " << int(edges);
    return nullptr;
}

TEST_F(WindowFitTest, EdgesResizeTheWindowButNotBelowItsLeastSize) {
    fit(QRect(0, 0, 1400, 900));
    form.setGeometry(QRect(QPoint(100, 80), Design));
    struct Case {
        Qt::Edges edges;
        QPoint by;
        QRect expected;
    };
    const QRect start(QPoint(100, 80), Design);
    const Case cases[] = {
        {Qt::RightEdge | Qt::BottomEdge, {120, 60}, start.adjusted(0, 0, 120, 60)},
        {Qt::LeftEdge, {-50, 0}, start.adjusted(-50, 0, 0, 0)},
        {Qt::TopEdge, {0, -30}, start.adjusted(0, -30, 0, 0)},
        // Inwards from the design size: refused, the controls would lie over each other.
        {Qt::RightEdge, {-300, 0}, start},
        {Qt::LeftEdge | Qt::TopEdge, {200, 100}, start},
    };
    for (const Case& c : cases) {
        form.setGeometry(start);
        EdgeGrip* grip = GripAt(form, c.edges);
        ASSERT_NE(grip, nullptr);
        ASSERT_TRUE(grip->isVisible());
        Drag(grip, c.by);
        EXPECT_EQ(form.geometry(), c.expected) << int(c.edges);
    }
    // The grips follow the window's edges.
    const EdgeGrip* right = GripAt(form, Qt::RightEdge);
    EXPECT_EQ(right->geometry().right(), form.width() - 1);
}

// Controls a person operates or reads a value from.
bool IsControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || dynamic_cast<const Picture*>(w) ||
           dynamic_cast<const StatusPane*>(w) || qobject_cast<const SpinButtons*>(w);
}

// The part of a widget that shows in the window, cut by every parent it lies in.
QRect ShownRect(const QWidget* w, const QWidget* window) {
    QRect shown(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        shown &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return shown & window->rect();
}

QStringList Overlaps(const MainWindow& form) {
    std::vector<std::pair<const QWidget*, QRect>> shown;
    for (const QWidget* w : form.findChildren<QWidget*>()) {
        if (!IsControl(w) || !w->isVisibleTo(&form)) continue;
        // The graph's band markers stand where their values put them, one on another at times.
        if (form.GraphFrame->isAncestorOf(w)) continue;
        const QRect r = ShownRect(w, &form);
        if (!r.isEmpty()) shown.emplace_back(w, r);
    }
    QStringList found;
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const QWidget* a = shown[i].first;
            const QWidget* b = shown[j].first;
            if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
            if (shown[i].second.intersects(shown[j].second))
                found << a->objectName() + QStringLiteral(" / ") + b->objectName();
        }
    return found;
}

TEST_F(WindowFitTest, NoControlLiesOverAnotherAtAnySizeTheWindowAllows) {
    struct Size {
        const char* what;
        QRect screen;
        QSize window;
        bool scrolledToEnd;
    };
    const Size sizes[] = {
        {"design", QRect(0, 0, 1400, 900), Design, false},
        {"larger", QRect(0, 0, 1400, 900), QSize(1400, 900), false},
        {"smallest on 1400x900 at 1.0", QRect(0, 0, 1400, 900), QSize(1, 1), false},
        {"1.5, start", QRect(0, 0, 933, 600), QSize(1, 1), false},
        {"1.5, scrolled to the end", QRect(0, 0, 933, 600), QSize(1, 1), true},
    };
    for (const Size& s : sizes) {
        fit(s.screen);
        form.resize(s.window);  // held at the least size where it asks for less
        form.BodyHorizontalBar->setValue(s.scrolledToEnd ? form.BodyHorizontalBar->maximum() : 0);
        form.BodyVerticalBar->setValue(s.scrolledToEnd ? form.BodyVerticalBar->maximum() : 0);
        for (int tab = 0; tab < MainWindow::TabCount; ++tab) {
            form.TabButtonClick(form.TabButtons[tab]);
            const QStringList overlaps = Overlaps(form);
            EXPECT_TRUE(overlaps.isEmpty())
                << s.what << ", tab " << tab << ", " << form.width() << "x" << form.height() << ": "
                << overlaps.join(QStringLiteral(", ")).left(600).toStdString();
        }
    }
}

}  // namespace
}  // namespace vantrel
