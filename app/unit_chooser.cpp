#include "app/unit_chooser.h"

#include <QComboBox>
#include <algorithm>

#include "app/form_link_host.h"
#include "app/main_window.h"
#include "app/status_dialog.h"
#include "app/window_texts.h"
#include "link/link_actions.h"
#include "link/link_texts.h"
#include "link_qt/link_form.h"
#include "link_qt/qt_serial_port.h"
#include "link_qt/site_file.h"
#include "widgets/bitmap_button.h"
#include "widgets/translation.h"

namespace vantrel {

UnitChooser::UnitChooser(MainWindow& mainWindow, LinkForm& linkForm, FormLinkHost& host,
                         StatusDialog& statusDialog)
    : mainWindow_(mainWindow),
      linkForm_(linkForm),
      host_(host),
      statusDialog_(statusDialog) {
    connect(&probe_, &SideBySideProbe::finished, this, &UnitChooser::Answered);
    connect(&statusDialog_, &StatusDialog::unitChosen, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(choices_.size()))
            ConnectTo(choices_[static_cast<std::size_t>(index)].port);
    });
    connect(&statusDialog_, &StatusDialog::choiceCancelled, this,
            [this] { linkForm_.LinkBtnClick(ConnectButton::UnLink); });
}

void UnitChooser::Search(const QStringList& ports) {
    // The probe opens the ports itself: the link lets go of its unit first, with the goodbye
    // and the report of anything the click cuts, as a Disconnect would.
    linkForm_.LinkBtnClick(ConnectButton::UnLink);
    linkForm_.ComPort.Close();
    choices_.clear();
    host_.SetConnectLook(ConnectButton::Link);
    host_.SetStatusText(linktext::Searching);
    host_.RefreshStatus(linktext::Searching, 0);
    host_.ShowStatusDialog();
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(ports.size()));
    for (const QString& port : ports) names.push_back(port.toStdString());
    searching_ = true;
    probe_.Start(names);
}

void UnitChooser::Abandon() {
    // The ports close over the next few milliseconds; their answers are no longer wanted.
    searching_ = false;
    if (probe_.Running()) probe_.Stop();
    choices_.clear();
}

void UnitChooser::Answered() {
    if (!searching_) return;
    searching_ = false;
    choices_.clear();
    const std::vector<ProbeAnswer> answers = probe_.Answers();
    for (const ProbeAnswer& answer : answers) {
        if (answer.kind == ProbeAnswer::Kind::NoUnit && !answer.cause.empty())
            host_.NotePortTried(answer.port, answer.cause);
        // Not one to choose, but the operator should know something is on that port.
        if (answer.kind == ProbeAnswer::Kind::NoIdentification)
            host_.NotePortTried(
                answer.port,
                Translated(windowtext::Context, windowtext::NoIdentification).toStdString());
        if (answer.kind != ProbeAnswer::Kind::Unit) continue;
        const QString code = QString::fromStdString(answer.managementCode);
        choices_.push_back({host_.siteName ? host_.siteName(code) : QString(),
                            QString::fromStdString(answer.port), code, {}});
    }
    if (choices_.empty()) {
        linkForm_.RunLinkAction(linkaction::ConnectFailure);
    } else if (choices_.size() == 1) {
        ConnectTo(choices_.front().port);
    } else {
        statusDialog_.ShowUnitChoice(choices_, SilentSiteUnits(answers));
    }
}

std::vector<UnitChoice> UnitChooser::SilentSiteUnits(const std::vector<ProbeAnswer>& answers) const {
    std::vector<UnitChoice> silent;
    for (const SiteUnit& unit : siteUnits_) {
        const QString code = QString::fromStdString(unit.managementCode);
        // A unit moved to another port has answered there.
        if (std::any_of(choices_.begin(), choices_.end(),
                        [&code](const UnitChoice& c) { return c.code == code; }))
            continue;
        QString cause;
        for (const ProbeAnswer& answer : answers) {
            if (answer.port != unit.port) continue;
            if (answer.kind == ProbeAnswer::Kind::NoIdentification)
                cause = Translated(windowtext::Context, windowtext::NoIdentification);
            else if (!answer.cause.empty())
                cause = QString::fromStdString(answer.cause);
        }
        silent.push_back({QString::fromStdString(unit.name), QString::fromStdString(unit.port),
                          code, cause});
    }
    return silent;
}

void UnitChooser::ConnectTo(const QString& port) {
    // The search then finds the chosen unit and no other.
    mainWindow_.PortComboBox->clear();
    mainWindow_.PortComboBox->addItem(port);
    linkForm_.LinkBtnClick(ConnectButton::Link);
}

void ConnectChooserToWindow(MainWindow& mainWindow, UnitChooser& chooser,
                            const QStringList& preferredPorts, const SiteFile& site) {
    chooser.SetSiteUnits(site.units);
    QStringList ports = preferredPorts;
    for (const SiteUnit& unit : site.units) ports << QString::fromStdString(unit.port);
    mainWindow.onStartLink = [&chooser, ports] {
        try {
            chooser.Search(ListSerialPorts(ports));
        } catch (const std::exception&) {
        }
    };
    QObject::connect(mainWindow.UnLinkBtn, &QAbstractButton::clicked, &chooser,
                     [&chooser] { chooser.Abandon(); });
}

}  // namespace vantrel
