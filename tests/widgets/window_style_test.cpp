#include "widgets/window_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>

#include "widgets/containers.h"
#include "widgets/edit_box.h"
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

}  // namespace
}  // namespace vantrel
