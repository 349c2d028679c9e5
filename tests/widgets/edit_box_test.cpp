#include "widgets/edit_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

namespace vantrel {
namespace {

// A shown value ends as setText leaves a box: the value in it, the cursor at its end and
// nothing selected, also when the value is the one already shown and the operator is in the
// box with part of it selected.
TEST(EditBoxTest, ShownValueLeavesTheBoxAsSetTextDoes) {
    const struct {
        const char* what;
        bool focused;
        const char* value;
    } cases[] = {
        {"same value, operator in the box", true, "1000.0"},
        {"new value, operator in the box", true, "1100.0"},
        {"new value, box not in focus", false, "1100.0"},
    };
    for (const auto& c : cases) {
        QWidget window;
        window.resize(120, 40);
        auto* other = new EditBox(QStringLiteral("Other"), &window);
        other->setGeometry(60, 10, 54, 20);
        auto* box = new EditBox(QStringLiteral("Box"), &window);
        box->setGeometry(0, 10, 54, 20);
        box->setText(QStringLiteral("1000.0"));
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << c.what;
        (c.focused ? box : other)->setFocus();
        ASSERT_EQ(box->hasFocus(), c.focused) << c.what;
        box->setSelection(1, 2);

        box->showText(QString::fromLatin1(c.value));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.value)) << c.what;
        EXPECT_EQ(box->cursorPosition(), box->text().size()) << c.what;
        EXPECT_FALSE(box->hasSelectedText()) << c.what;
    }
}

}  // namespace
}  // namespace vantrel
