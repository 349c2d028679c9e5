// The commands that look for units: ports, probe.

#include <QJsonArray>
#include <QJsonObject>
#include <QSerialPortInfo>
#include <iostream>

#include "cli/cli_run.h"
#include "cli/stop_signals.h"
#include "link_qt/qt_serial_port.h"
#include "link_qt/unit_probe.h"

namespace vantrel {

// Takes the system's own list and opens no port, so it tells nothing about whether a unit is
// attached.
int CliRun::Ports() {
    QJsonArray list;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        // Stays empty unless both identifiers are known. Each is padded to four lower-case
        // hexadecimal digits, so 0x1A2 reads "01a2".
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
            // With quiet the line is the bare port location. Otherwise an empty field becomes "-",
            // which keeps four columns on each line.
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
    // Ports named by the user are probed as given; the system's list is used only without them.
    if (ports.empty())
        for (const QString& name : ListSerialPorts({})) ports.push_back(name.toStdString());
    DiagnosticLog log;
    if (o_.verbose) log = [](const std::string& line) { std::cerr << line << std::endl; };
    // Every port at once; the answers are taken in the order of the ports, as the editor's
    // search would find them, and without --all the first unit ends it.
    QJsonArray found;
    int status = exitcode::Ok;
    std::string why;
    for (const ProbeAnswer& answer : ProbeSideBySide(ports, log, StopSignals::Requested)) {
        // The causes are collected, not printed, because they matter only if the whole search ends
        // without a unit.
        if (answer.kind == ProbeAnswer::Kind::NoUnit) {
            if (!answer.cause.empty()) why += "\n  " + answer.port + ": " + answer.cause;
            continue;
        }
        // Leaves the loop but not the method, so the units found before the stop are still printed
        // as JSON.
        if (answer.kind == ProbeAnswer::Kind::Stopped) break;
        if (answer.kind == ProbeAnswer::Kind::NoIdentification) {
            status = WorstStatus(status, Fail(exitcode::LinkFailed,
                                              answer.port + ": the unit stopped answering"));
        } else {
            found.append(QJsonObject{{"port", QString::fromStdString(answer.port)},
                                     {"managementCode", QString::fromStdString(answer.managementCode)}});
            if (!o_.json) std::cout << answer.port << "\t" << answer.managementCode << std::endl;
        }
        // A silent port never gets here. A unit that answered ends the search without --all, even
        // if its identification failed.
        if (!o_.all) break;
    }
    if (o_.json) PrintJson(found);
    // An earlier link failure keeps its own status, and a stopped search is not reported as "no
    // unit", since ports may have been left unasked.
    if (found.isEmpty() && status == exitcode::Ok && !StopSignals::Requested())
        return Fail(exitcode::NoUnit,
                    "no unit found on " + (o_.ports.empty() ? std::string("any serial port")
                                                            : std::string("the given ports")) +
                        why);
    return status;
}

}  // namespace vantrel
