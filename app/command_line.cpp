#include "app/command_line.h"

#include <QCommandLineParser>

namespace vantrel {

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Editor for the Vantrel DSP unit."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Try this serial port first (repeatable)."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption demo(QStringLiteral("demo"),
                                  QStringLiteral("Connect to a simulated unit."));
    parser.addOption(port);
    parser.addOption(demo);
    parser.process(arguments);
    CommandLine result;
    result.ports = parser.values(port);
    result.demo = parser.isSet(demo);
    return result;
}

}  // namespace vantrel
