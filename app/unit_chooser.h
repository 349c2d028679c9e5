#pragma once

#include <QObject>
#include <QStringList>

#include "link_qt/site_file.h"
#include "link_qt/unit_probe.h"

namespace vantrel {

class FormLinkHost;
class LinkForm;
class MainWindow;
class StatusDialog;
struct UnitChoice;

// Connect when the site file names several units: every port is probed at once, and the
// status dialog lists the units that answered for the operator to choose; the link then
// searches the chosen unit's port alone. One unit that answers is connected without asking;
// none ends as a search that found nothing does.
class UnitChooser : public QObject {
    Q_OBJECT
  public:
    UnitChooser(MainWindow& mainWindow, LinkForm& linkForm, FormLinkHost& host,
                StatusDialog& statusDialog);

    // Ends any link, then probes these ports.
    void Search(const QStringList& ports);
    // The site's units: those that do not answer are listed as such.
    void SetSiteUnits(const std::vector<SiteUnit>& units) { siteUnits_ = units; }
    // The operator pressed Disconnect: the probe or the choice ends, nothing connects.
    void Abandon();

    // The units of the last probe, as the dialog lists them.
    const std::vector<UnitChoice>& choices() const { return choices_; }

  private:
    void Answered();
    void ConnectTo(const QString& port);
    std::vector<UnitChoice> SilentSiteUnits(const std::vector<ProbeAnswer>& answers) const;

    MainWindow& mainWindow_;
    LinkForm& linkForm_;
    FormLinkHost& host_;
    StatusDialog& statusDialog_;
    SideBySideProbe probe_;
    std::vector<UnitChoice> choices_;
    std::vector<SiteUnit> siteUnits_;
    bool searching_ = false;  // the probe's answers are wanted
};

// With a site file of several units, Connect (and the first showing's search) probes the ports
// named on the command line, the site file's and every serial port, and Disconnect ends the
// choice. Call after ConnectWindowToLink.
void ConnectChooserToWindow(MainWindow& mainWindow, UnitChooser& chooser,
                            const QStringList& preferredPorts, const SiteFile& site);

}  // namespace vantrel
