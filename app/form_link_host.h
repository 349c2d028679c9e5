#pragma once

#include <QStringList>
#include <functional>
#include <optional>

#include "link/link_host.h"
#include "params/parameter_model.h"

class QSettings;

namespace vantrel {

struct SiteFile;
class MessageBoxes;
class MainWindow;
class StatusDialog;
class LinkForm;

// What the link shows, on the main window and the status dialog.
class FormLinkHost : public LinkHost {
  public:
    FormLinkHost(MainWindow& mainWindow, MessageBoxes& boxes);
    // The status dialog is created after the link form, as the design orders them.
    void setStatusDialog(StatusDialog* statusDialog) { statusDialog_ = statusDialog; }

    void SetStatusText(const std::string& text) override;
    std::string StatusText() const override;
    void RefreshStatus(const std::string& text, int percent) override;
    void ShowStatusDialog() override;
    void HideStatusDialog() override;
    void BringStatusDialogToFront() override;
    void SetConnectLook(ConnectButton pressed) override;
    void ShowMessage(const std::string& text) override;
    void ShowMessage(const std::string& text, const LinkReport& details) override;
    void RefreshFromMirror(int selector) override;
    void SetModeList(const std::vector<std::string>& items) override;
    void ShowMainWindow() override;
    std::vector<std::string> PortNames() const override;

    // Sees every status text (the trace of a run under test).
    std::function<void(const std::string&)> onStatusText;
    // After a download has been shown: the unit's values are the new base for undo.
    std::function<void()> onDownloaded;

    // What the title bar says of the unit while the link talks to it: the unit's management
    // code, and the site name kept for that code (empty where none is known).
    std::function<std::string()> unitCode;
    std::function<QString(const QString& code)> siteName;
    QString ConnectedUnit() const;

    // A port the search tried; an empty cause means it opened. The failures of this search
    // go into the status dialog's hint and under "Connect Failure!".
    void NotePortTried(const std::string& port, const std::string& cause);
    QString PortFailures() const;

  private:
    QStringList portFailures_;
    QString openedPort_;
    MainWindow& mainWindow_;
    StatusDialog* statusDialog_ = nullptr;
    MessageBoxes& boxes_;
};

// The name the title gives a unit: its name in the site file, or else the site name kept under
// sites/CODE in the settings; empty when neither knows the code.
QString UnitNameFor(const QString& code, const SiteFile* site, const QSettings& settings);

// Wires the main window to the link: the port list and the first search at the first
// showing, the two connect buttons, the goodbye on closing.
void ConnectWindowToLink(MainWindow& mainWindow, LinkForm& linkForm,
                         const QStringList& preferredPorts);

}  // namespace vantrel
