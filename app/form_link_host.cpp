/*
 * Joins the link code to the main window in both directions. The FormLinkHost methods carry
 * status, progress, messages and downloaded data from the link to the window's widgets, while
 * ConnectWindowToLink fills the window's callbacks so that clicks, edits, mode and backup work and
 * passwords reach the LinkForm. The outcome of port tries is gathered as a search runs and used
 * again for the dialog's hint, the failure message and the name of the connected unit. Closing the
 * window has a path of its own, which can keep the event loop running until queued changes are
 * out.
 */
#include "app/form_link_host.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include "admin/admin_texts.h"
#include "app/main_window.h"
#include "app/qt_message_boxes.h"
#include "app/status_dialog.h"
#include "link/link_actions.h"
#include "link/link_texts.h"
#include "link/system_addresses.h"
#include "link_qt/link_form.h"
#include "link_qt/qt_serial_port.h"
#include "link_qt/site_file.h"
#include "presets/preset_texts.h"
#include "widgets/bitmap_button.h"
#include "widgets/translation.h"
#include "window/control_looks.h"

namespace vantrel {

// The label is also where StatusText() reads the status from, so it gets a valid text before the
// link reports anything.
FormLinkHost::FormLinkHost(MainWindow& mainWindow, MessageBoxes& boxes)
    : mainWindow_(mainWindow), boxes_(boxes) {
    mainWindow_.LinkLabel->setText(QString::fromUtf8(linktext::NotConnected));
}

// Texts are compared with the linktext constants as they stand, so callers must pass those
// constants untranslated for the search reset and the unit name to work.
void FormLinkHost::SetStatusText(const std::string& text) {
    if (text == linktext::Searching) {
        // A new search starts with an empty list; otherwise the failure message would also name
        // ports from the search before.
        portFailures_.clear();
        if (statusDialog_) statusDialog_->SetHint({});
    }
    mainWindow_.LinkLabel->setText(QString::fromStdString(text));
    // The unit is named while the link talks to it, not while it searches or after a loss.
    const bool talking = text == linktext::Connected || text == linktext::Loading ||
                         text == linktext::Uploading || text == linktext::Saving;
    // openedPort_ keeps its value when the link ends, so it is the empty string passed here that
    // takes the unit's name away.
    mainWindow_.ShowConnectedUnit(talking ? ConnectedUnit() : QString());
    if (onStatusText) onStatusText(text);
}

// Joins what is known, from port to code to site, and leaves out what is empty. Port "ttyUSB0",
// code "A1" and site "Hall" give "ttyUSB0 · unit A1 · Hall"; without a code only "ttyUSB0" is
// left, because the site is looked up by the code.
QString FormLinkHost::ConnectedUnit() const {
    QStringList parts;
    if (!openedPort_.isEmpty()) parts << openedPort_;
    const QString code = unitCode ? QString::fromStdString(unitCode()) : QString();
    if (!code.isEmpty()) {
        parts << QStringLiteral("unit ") + code;
        const QString site = siteName ? siteName(code) : QString();
        if (!site.isEmpty()) parts << site;
    }
    return parts.join(QStringLiteral(" \u00b7 "));
}

// The site file wins over the settings, even when the name it holds is empty. It is searched with
// the code in upper case, while the settings key takes the code as given: "a1" looks for "A1" in
// the file, then for "sites/a1". The result is empty when neither knows the unit.
QString UnitNameFor(const QString& code, const SiteFile* site, const QSettings& settings) {
    if (site)
        if (const SiteUnit* unit = site->ByCode(code.toUpper().toStdString()))
            return QString::fromStdString(unit->name);
    return settings.value(QStringLiteral("sites/") + code).toString();
}

std::string FormLinkHost::StatusText() const {
    return mainWindow_.LinkLabel->text().toStdString();
}

void FormLinkHost::RefreshStatus(const std::string& text, int percent) {
    if (statusDialog_) statusDialog_->ShowStatus(QString::fromStdString(text), percent);
}

void FormLinkHost::ShowStatusDialog() {
    // The first showing starts the search before the window's first frame; the dialog follows
    // that frame.
    if (statusDialog_) mainWindow_.ShowAfterFirstFrame(*statusDialog_);
}

// Takes the same route as the showing, since a plain hide() could run before a showing that still
// waits for the first frame.
void FormLinkHost::HideStatusDialog() {
    if (statusDialog_) mainWindow_.HideAfterFirstFrame(*statusDialog_);
}

void FormLinkHost::BringStatusDialogToFront() {
    // Windowless platforms have no stacking order to change.
    static const bool stacking = QGuiApplication::platformName() != QLatin1String("offscreen");
    // The platform name is read once, at the first call. A hidden dialog is left alone.
    if (stacking && statusDialog_ && statusDialog_->isVisible()) statusDialog_->raise();
}

// Any value other than ConnectButton::Link counts as the unlink button.
void FormLinkHost::SetConnectLook(ConnectButton pressed) {
    ApplyConnectLook(mainWindow_.LinkBtn, mainWindow_.UnLinkBtn,
                     pressed == ConnectButton::Link ? mainWindow_.LinkBtn : mainWindow_.UnLinkBtn);
}

// Port failures are added as details to the failed-search message alone, and only if a port was
// noted. The test uses the untranslated text, so it holds in every language.
void FormLinkHost::ShowMessage(const std::string& text) {
    const QString title = Translated(linktext::Context, linktext::PromptTitle);
    const QString shown = Translated(linktext::Context, text);
    if (text == linktext::FailedMessage && !portFailures_.isEmpty())
        boxes_.Inform(title, shown, PortFailures());
    else
        boxes_.Inform(title, shown);
}

// Each report line is translated first and filled with its arguments afterwards, because the
// translation is looked up by the text with its placeholders still in it.
void FormLinkHost::ShowMessage(const std::string& text, const LinkReport& details) {
    QStringList sentences;
    for (const ReportLine& line : details)
        sentences << QString::fromStdString(
            FillText(Translated(linktext::Context, line.text).toStdString(), line.args));
    const QString title = Translated(linktext::Context, linktext::PromptTitle);
    QString shown = Translated(linktext::Context, text);
    // Without a main text the first sentence takes its place and leaves the details. Three lines
    // then give one message and two sentences of details; a single line gives a message with no
    // details.
    if (text.empty() && !sentences.isEmpty()) shown = sentences.takeFirst();
    if (sentences.isEmpty())
        boxes_.Inform(title, shown);
    else
        boxes_.Inform(title, shown, sentences.join(QLatin1Char(' ')));
}

// An empty cause means the port opened, and the latest such port is the one ConnectedUnit() names.
// Any other cause adds a line such as "ttyUSB0: busy", and the dialog's hint then shows all
// failures of this search so far.
void FormLinkHost::NotePortTried(const std::string& port, const std::string& cause) {
    if (cause.empty()) {
        openedPort_ = QString::fromStdString(port);
        return;
    }
    portFailures_ << QStringLiteral("%1: %2").arg(QString::fromStdString(port),
                                                  QString::fromStdString(cause));
    if (statusDialog_) statusDialog_->SetHint(PortFailures());
}

QString FormLinkHost::PortFailures() const {
    return portFailures_.join(QLatin1Char('\n'));
}

// The window is refreshed before onDownloaded runs, so its listener finds the new values already
// shown.
void FormLinkHost::RefreshFromMirror(int selector) {
    mainWindow_.windowRefresh().RefreshFromMirror(selector, WindowRefresh::Cause::Download);
    if (onDownloaded) onDownloaded();
}

void FormLinkHost::SetModeList(const std::vector<std::string>& items) {
    mainWindow_.modeList().ShowItems(items);
}

void FormLinkHost::ShowMainWindow() {
    mainWindow_.show();
}

// The combo box is the only source here, so the ports come in the order onStartLink put them
// there.
std::vector<std::string> FormLinkHost::PortNames() const {
    std::vector<std::string> names;
    names.reserve(mainWindow_.PortComboBox->count());
    for (int i = 0; i < mainWindow_.PortComboBox->count(); ++i)
        names.push_back(mainWindow_.PortComboBox->itemText(i).toStdString());
    return names;
}

namespace {

// How long a closed window's program waits for the unit to take its last changes, and how
// often it looks.
constexpr qint64 CloseWaitLimitMs = 10000;
// With the limit above this makes at most about 500 looks.
constexpr int CloseWaitPollMs = 20;

// The window goes at once, as ever; the program stays until the unit has acknowledged every
// change the window showed, the link ends, or CloseWaitLimitMs pass, and then says goodbye.
// A slow unit or a lost acknowledgement would otherwise lose changes the operator saw made.
void CloseLinkWhenChangesAreIn(LinkForm& linkForm) {
    // With nothing waiting, the goodbye is immediate and the program's end is left to Qt's usual
    // quit after the last window.
    if (!linkForm.ChangesWaiting()) {
        linkForm.FormMainClosing();
        return;
    }
    // Otherwise Qt would end the event loop with the last window, and the timer below would never
    // fire.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    auto* poll = new QTimer(&linkForm);
    QElapsedTimer waited;
    waited.start();
    // The lambda holds a copy of the elapsed timer, so start() must come before this line. With
    // linkForm as context, the connection ends when linkForm is destroyed.
    QObject::connect(poll, &QTimer::timeout, &linkForm, [&linkForm, poll, waited] {
        if (linkForm.ChangesWaiting() && waited.elapsed() < CloseWaitLimitMs) return;
        // Stopped first, so that no later timeout can say goodbye a second time.
        poll->stop();
        if (linkForm.ChangesWaiting())
            qWarning("closing: %d changes had not reached the unit after %lld ms",
                     linkForm.writes.queuedWrites() + linkForm.writes.queuedBands(),
                     static_cast<long long>(waited.elapsed()));
        linkForm.FormMainClosing();
        // Needed because the automatic quit was switched off above.
        QCoreApplication::quit();
    });
    poll->start(CloseWaitPollMs);
}

}  // namespace

// Call it once per pair: a second call would connect the buttons and the closing signal twice. The
// callbacks hold references, so both objects must live as long as these can be called. Prompt
// titles are translated here, once, and keep the language of that moment.
void ConnectWindowToLink(MainWindow& mainWindow, LinkForm& linkForm,
                         const QStringList& preferredPorts) {
    // Every search lists the ports afresh, so an adapter plugged in again, under its old
    // name or a new one, is found. Errors here are swallowed: the window is usable without
    // a unit.
    mainWindow.onStartLink = [&mainWindow, &linkForm, preferredPorts] {
        try {
            // The list must be refilled before LinkBtnClick, since PortNames() reads it. If
            // listing the ports throws, the box stays empty and no search starts.
            mainWindow.PortComboBox->clear();
            mainWindow.PortComboBox->addItems(ListSerialPorts(preferredPorts));
            linkForm.LinkBtnClick(ConnectButton::Link);
        } catch (const std::exception&) {
        }
    };
    mainWindow.onPrepareBackups = [&mainWindow] {
        BackupList& backups = mainWindow.backupList();
        // The key is read from the settings at each call, so a changed key counts from the next
        // preparation on.
        backups.setKey(BackupKeyFromSettings(QSettings()));
        backups.PrepareBackupStore(
            QCoreApplication::applicationDirPath(),
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        backups.ListBackups();
    };
    QObject::connect(&mainWindow, &MainWindow::closing, &linkForm,
                     [&linkForm] { CloseLinkWhenChangesAreIn(linkForm); });
    mainWindow.windowRefresh().rebuildModeList = [&mainWindow, &linkForm] {
        mainWindow.modeList().RebuildModeList(linkForm.texts(), mainWindow.model());
    };
    ModeList& modes = mainWindow.modeList();
    const QString prompt = Translated(presettext::Context, presettext::ModeTitle);
    modes.ask = [&linkForm, prompt](const QString& text) {
        return linkForm.boxes().Ask(prompt, text);
    };
    modes.askToReplace = [&linkForm, prompt](const QString& text, const QString& details) {
        return linkForm.boxes().Ask(prompt, text, details);
    };
    modes.inform = [&linkForm, prompt](const QString& text) {
        linkForm.boxes().Inform(prompt, text);
    };
    modes.writeParam = [&linkForm](ParamAddress a, int v) { linkForm.writer().WriteParam(a, v); };
    modes.saveMode = [&linkForm](int index, const std::string& name) {
        return linkForm.SaveMode(index, name);
    };
    // Read from the mirror at each call, so a level changed by a download counts at once.
    modes.userLevel = [&mainWindow] { return mainWindow.model().Mirror(sysaddr::UserLevel); };

    BackupList& backups = mainWindow.backupList();
    backups.ask = [&linkForm](const QString& title, const QString& text) {
        return linkForm.boxes().Ask(title, text);
    };
    backups.confirm = [&linkForm](const QString& title, const QString& text) {
        return linkForm.boxes().Confirm(title, text);
    };
    backups.inform = [&linkForm](const QString& title, const QString& text) {
        linkForm.boxes().Inform(title, text);
    };
    backups.informPlain = [&linkForm](const QString& text) {
        linkForm.boxes().Inform(QApplication::applicationDisplayName(), text);
    };
    // Not connected: the file's words wait in the image for the next upload or download.
    backups.upload = [&linkForm] {
        if (linkForm.vars.linkState == LinkConnected) linkForm.RunLinkAction(linkaction::Upload);
    };

    Passwords& passwords = mainWindow.passwords();
    // Every address other than SystemPassword is answered with the key lock password.
    passwords.password = [&linkForm](ParamAddress a) {
        return a == sysaddr::SystemPassword ? linkForm.texts().systemPassword
                                            : linkForm.texts().keyLockPassword;
    };
    passwords.sendPassword = [&linkForm](ParamAddress a, const std::string& digits) {
        linkForm.SendPassword(a, digits);
    };
    passwords.connected = [&linkForm] { return linkForm.vars.linkState == LinkConnected; };
    const QString passwordTitle = Translated(admintext::Context, admintext::PromptTitle);
    passwords.inform = [&linkForm, passwordTitle](const QString& text) {
        linkForm.boxes().Inform(passwordTitle, text);
    };
    passwords.informPlain = [&linkForm](const QString& text) {
        linkForm.boxes().Inform(QApplication::applicationDisplayName(), text);
    };
    mainWindow.windowRefresh().showUnlockPanelIfDue = [&mainWindow, &linkForm] {
        mainWindow.passwords().ShowUnlockPanelIfDue(
            linkForm.connection.lockPromptState, mainWindow.model().Mirror(sysaddr::AutoKeyLock));
    };
    // A field without a value kind says "error" in a plain box, as the design's entry does.
    mainWindow.valueEntry().showMessage = [&linkForm](const QString& text) {
        linkForm.boxes().Inform(QApplication::applicationDisplayName(), text);
    };
    // Every change the operator makes goes out through the link's write path.
    mainWindow.setParamWriter(&linkForm.writer());
    linkForm.receiver.onTextsChanged = [&mainWindow, &linkForm] {
        mainWindow.EnsureSystemPage();  // the code's label is on it
        if (QLabel* id = mainWindow.DeviceIDLabel)
            id->setText(QString::fromStdString(linkForm.texts().deviceId));
    };
    // Goes through onStartLink, looked up at the click, so that a click lists the ports afresh
    // like any other start.
    QObject::connect(mainWindow.LinkBtn, &QAbstractButton::clicked, &linkForm,
                     [&mainWindow] { mainWindow.onStartLink(); });
    QObject::connect(mainWindow.UnLinkBtn, &QAbstractButton::clicked, &linkForm,
                     [&linkForm] { linkForm.LinkBtnClick(ConnectButton::UnLink); });
}

}  // namespace vantrel
