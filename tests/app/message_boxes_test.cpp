// The window's own boxes: a question's default button is No, so a stray Return sends nothing.
#include "app/qt_message_boxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace vantrel {
namespace {

// Presses Return on the box once it is open, and notes what it showed.
struct OpenBox {
    QString text, details;
    bool noIsDefault = false;
    void pressReturnSoon() {
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            text = box->text();
            details = box->informativeText();
            noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
            QTest::keyClick(box, Qt::Key_Return);
        });
    }
};

TEST(MessageBoxesTest, ReturnOnAQuestionAnswersNo) {
    QtMessageBoxes boxes;
    OpenBox open;
    open.pressReturnSoon();
    EXPECT_FALSE(boxes.Ask(QStringLiteral("prompt"), QStringLiteral("Save Mode to  3-Live?"),
                           QStringLiteral("The unit's stored mode 3-Party is replaced.")));
    EXPECT_TRUE(open.noIsDefault);
    EXPECT_EQ(open.text, QStringLiteral("Save Mode to  3-Live?"));
    EXPECT_EQ(open.details, QStringLiteral("The unit's stored mode 3-Party is replaced."));

    OpenBox plain;
    plain.pressReturnSoon();
    EXPECT_FALSE(boxes.Ask(QStringLiteral("prompt"), QStringLiteral("Load to 3-Party?")));
    EXPECT_TRUE(plain.noIsDefault);
    EXPECT_TRUE(plain.details.isEmpty());
}

}  // namespace
}  // namespace vantrel
