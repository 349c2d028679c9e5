#pragma once

#include <string>
#include <vector>

namespace vantrel {

// One sentence of a message's details: a text of link_texts.h whose %1, %2 … are filled with
// args (numbers, block and mode names, which are never translated).
struct ReportLine {
    const char* text;
    std::vector<std::string> args;
};
// What the unit holds after a whole-unit operation that the link cut, and what to do.
using LinkReport = std::vector<ReportLine>;

// text with %1 … %9 replaced by args in one pass, so an arg that holds "%2" stays as it is.
inline std::string FillText(const std::string& text, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char next = k + 1 < text.size() ? text[k + 1] : '\0';
        const std::size_t n = static_cast<std::size_t>(next - '1');
        if (text[k] == '%' && next >= '1' && next <= '9' && n < args.size()) {
            out += args[n];
            ++k;
        } else {
            out += text[k];
        }
    }
    return out;
}

// The report's sentences, untranslated, joined by separator.
inline std::string ReportText(const LinkReport& report, const std::string& separator = " ") {
    std::string out;
    for (const ReportLine& line : report) {
        if (!out.empty()) out += separator;
        out += FillText(line.text, line.args);
    }
    return out;
}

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
    // The same box with details under the text: what a cut operation left in the unit. With
    // an empty text the details' first sentence is the box's text.
    virtual void ShowMessage(const std::string& text, const LinkReport& details) {
        ShowMessage(text.empty() ? ReportText(details) : text);
    }

    // The window's refresh from the mirror (20: all blocks).
    virtual void RefreshFromMirror(int selector) = 0;

    // SysModeBox gets these items; the item that was selected stays selected.
    virtual void SetModeList(const std::vector<std::string>& items) = 0;

    virtual void ShowMainWindow() = 0;

    // The computer's serial ports in the order the search tries them.
    virtual std::vector<std::string> PortNames() const = 0;
};

}  // namespace vantrel
