#include <QApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/after_first_frame.h"
#include "app/caption_check.h"
#include "app/command_line.h"
#include "app/exchange_menu.h"
#include "app/first_frame_probe.h"
#include "app/form_link_host.h"
#include "app/link_trace.h"
#include "app/main_window.h"
#include "app/program_metadata.h"
#include "app/qt_message_boxes.h"
#include "app/screenshot_options.h"
#include "app/status_dialog.h"
#include "app/translation_setup.h"
#include "app/unit_chooser.h"
#include "app/window_place.h"
#include "app/window_texts.h"
#include "link/link_actions.h"
#include "link/link_texts.h"
#include "link/system_addresses.h"
#include "link_qt/link_form.h"
#include "link_qt/qt_serial_port.h"
#include "link_qt/site_file.h"
#include "params/device_texts.h"
#include "params/parameter_model.h"
#include "presets_view/backup_key_settings.h"
#include "sim/pty_unit_server.h"
#include "widgets/translation.h"

Q_LOGGING_CATEGORY(linkLog, "vantrel.link", QtWarningMsg)

namespace vantrel {
namespace {

// --demo: the simulated unit on a pseudo-terminal of our own, searched first.
std::unique_ptr<PtyUnitServer> StartDemoUnit(QStringList& ports) {
    auto demoUnit = std::make_unique<PtyUnitServer>();
    if (demoUnit->Start())
        ports.prepend(QString::fromStdString(demoUnit->PortPath()));
    else
        qWarning("demo unit: %s", demoUnit->LastError().c_str());
    return demoUnit;
}

// The link's log goes to the window's pane and to the vantrel.link category.
void LogLinkTo(MainWindow& mainWindow, LinkForm& linkForm, FormLinkHost& host) {
    linkForm.setLog([&mainWindow](const std::string& line) {
        const QString text = QString::fromStdString(line);
        mainWindow.LogMemo->appendPlainText(text);
        qCDebug(linkLog).noquote() << text;
    });
    linkForm.onPortTried = [&host](const std::string& port, const std::string& cause) {
        if (!cause.empty()) qCWarning(linkLog, "port %s: %s", port.c_str(), cause.c_str());
        host.NotePortTried(port, cause);
    };
}

// Import, export, compare, undo: every edit goes through the undo history to the link.
void ConnectExchangeMenu(ExchangeMenu& exchange, MainWindow& mainWindow, LinkForm& linkForm, FormLinkHost& host,
                         const DeviceTexts& texts) {
    exchange.history().setTarget(&linkForm.writer());
    mainWindow.setParamWriter(&exchange.history().writer());
    exchange.modeNames = [&texts] {
        return std::vector<std::string>(texts.modeNames.begin(), texts.modeNames.end());
    };
    exchange.backupKey = [] { return BackupKeyFromSettings(QSettings()); };
    host.onDownloaded = [&exchange] { exchange.history().Clear(); };
    // An upload makes the file's words the unit's: nothing before it can be undone.
    BackupList& backups = mainWindow.backupList();
    backups.upload = [&exchange, upload = backups.upload] {
        exchange.history().Clear();
        if (upload) upload();
    };
}

}  // namespace
}  // namespace vantrel

int main(int argc, char** argv) {
    using namespace vantrel;
    SetProgramMetadata();
    // --help and --version before QApplication, which needs a display.
    if (const std::optional<QString> answer = AnswerWithoutDisplay(ArgumentsFrom(argc, argv))) {
        std::fputs(answer->toLocal8Bit().constData(), stdout);
        return 0;
    }
    QApplication app(argc, argv);
    // Answered while the window is built; the first showing's search takes the list.
    PrefetchSerialPorts();
    const CommandLine options = ParseCommandLine(QApplication::arguments());
    QStringList ports = options.ports;

    const std::unique_ptr<PtyUnitServer> demoUnit = options.demo ? StartDemoUnit(ports) : nullptr;

    const std::unique_ptr<LinkTrace> trace = LinkTrace::FromEnvironment();
    // People read the window in their language; the trace keeps the system's own texts,
    // which the tests compare, so a traced run is never translated.
    const std::unique_ptr<QTranslator> translator =
        trace ? nullptr : WindowTranslator(QLocale::system());
    if (translator) QCoreApplication::installTranslator(translator.get());
    QtMessageBoxes screenBoxes;
    MessageBoxes& boxes = trace ? static_cast<MessageBoxes&>(*trace) : screenBoxes;

    // The model lives once, for the whole run; the forms are created in the design's order.
    ParameterModel model;
    DeviceTexts texts;
    MainWindow mainWindow(model, MainWindow::ChannelPages::AfterFirstFrame);
    screenBoxes.setOwner(&mainWindow);
    FormLinkHost host(mainWindow, boxes);
    LinkForm linkForm(model, texts, host, boxes);
    StatusDialog statusDialog(&mainWindow);
    host.setStatusDialog(&statusDialog);

    LogLinkTo(mainWindow, linkForm, host);
    ConnectWindowToLink(mainWindow, linkForm, ports);
    host.unitCode = [&texts] { return texts.deviceId; };
    // The site file names the units it knows; a missing file is no site, a bad one is said.
    SiteRead site;
    const QString sitePath = options.site.isEmpty() ? DefaultSitePath() : options.site;
    if (!options.site.isEmpty() || QFileInfo::exists(sitePath)) {
        site = ReadSiteFile(sitePath);
        if (!site.site) qWarning("site file %s", site.error.c_str());
    }
    host.siteName = [&site](const QString& code) {
        return UnitNameFor(code, site.site ? &*site.site : nullptr, QSettings());
    };
    UnitChooser chooser(mainWindow, linkForm, host, statusDialog);
    if (site.site && site.site->units.size() > 1)
        ConnectChooserToWindow(mainWindow, chooser, ports, *site.site);

    ExchangeMenu exchange(mainWindow, boxes);
    ConnectExchangeMenu(exchange, mainWindow, linkForm, host, texts);

    if (trace) TraceEditor(*trace, {mainWindow, linkForm, host, exchange, model, texts});

    // The icon is for the task bar, not for the first frame; its pictures are decoded after it.
    AfterFirstFrame::Run(mainWindow, [] { QApplication::setWindowIcon(ProgramIcon()); });
    WatchFirstFrameIfAsked(mainWindow);
    // Screenshots and checks open the window at its design place.
    if (!trace && !qEnvironmentVariableIsSet("VANTREL_OPEN_TAB") && !CaptionCheckAsked()) {
        RestoreWindowPlace(mainWindow, QSettings());
        QObject::connect(&app, &QCoreApplication::aboutToQuit, &mainWindow, [&mainWindow] {
            QSettings settings;
            SaveWindowPlace(mainWindow, settings);
        });
    }
    mainWindow.show();
    // Said once the window stands, so the operator knows why no unit is offered by name.
    if (!site.site && !site.error.empty())
        QTimer::singleShot(0, &mainWindow, [&boxes, error = site.error] {
            boxes.Inform(QApplication::applicationDisplayName(),
                         Translated(windowtext::Context, windowtext::SiteUnusable),
                         QString::fromStdString(error));
        });
    // Backups written with the default key cannot be read where the real key is set, so a
    // mistyped key setting is said before any backup is written.
    if (const std::vector<std::string> problems = BackupKeySettingProblems(QSettings());
        !problems.empty()) {
        QString details;
        for (const std::string& problem : problems)
            details += QString::fromStdString(problem) + QLatin1Char('\n');
        QTimer::singleShot(0, &mainWindow, [&boxes, details = details.trimmed()] {
            boxes.Inform(QApplication::applicationDisplayName(),
                         Translated(windowtext::Context, windowtext::BackupKeyUnusable), details);
        });
    }
    ApplyScreenshotOptions(mainWindow);
    if (CaptionCheckAsked()) return RunCaptionCheck(mainWindow, {&statusDialog});
    if (qEnvironmentVariableIsSet("VANTREL_SHOW"))
        QTimer::singleShot(qEnvironmentVariableIntValue("VANTREL_SHOW_DELAY_MS"), &exchange,
                           [&exchange] { exchange.ShowForScreenshot(qEnvironmentVariable("VANTREL_SHOW")); });
    const int result = QApplication::exec();
    if (demoUnit) demoUnit->Stop();
    return result;
}
