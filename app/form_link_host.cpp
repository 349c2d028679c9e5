#include "app/form_link_host.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QSettings>
#include <QStandardPaths>

#include "admin/admin_texts.h"
#include "app/message_boxes.h"
#include "app/tform1.h"
#include "app/tform2.h"
#include "link/tform3.h"
#include "link/link_actions.h"
#include "link/link_texts.h"
#include "link/qt_serial_port.h"
#include "link/system_addresses.h"
#include "params/control_looks.h"
#include "presets/preset_texts.h"
#include "widgets/bitmap_button.h"
#include "widgets/translation.h"

namespace vantrel {

FormLinkHost::FormLinkHost(TForm1& form1, MessageBoxes& boxes) : form1_(form1), boxes_(boxes) {
    form1_.LinkLabel->setText(QString::fromUtf8(linktext::NotConnected));
}

void FormLinkHost::SetStatusText(const std::string& text) {
    if (text == linktext::Searching) {
        portFailures_.clear();
        if (form2_) form2_->SetHint({});
    }
    form1_.LinkLabel->setText(QString::fromStdString(text));
    // The unit is named while the link talks to it, not while it searches or after a loss.
    const bool talking = text == linktext::Connected || text == linktext::Loading ||
                         text == linktext::Uploading || text == linktext::Saving;
    form1_.ShowConnectedUnit(talking ? ConnectedUnit() : QString());
    if (onStatusText) onStatusText(text);
}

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

std::string FormLinkHost::StatusText() const {
    return form1_.LinkLabel->text().toStdString();
}

void FormLinkHost::RefreshStatus(const std::string& text, int percent) {
    if (form2_) form2_->ShowStatus(QString::fromStdString(text), percent);
}

void FormLinkHost::ShowStatusDialog() {
    if (form2_ && !form2_->isVisible()) form2_->show();
}

void FormLinkHost::HideStatusDialog() {
    if (form2_) form2_->hide();
}

void FormLinkHost::BringStatusDialogToFront() {
    // Windowless platforms have no stacking order to change.
    static const bool stacking = QGuiApplication::platformName() != QLatin1String("offscreen");
    if (stacking && form2_ && form2_->isVisible()) form2_->raise();
}

void FormLinkHost::SetConnectLook(ConnectButton pressed) {
    ApplyConnectLook(form1_.LinkBtn, form1_.UnLinkBtn,
                     pressed == ConnectButton::Link ? form1_.LinkBtn : form1_.UnLinkBtn);
}

void FormLinkHost::ShowMessage(const std::string& text) {
    const QString title = Translated(linktext::Context, linktext::PromptTitle);
    const QString shown = Translated(linktext::Context, text);
    if (text == linktext::FailedMessage && !portFailures_.isEmpty())
        boxes_.Inform(title, shown, PortFailures());
    else
        boxes_.Inform(title, shown);
}

void FormLinkHost::ShowMessage(const std::string& text, const LinkReport& details) {
    QStringList sentences;
    for (const ReportLine& line : details)
        sentences << QString::fromStdString(
            FillText(Translated(linktext::Context, line.text).toStdString(), line.args));
    const QString title = Translated(linktext::Context, linktext::PromptTitle);
    QString shown = Translated(linktext::Context, text);
    if (text.empty() && !sentences.isEmpty()) shown = sentences.takeFirst();
    if (sentences.isEmpty())
        boxes_.Inform(title, shown);
    else
        boxes_.Inform(title, shown, sentences.join(QLatin1Char(' ')));
}

void FormLinkHost::NotePortTried(const std::string& port, const std::string& cause) {
    if (cause.empty()) {
        openedPort_ = QString::fromStdString(port);
        return;
    }
    portFailures_ << QStringLiteral("%1: %2").arg(QString::fromStdString(port),
                                                  QString::fromStdString(cause));
    if (form2_) form2_->SetHint(PortFailures());
}

QString FormLinkHost::PortFailures() const {
    return portFailures_.join(QLatin1Char('\n'));
}

void FormLinkHost::RefreshFromMirror(int selector) {
    form1_.windowRefresh().RefreshFromMirror(selector, WindowRefresh::Cause::Download);
    if (onDownloaded) onDownloaded();
}

void FormLinkHost::SetModeList(const std::vector<std::string>& items) {
    form1_.modeList().ShowItems(items);
}

void FormLinkHost::ShowMainWindow() {
    form1_.show();
}

std::vector<std::string> FormLinkHost::PortNames() const {
    std::vector<std::string> names;
    names.reserve(form1_.ComComboBox1->count());
    for (int i = 0; i < form1_.ComComboBox1->count(); ++i)
        names.push_back(form1_.ComComboBox1->itemText(i).toStdString());
    return names;
}

void ConnectWindowToLink(TForm1& form1, TForm3& form3, const QStringList& preferredPorts) {
    // Every search lists the ports afresh, so an adapter plugged in again, under its old
    // name or a new one, is found. Errors here are swallowed: the window is usable without
    // a unit.
    form1.onStartLink = [&form1, &form3, preferredPorts] {
        try {
            form1.ComComboBox1->clear();
            form1.ComComboBox1->addItems(ListSerialPorts(preferredPorts));
            form3.LinkBtnClick(ConnectButton::Link);
        } catch (const std::exception&) {
        }
    };
    form1.onPrepareBackups = [&form1] {
        BackupList& backups = form1.backupList();
        backups.setKey(BackupKeyFromSettings(QSettings()));
        backups.PrepareBackupStore(
            QCoreApplication::applicationDirPath(),
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        backups.ListBackups();
    };
    form1.onClosing = [&form3] { form3.FormMainClosing(); };
    form1.windowRefresh().rebuildModeList = [&form1, &form3] {
        form1.modeList().RebuildModeList(form3.texts(), form1.model());
    };
    ModeList& modes = form1.modeList();
    const QString prompt = Translated(presettext::Context, presettext::ModeTitle);
    modes.ask = [&form3, prompt](const QString& text) { return form3.boxes().Ask(prompt, text); };
    modes.askToReplace = [&form3, prompt](const QString& text, const QString& details) {
        return form3.boxes().Ask(prompt, text, details);
    };
    modes.inform = [&form3, prompt](const QString& text) { form3.boxes().Inform(prompt, text); };
    modes.writeParam = [&form3](ParamAddress a, int v) { form3.writer().WriteParam(a, v); };
    modes.saveMode = [&form3](int index, const std::string& name) {
        return form3.SaveMode(index, name);
    };
    modes.userLevel = [&form1] { return form1.model().Mirror(sysaddr::UserLevel); };

    BackupList& backups = form1.backupList();
    backups.ask = [&form3](const QString& title, const QString& text) {
        return form3.boxes().Ask(title, text);
    };
    backups.confirm = [&form3](const QString& title, const QString& text) {
        return form3.boxes().Confirm(title, text);
    };
    backups.inform = [&form3](const QString& title, const QString& text) {
        form3.boxes().Inform(title, text);
    };
    backups.informPlain = [&form3](const QString& text) {
        form3.boxes().Inform(QApplication::applicationDisplayName(), text);
    };
    // Not connected: the file's words wait in the image for the next upload or download.
    backups.upload = [&form3] {
        if (form3.vars.linkState == LinkConnected) form3.RunLinkAction(linkaction::Upload);
    };

    Passwords& passwords = form1.passwords();
    passwords.password = [&form3](ParamAddress a) {
        return a == sysaddr::SystemPassword ? form3.texts().systemPassword
                                            : form3.texts().keyLockPassword;
    };
    passwords.sendPassword = [&form3](ParamAddress a, const std::string& digits) {
        form3.SendPassword(a, digits);
    };
    passwords.connected = [&form3] { return form3.vars.linkState == LinkConnected; };
    const QString passwordTitle = Translated(admintext::Context, admintext::PromptTitle);
    passwords.inform = [&form3, passwordTitle](const QString& text) {
        form3.boxes().Inform(passwordTitle, text);
    };
    passwords.informPlain = [&form3](const QString& text) {
        form3.boxes().Inform(QApplication::applicationDisplayName(), text);
    };
    form1.windowRefresh().showUnlockPanelIfDue = [&form1, &form3] {
        form1.passwords().ShowUnlockPanelIfDue(form3.connection.lockPromptState,
                                               form1.model().Mirror(sysaddr::AutoKeyLock));
    };
    // A field without a value kind says "error" in a plain box, as the design's entry does.
    form1.valueEntry().showMessage = [&form3](const QString& text) {
        form3.boxes().Inform(QApplication::applicationDisplayName(), text);
    };
    // Every change the operator makes goes out through the link's write path.
    form1.setParamWriter(&form3.writer());
    form3.receiver.onTextsChanged = [&form1, &form3] {
        if (QLabel* id = form1.DeviceIDLabel)
            id->setText(QString::fromStdString(form3.texts().deviceId));
    };
    QObject::connect(form1.LinkBtn, &QAbstractButton::clicked, &form3,
                     [&form1] { form1.onStartLink(); });
    QObject::connect(form1.UnLinkBtn, &QAbstractButton::clicked, &form3,
                     [&form3] { form3.LinkBtnClick(ConnectButton::UnLink); });
}

}  // namespace vantrel
