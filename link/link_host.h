#pragma once

#include <string>
#include <vector>

namespace vantrel {

// Which of LinkBtn "Connect" and UnLinkBtn "Disconnect" shows pressed.
enum class ConnectButton { Link, UnLink };

// Everything the link shows on the window, as the link sees it. The Qt forms implement it;
// tests record it.
class LinkHost {
  public:
    virtual ~LinkHost() = default;

    // LinkLabel on the main window: the current status text.
    virtual void SetStatusText(const std::string& text) = 0;
    virtual std::string StatusText() const = 0;
    // The status dialog copies the text and shows the percentage on its bar.
    virtual void RefreshStatus(const std::string& text, int percent) = 0;
    virtual void ShowStatusDialog() = 0;
    virtual void HideStatusDialog() = 0;
    virtual void BringStatusDialogToFront() = 0;

    // The pressed button shows its down face, the other its disabled face.
    virtual void SetConnectLook(ConnectButton pressed) = 0;

    // A box titled "Prompt" with one OK button, owned by the main window. Modal: the link
    // timers keep ticking while it is open.
    virtual void ShowMessage(const std::string& text) = 0;

    // The window's refresh from the mirror (20: all blocks).
    virtual void RefreshFromMirror(int selector) = 0;

    // SysModeBox gets these items; the item that was selected stays selected.
    virtual void SetModeList(const std::vector<std::string>& items) = 0;

    virtual void ShowMainWindow() = 0;

    // The computer's serial ports in the order the search tries them.
    virtual std::vector<std::string> PortNames() const = 0;
};

}  // namespace vantrel
