#include "admin_view/passwords.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QTest>

#include "app/main_window.h"
#include "widgets/bitmap_button.h"
#include "widgets/edit_box.h"
#include "widgets/palette.h"
#include "widgets/track_bar.h"

namespace vantrel {
namespace {

class PasswordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Passwords& p = form.passwords();
        p.password = [this](ParamAddress a) { return a == 0x0904 ? system : keyLock; };
        p.sendPassword = [this](ParamAddress a, const std::string& digits) {
            sent.push_back({a, digits});
            (a == 0x0904 ? system : keyLock) = digits;
        };
        p.connected = [this] { return connected; };
        p.inform = [this](const QString& text) { told << text; };
        p.informPlain = [this](const QString& text) { told << "plain " + text; };
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.TabButtonClick(form.TabButtons[MainWindow::SystemPage]);
    }
    EditBox* edit(const char* name) { return form.findChild<EditBox*>(QString::fromLatin1(name)); }
    QWidget* widget(const char* name) {
        return form.findChild<QWidget*>(QString::fromLatin1(name));
    }
    void type(const char* name, const QString& keys) {
        edit(name)->setFocus();
        QTest::keyClicks(edit(name), keys);
    }
    void enter(const char* name) { QTest::keyClick(edit(name), Qt::Key_Return); }

    ParameterModel model;
    MainWindow form{model};
    std::string system = "123456";
    std::string keyLock = "1234";
    bool connected = true;
    QStringList told;
    std::vector<std::pair<ParamAddress, std::string>> sent;
};

TEST_F(PasswordsTest, SystemPasswordOpensTheUserLevelChoiceWhileConnected) {
    widget("SysUserMangerGrop")->setEnabled(false);
    connected = false;
    type("SysPassEdit", "123456");
    QTest::mouseClick(form.findChild<BitmapButton*>("RzBmpButton118"), Qt::LeftButton);
    EXPECT_TRUE(edit("SysPassEdit")->text().isEmpty());
    EXPECT_FALSE(widget("SysUserMangerGrop")->isEnabled());
    EXPECT_TRUE(sent.empty());

    connected = true;
    type("SysPassEdit", "123456");
    QTest::mouseClick(form.findChild<BitmapButton*>("RzBmpButton118"), Qt::LeftButton);
    EXPECT_TRUE(widget("SysUserMangerGrop")->isEnabled());
    EXPECT_EQ(sent, (std::vector<std::pair<ParamAddress, std::string>>{{0x0904, "123456"}}));

    type("SysPassEdit", "12345");
    QTest::mouseClick(form.findChild<BitmapButton*>("RzBmpButton118"), Qt::LeftButton);
    EXPECT_EQ(told, QStringList{QStringLiteral("Password error")});
}

// Return in a password field is its OK button, as the keyboard's user expects.
TEST_F(PasswordsTest, ReturnInThePasswordFieldPressesOk) {
    widget("SysUserMangerGrop")->setEnabled(false);
    type("SysPassEdit", "123456");
    enter("SysPassEdit");
    EXPECT_TRUE(edit("SysPassEdit")->text().isEmpty());
    EXPECT_TRUE(widget("SysUserMangerGrop")->isEnabled());
    EXPECT_EQ(sent, (std::vector<std::pair<ParamAddress, std::string>>{{0x0904, "123456"}}));
    type("SysPassEdit", "1");
    enter("SysPassEdit");
    EXPECT_EQ(told, QStringList{QStringLiteral("Password error")});

    // The unlock panel's field likewise.
    int lockPromptState = 1;
    form.passwords().ShowUnlockPanelIfDue(lockPromptState, 1);
    type("PanelPassWordEdit", "1234");
    enter("PanelPassWordEdit");
    EXPECT_FALSE(widget("FirstCheckGrop")->isVisible());
    EXPECT_TRUE(widget("FormPageItem")->isEnabled());
}

TEST_F(PasswordsTest, KeyLockPasswordChangesAfterBothEntriesAgree) {
    type("PassPanelLabel1", "1234");
    EXPECT_FALSE(edit("NewPassLabel1")->isEnabled());
    enter("PassPanelLabel1");
    EXPECT_TRUE(edit("NewPassLabel1")->isEnabled());
    type("NewPassLabel1", "5678");
    EXPECT_FALSE(edit("NewPassLabel2")->isEnabled());
    enter("NewPassLabel1");
    EXPECT_TRUE(edit("NewPassLabel2")->isEnabled());
    type("NewPassLabel2", "5678");
    enter("NewPassLabel2");
    EXPECT_EQ(sent, (std::vector<std::pair<ParamAddress, std::string>>{{0x0905, "5678"}}));
    EXPECT_EQ(keyLock, "5678");
    for (const char* name : {"PassPanelLabel1", "NewPassLabel1", "NewPassLabel2"})
        EXPECT_TRUE(edit(name)->text().isEmpty()) << name;
    EXPECT_FALSE(edit("NewPassLabel1")->isEnabled());
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(PasswordsTest, DifferentNewPasswordsAreRefused) {
    type("SysPanelLabel1", "123456");
    enter("SysPanelLabel1");
    type("NewSysPassLabel1", "654321");
    enter("NewSysPassLabel1");
    type("NewSysPassLabel2", "654320");
    enter("NewSysPassLabel2");
    EXPECT_EQ(told, QStringList{QStringLiteral("Password different!")});
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(system, "123456");
    EXPECT_FALSE(edit("NewSysPassLabel2")->isEnabled());
}

TEST_F(PasswordsTest, FieldsTakeDigitsOnly) {
    for (const char* name : {"SysPassEdit", "PassPanelLabel1", "PanelPassWordEdit"}) {
        edit(name)->setEnabled(true);
        type(name, "1a2b");
        EXPECT_EQ(edit(name)->text(), QStringLiteral("12")) << name;
        EXPECT_EQ(edit(name)->echoMode(), QLineEdit::Password) << name;
        edit(name)->clear();
    }
}

TEST_F(PasswordsTest, KeyLockLocksTheWindowOncePerConnection) {
    form.TabButtonClick(form.TabButtons[0]);
    int lockPrompt = 1;
    form.passwords().ShowUnlockPanelIfDue(lockPrompt, 1);
    EXPECT_EQ(lockPrompt, 2);
    EXPECT_EQ(form.currentTabAddress() & 0xFF, MainWindow::SystemPage);
    EXPECT_FALSE(widget("TopTileGrop")->isEnabled());
    EXPECT_FALSE(widget("FormPageItem")->isEnabled());
    EXPECT_TRUE(widget("FirstCheckGrop")->isVisible());
    EXPECT_TRUE(edit("PanelPassWordEdit")->isEnabled());

    type("PanelPassWordEdit", "9999");
    QTest::mouseClick(form.findChild<BitmapButton*>("RzBmpButton4"), Qt::LeftButton);
    EXPECT_FALSE(widget("FormPageItem")->isEnabled());  // wrong: still locked, no message
    EXPECT_TRUE(told.isEmpty());

    type("PanelPassWordEdit", "1234");
    QTest::mouseClick(form.findChild<BitmapButton*>("RzBmpButton4"), Qt::LeftButton);
    EXPECT_EQ(told, QStringList{QStringLiteral("plain Unlock Success")});
    EXPECT_TRUE(widget("FormPageItem")->isEnabled());
    EXPECT_TRUE(widget("TopTileGrop")->isEnabled());
    EXPECT_FALSE(widget("FirstCheckGrop")->isVisible());

    form.passwords().ShowUnlockPanelIfDue(lockPrompt, 1);  // a later download, same connection
    EXPECT_TRUE(widget("FormPageItem")->isEnabled());
}

TEST_F(PasswordsTest, UnlockNeedsAKeyLockPasswordFromTheUnit) {
    keyLock.clear();  // none received yet
    int lockPrompt = 1;
    form.passwords().ShowUnlockPanelIfDue(lockPrompt, 1);
    QTest::mouseClick(form.findChild<BitmapButton*>("RzBmpButton4"), Qt::LeftButton);
    EXPECT_FALSE(widget("FormPageItem")->isEnabled());
    EXPECT_FALSE(widget("TopTileGrop")->isEnabled());
    EXPECT_TRUE(told.isEmpty());
}

// The three normal volume bars on the top bar, painted while the key lock holds them: the
// filled part grey, not the blue of a bar that can be moved.
TEST_F(PasswordsTest, LockedTopBarSlidersLookDisabled) {
    const QColor movableColours[] = {look::GrooveFill};
    auto colours = [](const QImage& image) {
        QSet<QRgb> found;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) found.insert(image.pixel(x, y) | 0xFF000000);
        return found;
    };
    for (const char* name : {"SysMusNormalVolBar", "SysMicNormalVolBar", "SysEffNormalVolBar"}) {
        auto* bar = form.findChild<TrackBar*>(QString::fromLatin1(name));
        ASSERT_TRUE(bar) << name;
        const QSignalBlocker quiet(bar);  // no volume rule: the bar stands where it is put
        bar->setValue(42);
        const QSet<QRgb> free = colours(bar->grab().toImage());
        for (const QColor& c : movableColours) EXPECT_TRUE(free.contains(c.rgb())) << name;
    }
    int lockPrompt = 1;
    form.passwords().ShowUnlockPanelIfDue(lockPrompt, 1);
    for (const char* name : {"SysMusNormalVolBar", "SysMicNormalVolBar", "SysEffNormalVolBar"}) {
        auto* bar = form.findChild<TrackBar*>(QString::fromLatin1(name));
        EXPECT_FALSE(bar->isEnabled()) << name;
        const QSet<QRgb> locked = colours(bar->grab().toImage());
        for (const QColor& c : movableColours) EXPECT_FALSE(locked.contains(c.rgb())) << name;
        EXPECT_TRUE(locked.contains(look::FaceDisabled.rgb())) << name;
    }
}

}  // namespace
}  // namespace vantrel
