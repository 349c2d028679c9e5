#include "widgets/window_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <functional>
#include <memory>

#include "widgets/containers.h"
#include "widgets/drop_down_list.h"
#include "widgets/edit_box.h"
#include "widgets/form_builder.h"
#include "widgets/palette.h"
#include "widgets/picture.h"

namespace vantrel {
namespace {

// A control's look changes after the window has been shown: what the screen shows must
// follow.
TEST(WindowStyleTest, LookChangesReachTheScreen) {
    QWidget window;
    window.resize(240, 120);
    auto* edit = new EditBox(QStringLiteral("Edit"), &window);
    edit->setGeometry(10, 10, 54, 20);
    auto* label = new TextLabel(QStringLiteral("Label"), QStringLiteral("1"), &window);
    label->setGeometry(80, 10, 28, 16);
    label->setTextColour(look::PointLabel);
    auto* group = new GroupBox(QStringLiteral("Group"), QStringLiteral("Group"), &window);
    group->setGeometry(120, 10, 100, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    auto pixel = [](QWidget* w, QPoint at) {
        QApplication::processEvents();
        return QColor(w->grab().toImage().pixel(at));
    };
    const QPoint editEdge(0, 10);     // the left edge of the frame, half way down
    const QPoint labelPlate(2, 8);    // clear of the digit, inside the rounded corners
    const QPoint groupBottom(50, 79);  // the bottom line of the frame
    const QColor windowBackground = pixel(label, labelPlate);

    const struct {
        const char* what;
        std::function<void()> change;
        QWidget* widget;
        QPoint at;
        QColor expected;
    } steps[] = {
        {"plain frame", [] {}, edit, editEdge, look::PlainFrame},
        {"focus frame", [&] { edit->setFrameColour(look::FocusFrame); }, edit, editEdge,
         look::FocusFrame},
        {"focus passed on and back", [&] {
             edit->setFrameColour(look::PlainFrame);
             edit->setFrameColour(look::FocusFrame);
         }, edit, editEdge, look::FocusFrame},
        {"plain again", [&] { edit->setFrameColour(look::PlainFrame); }, edit, editEdge,
         look::PlainFrame},
        {"band plate", [&] { label->setOpaque(true); }, label, labelPlate, look::PointLabel},
        {"no plate", [&] { label->setOpaque(false); }, label, labelPlate, windowBackground},
        {"plain group", [] {}, group, groupBottom, look::PanelEdge},
        {"alarm", [&] { group->setAlarm(true); }, group, groupBottom, QColor(0xff, 0x30, 0x30)},
        {"alarm over", [&] { group->setAlarm(false); }, group, groupBottom, look::PanelEdge},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(pixel(step.widget, step.at).name().toStdString(),
                  step.expected.name().toStdString())
            << step.what;
    }
}

// The keyboard's place shows on a list as on an edit box: a blue frame.
TEST(WindowStyleTest, ListWithTheKeyboardShowsTheFocusFrame) {
    QWidget window;
    window.resize(200, 60);
    auto* list = new DropDownList(QStringLiteral("List"), {QStringLiteral("PEQ")}, &window);
    list->setGeometry(10, 10, 64, 20);
    auto* edit = new EditBox(QStringLiteral("Edit"), &window);
    edit->setGeometry(90, 10, 54, 20);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto edge = [list] {
        QApplication::processEvents();
        return list->grab().toImage().pixelColor(0, 10).name().toStdString();
    };
    list->setFocus();
    EXPECT_EQ(edge(), look::FocusFrame.name().toStdString());
    edit->setFocus();
    EXPECT_EQ(edge(), look::PanelEdge.name().toStdString());
}

// The controls in a group repaint small parts of it; those parts must show what a whole
// repaint shows, inside the frame, across its edge and over its title.
TEST(WindowStyleTest, PartsOfAGroupRepaintAsTheWholeGroup) {
    QWidget window;
    window.resize(260, 160);
    auto* group = new GroupBox(QStringLiteral("Group"), QStringLiteral("Music Port"), &window);
    group->setGeometry(10, 10, 220, 120);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage whole = group->grab().toImage();
    const QRect parts[] = {
        {40, 40, 30, 20},   // plain fill, clear of the edge
        {0, 0, 60, 20},     // the title and the top left corner
        {200, 100, 20, 20}, // the bottom right corner
        {100, 5, 30, 10},   // the top edge
    };
    for (const QRect& part : parts) {
        QImage image(group->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        group->render(&image, part.topLeft(), QRegion(part), QWidget::DrawChildren);
        QImage expected(group->size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        group->render(&expected, {}, QRegion(group->rect()), QWidget::DrawChildren);
        int differ = 0, most = 0;
        QPoint at;
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x) {
                const QColor a = image.pixelColor(x, y), b = expected.pixelColor(x, y);
                const int d = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                        std::abs(a.blue() - b.blue()), std::abs(a.alpha() - b.alpha())});
                if (d) { ++differ; if (d > most) { most = d; at = {x, y}; } }
            }
        EXPECT_EQ(differ, 0) << part.x() << "," << part.y() << " " << part.width() << "x"
                             << part.height() << ": most " << most << " at " << at.x() << ","
                             << at.y() << " " << image.pixelColor(at).name(QColor::HexArgb).toStdString()
                             << " vs " << expected.pixelColor(at).name(QColor::HexArgb).toStdString();
    }
    EXPECT_EQ(whole.pixelColor(100, 60), look::PanelBlue);
}

// Labels of one look share the palette made for them: each still shows its own parent's
// palette where it sets nothing, and a look changed later on one of them leaves the others
// as they were.
TEST(WindowStyleTest, LabelsOfOneLookKeepTheirOwnParentsAndLooks) {
    auto parentOf = [](const QColor& window) {
        auto* parent = new QWidget;
        QPalette palette = parent->palette();
        palette.setColor(QPalette::Window, window);
        parent->setPalette(palette);
        return parent;
    };
    std::unique_ptr<QWidget> blue(parentOf(Qt::blue)), green(parentOf(Qt::green));
    const QColor text(0x12, 0x34, 0x56), off(0x65, 0x43, 0x21);
    auto* first = new QLabel(QStringLiteral("1"), blue.get());
    auto* second = new QLabel(QStringLiteral("2"), blue.get());
    auto* other = new QLabel(QStringLiteral("3"), green.get());
    auto* plainOff = new QLabel(QStringLiteral("4"), blue.get());
    auto* own = new QLabel(QStringLiteral("6"), blue.get());
    QPalette magenta = own->palette();
    magenta.setColor(QPalette::Window, Qt::magenta);
    own->setPalette(magenta);
    for (QLabel* label : {first, second, other, own}) look::SetTextColours(label, text, off);
    look::SetTextColours(plainOff, text);
    // Made after its parent's palette changed: it starts from the new one.
    QPalette red = blue->palette();
    red.setColor(QPalette::Window, Qt::red);
    blue->setPalette(red);
    auto* later = new QLabel(QStringLiteral("5"), blue.get());
    look::SetTextColours(later, text, off);
    look::SetTextColours(second, Qt::yellow);

    const struct {
        const char* what;
        QLabel* label;
        QColor window, text, disabled;
    } cases[] = {
        {"first", first, Qt::red, text, off},
        {"look changed later", second, Qt::red, Qt::yellow, Qt::yellow},
        {"under another parent", other, Qt::green, text, off},
        {"no disabled colour", plainOff, Qt::red, text, text},
        {"made after the parent's change", later, Qt::red, text, off},
        {"a colour of its own", own, Qt::magenta, text, off},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QPalette& p = c.label->palette();
        EXPECT_EQ(p.color(QPalette::Window), c.window);
        EXPECT_EQ(p.color(QPalette::Active, QPalette::WindowText), c.text);
        EXPECT_EQ(p.color(QPalette::Inactive, QPalette::WindowText), c.text);
        EXPECT_EQ(p.color(QPalette::Disabled, QPalette::WindowText), c.disabled);
    }
}

// A caption shows the caption colours wherever it sits: enabled and disabled on a page,
// under a parent whose text is another colour, moved from a page to such a parent, and on a
// page whose text colour changes later.
TEST(WindowStyleTest, CaptionsKeepTheirColoursWhereverTheySit) {
    QWidget window;
    auto* page = new QWidget(&window);
    QPalette white = page->palette();
    white.setColor(QPalette::Window, look::WindowBlue);
    white.setColor(QPalette::WindowText, Qt::white);
    page->setPalette(white);
    auto* plain = new QWidget(&window);
    auto* group = new QWidget(page);
    auto* moving = new QWidget(page);
    QLabel* onPage = form::Caption(QStringLiteral("on the page"), group);
    QLabel* onPlain = form::Caption(QStringLiteral("plain parent"), plain);
    QLabel* moved = form::Caption(QStringLiteral("moved"), moving);
    QLabel* disabledFirst = nullptr;
    {
        auto* off = new QWidget(page);
        off->setEnabled(false);
        disabledFirst = form::Caption(QStringLiteral("made disabled"), off);
    }
    moving->setParent(plain);
    auto* recoloured = new QWidget(&window);
    recoloured->setPalette(white);
    QLabel* onRecoloured = form::Caption(QStringLiteral("page recoloured"), recoloured);
    QPalette red = white;
    red.setColor(QPalette::WindowText, Qt::red);
    recoloured->setPalette(red);

    auto shown = [](QLabel* label, QPalette::ColorGroup group) {
        return label->palette().color(group, QPalette::WindowText);
    };
    const struct {
        const char* what;
        QLabel* label;
    } cases[] = {
        {"on a page", onPage},
        {"under a plain parent", onPlain},
        {"moved off the page", moved},
        {"its page's text recoloured", onRecoloured},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shown(c.label, QPalette::Active), look::CaptionText);
        EXPECT_EQ(shown(c.label, QPalette::Inactive), look::CaptionText);
        c.label->parentWidget()->setEnabled(false);
        EXPECT_FALSE(c.label->isEnabled());
        EXPECT_EQ(shown(c.label, QPalette::Disabled), look::CaptionDisabled);
        c.label->parentWidget()->setEnabled(true);
        EXPECT_EQ(shown(c.label, QPalette::Active), look::CaptionText);
    }
    EXPECT_EQ(shown(disabledFirst, QPalette::Disabled), look::CaptionDisabled);
}

// A caption its group draws shows the pixels a caption label in its place showed: the
// alignment, the caption colours whatever the group's own text colour, dimmed while disabled.
TEST(WindowStyleTest, CaptionsAGroupDrawsLookAsTheirLabelsDid) {
    const struct {
        const char* what;
        Qt::Alignment align;
        bool enabled;
        QColor groupText;
    } cases[] = {
        {"left", Qt::AlignLeft, true, Qt::white},
        {"right", Qt::AlignRight, true, Qt::white},
        {"disabled", Qt::AlignLeft, false, Qt::white},
        {"in a group of red text", Qt::AlignRight, true, Qt::red},
        {"disabled in a group of red text", Qt::AlignLeft, false, Qt::red},
    };
    const QString text = QStringLiteral("Frequency (Hz)");
    const QRect at(8, 20, 120, 24);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        enum class Made { None, Label, Drawn };
        auto grabbed = [&](Made caption) {
            GroupBox group(QStringLiteral("CaptionGrop"), QStringLiteral("Title"));
            group.resize(200, 60);
            QPalette palette = group.palette();
            palette.setColor(QPalette::WindowText, c.groupText);
            group.setPalette(palette);
            if (caption == Made::Drawn) form::FixedCaption(text, &group, at, c.align);
            if (caption == Made::Label) form::Caption(text, &group, c.align)->setGeometry(at);
            EXPECT_EQ(group.captions().size(), caption == Made::Drawn ? 1U : 0U);
            group.setEnabled(c.enabled);
            return group.grab().toImage();
        };
        const QImage drawn = grabbed(Made::Drawn);
        EXPECT_EQ(drawn, grabbed(Made::Label));
        EXPECT_NE(drawn, grabbed(Made::None)) << "no caption drawn";
    }
}

}  // namespace
}  // namespace vantrel
