#include <QApplication>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <memory>

#include "app/command_line.h"
#include "app/first_frame_probe.h"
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
        trace->onCommand = [&](const QString& command) {
            if (command == QLatin1String("connect")) form3.LinkBtnClick(ConnectButton::Link);
            if (command == QLatin1String("disconnect")) form3.LinkBtnClick(ConnectButton::UnLink);
            if (command == QLatin1String("close")) form1.close();
        };
        trace->ListenOnStandardInput();
    }

    FirstFrameProbe::WatchIfAsked(form1);
    form1.show();
    ApplyScreenshotOptions(form1);
    const int result = QApplication::exec();
    if (demoUnit) demoUnit->Stop();
    return result;
}
