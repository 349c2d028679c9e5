#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "admin_view/admin_groups.h"
#include "params/param_address.h"

namespace vantrel {

// The System page's passwords: the system password that opens the user-level choice, the
// two change panels and the unlock panel of the auto key lock. The passwords themselves come
// from the unit and stay in memory only; the fields show bullets and take digits only.
class Passwords : public QObject {
    Q_OBJECT
  public:
    // The window hands over its controls once they are built.
    void setControls(const PasswordControls& controls) { c_ = controls; }

    // Wired by the window.
    std::function<std::string(ParamAddress address)> password;  // 0904 or 0905, as reported
    // Sends a new or entered password and keeps it as the unit's.
    std::function<void(ParamAddress address, const std::string& digits)> sendPassword;
    std::function<bool()> connected;
    std::function<void(const QString& text)> inform;       // OK box titled "prompt"
    std::function<void(const QString& text)> informPlain;  // a plain message box
    std::function<void()> openSystemTab;

    // Connects the fields and buttons.
    void ConnectHandlers();

    bool SysPassEditKeyPress(const QString& text);
    void SysPassOkClick();
    bool SysPassChangeKeyPress(const QString& text);
    bool PassChangeKeyPress(const QString& text);
    void UnlockOkClick();
    // At the end of every refresh: locks the window once per connection when the unit's auto
    // key lock (word 090D) is on. lockPromptState: 0 connecting, 1 downloaded, 2 prompted.
    void ShowUnlockPanelIfDue(int& lockPromptState, int keyLockWord);

  signals:
    // The key lock takes or releases the window, for what lives outside the top bar and the
    // pages (the title bar's menu and its shortcuts).
    void lockChanged(bool locked);

  private:
    bool changePanelKey(const QString& text, EditBox* old, EditBox* first, EditBox* second,
                        ParamAddress address, int length);
    void setLocked(bool locked);

    PasswordControls c_;
};

}  // namespace vantrel
