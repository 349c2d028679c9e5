#include "admin/passwords.h"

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

EditBox* Passwords::edit(const char* name) const {
    return root_->findChild<EditBox*>(QString::fromLatin1(name));
}

void Passwords::ConnectHandlers() {
    // Pasting goes past the key filter; the validator keeps it to digits as well.
    const QRegularExpression digits(QStringLiteral("[0-9]*"));
    for (const char* name :
         {"SysPassEdit", "PanelPassWordEdit", "SysPanelLabel1", "NewSysPassLabel1",
          "NewSysPassLabel2", "PassPanelLabel1", "NewPassLabel1", "NewPassLabel2"})
        if (EditBox* e = edit(name)) e->setValidator(new QRegularExpressionValidator(digits, e));
    for (const char* name : {"SysPassEdit", "PanelPassWordEdit"})
        if (EditBox* e = edit(name))
            e->onKeyPress = [this](const QString& t) { return SysPassEditKeyPress(t); };
    for (const char* name : {"SysPanelLabel1", "NewSysPassLabel1", "NewSysPassLabel2"})
        if (EditBox* e = edit(name))
            e->onKeyPress = [this](const QString& t) { return SysPanelLabel1KeyPress(t); };
    for (const char* name : {"PassPanelLabel1", "NewPassLabel1", "NewPassLabel2"})
        if (EditBox* e = edit(name))
            e->onKeyPress = [this](const QString& t) { return PassPanelLabel1KeyPress(t); };
    if (auto* ok = root_->findChild<QAbstractButton*>(QStringLiteral("RzBmpButton118")))
        QObject::connect(ok, &QAbstractButton::clicked, ok, [this] { RzBmpButton118Click(); });
    if (auto* ok = root_->findChild<QAbstractButton*>(QStringLiteral("RzBmpButton4")))
        QObject::connect(ok, &QAbstractButton::clicked, ok, [this] { RzBmpButton4Click(); });
}

bool Passwords::SysPassEditKeyPress(const QString& text) {
    return IsDigitKey(text);
}

void Passwords::RzBmpButton118Click() {
    EditBox* field = edit("SysPassEdit");
    if (!field) return;
    const std::string entered = Text(field);
    field->clear();
    const std::string stored = password ? password(SystemPasswordWord) : std::string();
    if (entered != stored || int(entered.size()) != SystemPasswordLength) {
        if (inform) inform(Translated(admintext::Context, admintext::PasswordError));
        return;
    }
    if (!connected || !connected()) return;
    if (QWidget* group = root_->findChild<QWidget*>(QStringLiteral("SysUserMangerGrop")))
        group->setEnabled(true);
    if (sendPassword) sendPassword(SystemPasswordWord, entered);
}

bool Passwords::SysPanelLabel1KeyPress(const QString& text) {
    return changePanelKey(text, "SysPanelLabel1", "NewSysPassLabel1", "NewSysPassLabel2",
                          SystemPasswordWord, SystemPasswordLength);
}

bool Passwords::PassPanelLabel1KeyPress(const QString& text) {
    return changePanelKey(text, "PassPanelLabel1", "NewPassLabel1", "NewPassLabel2",
                          KeyLockPasswordWord, KeyLockPasswordLength);
}

bool Passwords::changePanelKey(const QString& text, const char* oldName, const char* firstName,
                               const char* secondName, ParamAddress address, int length) {
    if (!IsDigitKey(text)) return false;
    EditBox* old = edit(oldName);
    EditBox* first = edit(firstName);
    EditBox* second = edit(secondName);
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
    for (const char* name : {"TopTileGrop", "FormPageItem"})
        if (QWidget* w = root_->findChild<QWidget*>(QString::fromLatin1(name)))
            w->setEnabled(!locked);
    if (QWidget* panel = root_->findChild<QWidget*>(QStringLiteral("FirstCheckGrop"))) {
        panel->setVisible(locked);
        if (locked) panel->raise();
    }
}

void Passwords::ShowUnlockPanelIfDue(int& lockPromptState, int keyLockWord) {
    if (lockPromptState != 1 || keyLockWord != 1) return;
    lockPromptState = 2;
    if (openSystemTab) openSystemTab();
    setLocked(true);
    if (EditBox* field = edit("PanelPassWordEdit")) field->setFocus();
}

void Passwords::RzBmpButton4Click() {
    EditBox* field = edit("PanelPassWordEdit");
    if (!field) return;
    const std::string entered = Text(field);
    field->clear();
    const std::string stored = password ? password(KeyLockPasswordWord) : std::string();
    if (entered != stored || int(stored.size()) != KeyLockPasswordLength) return;
    setLocked(false);
    if (informPlain) informPlain(Translated(admintext::Context, admintext::UnlockSuccess));
}

}  // namespace vantrel
