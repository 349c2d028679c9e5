#include <QApplication>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTimer>
#include <memory>

#include "app/command_line.h"
#include "app/exchange_menu.h"
#include "app/form_link_host.h"
#include "app/link_trace.h"
#include "app/message_boxes.h"
#include "app/screenshot_options.h"
#include "app/tform1.h"
#include "app/tform2.h"
#include "app/tform3.h"
#include "params/device_texts.h"
#include "params/parameter_model.h"
#include "sim/pty_unit_server.h"

Q_LOGGING_CATEGORY(linkLog, "vantrel.link", QtWarningMsg)

int main(int argc, char** argv) {
    using namespace vantrel;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel En"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vantrel En"));
    QApplication::setApplicationVersion(QStringLiteral("1.1.7"));
    const CommandLine options = ParseCommandLine(QApplication::arguments());
    QStringList ports = options.ports;

    // --demo: the simulated unit on a pseudo-terminal of our own, searched first.
    std::unique_ptr<PtyUnitServer> demoUnit;
    if (options.demo) {
        demoUnit = std::make_unique<PtyUnitServer>();
        if (demoUnit->Start())
            ports.prepend(QString::fromStdString(demoUnit->PortPath()));
        else
            qWarning("demo unit: %s", demoUnit->LastError().c_str());
    }

    const std::unique_ptr<LinkTrace> trace = LinkTrace::FromEnvironment();
    QtMessageBoxes screenBoxes;
    MessageBoxes& boxes = trace ? static_cast<MessageBoxes&>(*trace) : screenBoxes;

    // The model lives once, for the whole run; the forms are created in the design's order.
    ParameterModel model;
    DeviceTexts texts;
    TForm1 form1(model);
    screenBoxes.setOwner(&form1);
    FormLinkHost host(form1, boxes);
    TForm3 form3(model, texts, host, boxes);
    TForm2 form2(&form1);
    host.setStatusDialog(&form2);

    form3.setLog([&form1](const std::string& line) {
        const QString text = QString::fromStdString(line);
        form1.Memo2->appendPlainText(text);
        qCDebug(linkLog).noquote() << text;
    });
    ConnectWindowToLink(form1, form3, ports);

    // Import, export, compare, undo: every edit goes through the undo history to the link.
    ExchangeMenu exchange(form1, boxes);
    exchange.history().setTarget(&form3.writer());
    form1.setParamWriter(&exchange.history().writer());
    exchange.modeNames = [&texts] {
        return std::vector<std::string>(texts.modeNames.begin(), texts.modeNames.end());
    };
    exchange.backupKey = [] { return BackupKeyFromSettings(QSettings()); };
    host.onDownloaded = [&exchange] { exchange.history().Clear(); };
    // An upload makes the file's words the unit's: nothing before it can be undone.
    BackupList& backups = form1.backupList();
    backups.upload = [&exchange, upload = backups.upload] {
        exchange.history().Clear();
        if (upload) upload();
    };

    if (trace) {
        host.onStatusText = [&](const std::string& text) {
            trace->Line(QStringLiteral("status ") + QString::fromStdString(text));
            if (form3.vars.linkState != LinkConnected) return;
            // A completed download: what the editor now holds of the unit.
            for (int b = 0; b < AudioBlockCount; ++b) {
                QStringList words;
                for (int i = 0; i < UploadWordCount(b); ++i)
                    words << QString::number(model.Image(b, i));
                trace->Line(QStringLiteral("image %1 [%2]").arg(b).arg(words.join(", ")));
            }
            QStringList names;
            for (const std::string& name : texts.modeNames) names << QString::fromStdString(name);
            trace->Line(QStringLiteral("names ") + names.join(QStringLiteral("|")));
        };
        exchange.trace = [&](const QString& line) { trace->Line(line); };
        trace->onCommand = [&](const QString& command) {
            if (exchange.RunCommand(command)) return;
            // "settle": a line once every write has been acknowledged by the unit.
            if (command == QLatin1String("settle")) {
                auto* poll = new QTimer(&form1);
                QObject::connect(poll, &QTimer::timeout, [&, poll] {
                    if (form3.writes.queuedWrites() || form3.writes.queuedBands() || !form3.vars.ackFlag)
                        return;
                    trace->Line(QStringLiteral("settled"));
                    poll->deleteLater();
                });
                poll->start(50);
            }
            if (command == QLatin1String("connect")) form3.LinkBtnClick(ConnectButton::Link);
            if (command == QLatin1String("disconnect")) form3.LinkBtnClick(ConnectButton::UnLink);
            if (command == QLatin1String("close")) form1.close();
        };
        trace->ListenOnStandardInput();
    }

    form1.show();
    ApplyScreenshotOptions(form1);
    if (qEnvironmentVariableIsSet("VANTREL_SHOW"))
        QTimer::singleShot(qEnvironmentVariableIntValue("VANTREL_SHOW_DELAY_MS"), &exchange,
                           [&exchange] { exchange.ShowForScreenshot(qEnvironmentVariable("VANTREL_SHOW")); });
    const int result = QApplication::exec();
    if (demoUnit) demoUnit->Stop();
    return result;
}
