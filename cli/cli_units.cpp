// The commands that look for units: ports, probe.

#include <QJsonArray>
#include <QJsonObject>
#include <QSerialPortInfo>
#include <iostream>

#include "cli/cli_run.h"
#include "link_qt/qt_serial_port.h"

namespace vantrel {

int CliRun::Ports() {
    QJsonArray list;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        QString vidPid;
        if (info.hasVendorIdentifier() && info.hasProductIdentifier())
            vidPid = QStringLiteral("%1:%2")
                         .arg(info.vendorIdentifier(), 4, 16, QLatin1Char('0'))
                         .arg(info.productIdentifier(), 4, 16, QLatin1Char('0'));
        QJsonObject port{{"port", info.systemLocation()},
                         {"description", info.description()},
                         {"manufacturer", info.manufacturer()},
                         {"vidPid", vidPid}};
        list.append(port);
        if (!o_.json) {
            std::string line = info.systemLocation().toStdString();
            if (!o_.quiet) {
                for (const QString& field : {info.description(), info.manufacturer(), vidPid})
                    line += "\t" + (field.isEmpty() ? std::string("-") : field.toStdString());
            }
            std::cout << line << "\n";
        }
    }
    if (o_.json) PrintJson(list);
    return exitcode::Ok;
}

int CliRun::Probe() {
    std::vector<std::string> ports = o_.ports;
    if (ports.empty())
        for (const QString& name : ListSerialPorts({})) ports.push_back(name.toStdString());
    QJsonArray found;
    int status = exitcode::Ok;
    // As the editor searches; --all starts the search again after each unit it found.
    while (!ports.empty()) {
        UnitLink link(progress_, o_.verbose);
        const LinkOutcome outcome = link.Connect(ports);
        const int at = link.PortIndex();
        if (outcome == LinkOutcome::Connected) {
            const QJsonObject unit{{"port", QString::fromStdString(link.Port())},
                                   {"managementCode", QString::fromStdString(link.texts.deviceId)}};
            found.append(unit);
            if (!o_.json) std::cout << link.Port() << "\t" << link.texts.deviceId << std::endl;
        } else if (outcome == LinkOutcome::Failed) {
            Fail(exitcode::LinkFailed,
                 (at >= 0 ? ports[at] : std::string("a port")) + ": the unit stopped answering");
            if (status == exitcode::Ok) status = exitcode::LinkFailed;
        }
        link.Disconnect();
        if (outcome == LinkOutcome::NoUnit || outcome == LinkOutcome::Stopped || !o_.all || at < 0)
            break;
        ports.erase(ports.begin(), ports.begin() + at + 1);
    }
    if (o_.json) PrintJson(found);
    if (found.isEmpty() && status == exitcode::Ok)
        return Fail(exitcode::NoUnit,
                    "no unit found on " + (o_.ports.empty() ? std::string("any serial port")
                                                            : std::string("the given ports")));
    return status;
}

}  // namespace vantrel
