#include "admin_view/passwords.h"

#include <QAbstractButton>
#include <QRegularExpressionValidator>

#include "admin/admin_texts.h"
#include "admin/password_panel.h"
#include "widgets/edit_box.h"
#include "widgets/translation.h"

namespace vantrel {

namespace {

constexpr ParamAddress SystemPasswordWord = 0x0904;
constexpr ParamAddress KeyLockPasswordWord = 0x0905;
constexpr int SystemPasswordLength = 6;
constexpr int KeyLockPasswordLength = 4;

bool IsDigitKey(const QString& text) {
    // ASCII digits only: other scripts' digits are no password digits.
    return text.size() == 1 && ((text[0] >= u'0' && text[0] <= u'9') ||
                                text == QStringLiteral("\r") || text == QStringLiteral("\b"));
}

std::string Text(const EditBox* e) {
    return e ? e->text().toStdString() : std::string();
}

}  // namespace

void Passwords::ConnectHandlers() {
    // Pasting goes past the key filter; the validator keeps it to digits as well.
    const QRegularExpression digits(QStringLiteral("[0-9]*"));
    for (EditBox* e : {c_.SysPassEdit, c_.PanelPassWordEdit, c_.OldSysPassEdit, c_.NewSysPassEdit,
                       c_.RepeatSysPassEdit, c_.OldPassEdit, c_.NewPassEdit, c_.RepeatPassEdit})
        if (e) e->setValidator(new QRegularExpressionValidator(digits, e));
    // Return in a password field presses its OK, as in any dialog.
    const auto pressOkOnReturn = [this](EditBox* e, void (Passwords::*ok)()) {
        if (!e) return;
        connect(e, &EditBox::character, this, [this, ok](const QString& t, bool* keep) {
            if (t == QStringLiteral("\r")) (this->*ok)();
            *keep = SysPassEditKeyPress(t);
        });
    };
    pressOkOnReturn(c_.SysPassEdit, &Passwords::SysPassOkClick);
    pressOkOnReturn(c_.PanelPassWordEdit, &Passwords::UnlockOkClick);
    for (EditBox* e : {c_.OldSysPassEdit, c_.NewSysPassEdit, c_.RepeatSysPassEdit})
        if (e)
            connect(e, &EditBox::character, this,
                    [this](const QString& t, bool* keep) { *keep = SysPassChangeKeyPress(t); });
    for (EditBox* e : {c_.OldPassEdit, c_.NewPassEdit, c_.RepeatPassEdit})
        if (e)
            connect(e, &EditBox::character, this,
                    [this](const QString& t, bool* keep) { *keep = PassChangeKeyPress(t); });
    if (QAbstractButton* ok = c_.SysPassOkButton)
        connect(ok, &QAbstractButton::clicked, this, [this] { SysPassOkClick(); });
    if (QAbstractButton* ok = c_.UnlockOkButton)
        connect(ok, &QAbstractButton::clicked, this, [this] { UnlockOkClick(); });
}

bool Passwords::SysPassEditKeyPress(const QString& text) {
    return IsDigitKey(text);
}

void Passwords::SysPassOkClick() {
    EditBox* field = c_.SysPassEdit;
    if (!field) return;
    const std::string entered = Text(field);
    field->clear();
    const std::string stored = password ? password(SystemPasswordWord) : std::string();
    if (entered != stored || int(entered.size()) != SystemPasswordLength) {
        if (inform) inform(Translated(admintext::Context, admintext::PasswordError));
        return;
    }
    if (!connected || !connected()) return;
    if (c_.SysUserMangerGrop) c_.SysUserMangerGrop->setEnabled(true);
    if (sendPassword) sendPassword(SystemPasswordWord, entered);
}

bool Passwords::SysPassChangeKeyPress(const QString& text) {
    return changePanelKey(text, c_.OldSysPassEdit, c_.NewSysPassEdit, c_.RepeatSysPassEdit,
                          SystemPasswordWord, SystemPasswordLength);
}

bool Passwords::PassChangeKeyPress(const QString& text) {
    return changePanelKey(text, c_.OldPassEdit, c_.NewPassEdit, c_.RepeatPassEdit,
                          KeyLockPasswordWord, KeyLockPasswordLength);
}

bool Passwords::changePanelKey(const QString& text, EditBox* old, EditBox* first, EditBox* second,
                               ParamAddress address, int length) {
    if (!IsDigitKey(text)) return false;
    if (!old || !first || !second) return true;
    const std::string stored = password ? password(address) : std::string();
    // The fields as they stand before this key: a completed entry acts on the next key.
    const PasswordPanelStep step = EvaluatePasswordPanel({Text(old), Text(first), Text(second)},
                                                         stored, length, connected && connected());
    if (step.enableFirst) first->setEnabled(true);
    if (step.enableSecond) second->setEnabled(true);
    using Outcome = PasswordPanelStep::Outcome;
    if (step.outcome == Outcome::None) return true;
    const std::string fresh = Text(first);
    if (step.outcome == Outcome::Changed && sendPassword) sendPassword(address, fresh);
    if (step.outcome == Outcome::Different && inform)
        inform(Translated(admintext::Context, admintext::PasswordDifferent));
    first->setEnabled(false);
    second->setEnabled(false);
    for (EditBox* e : {old, first, second}) e->clear();
    return false;  // the key that completed the entry is used up
}

void Passwords::setLocked(bool locked) {
    for (QWidget* w : {c_.TopTileGrop, c_.FormPageItem})
        if (w) w->setEnabled(!locked);
    emit lockChanged(locked);
    if (QWidget* panel = c_.FirstCheckGrop) {
        panel->setVisible(locked);
        if (locked) panel->raise();
    }
}

void Passwords::ShowUnlockPanelIfDue(int& lockPromptState, int keyLockWord) {
    if (lockPromptState != 1 || keyLockWord != 1) return;
    lockPromptState = 2;
    if (openSystemTab) openSystemTab();
    setLocked(true);
    if (EditBox* field = c_.PanelPassWordEdit) field->setFocus();
}

void Passwords::UnlockOkClick() {
    EditBox* field = c_.PanelPassWordEdit;
    if (!field) return;
    const std::string entered = Text(field);
    field->clear();
    const std::string stored = password ? password(KeyLockPasswordWord) : std::string();
    if (entered != stored || int(stored.size()) != KeyLockPasswordLength) return;
    setLocked(false);
    if (informPlain) informPlain(Translated(admintext::Context, admintext::UnlockSuccess));
}

}  // namespace vantrel
