#include "app/command_line.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include "program_info.h"

namespace vantrel {

namespace {

struct Options {
    QCommandLineOption help;
    QCommandLineOption version;
    QCommandLineOption port;
    QCommandLineOption demo;
    QCommandLineOption site;
};

Options Describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral("Editor for the Vantrel DSP unit."));
    // "-reverse" is Qt's, not -r -e -v...: single-dash words are never split into letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    Options options{
        parser.addHelpOption(),
        parser.addVersionOption(),
        QCommandLineOption(QStringLiteral("port"),
                           QStringLiteral("Try this port first (repeatable): a serial port, or "
                                          "tcp://HOST:PORT for a serial device server."),
                           QStringLiteral("NAME")),
        QCommandLineOption(QStringLiteral("demo"), QStringLiteral("Connect to a simulated unit.")),
        QCommandLineOption(QStringLiteral("site"),
                           QStringLiteral("The site file that names the units (default: site.json "
                                          "in the configuration folder). With several units, "
                                          "Connect lists those that answer to choose from."),
                           QStringLiteral("FILE")),
    };
    parser.addOption(options.port);
    parser.addOption(options.demo);
    parser.addOption(options.site);
    return options;
}

}  // namespace

QStringList ArgumentsFrom(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

std::optional<QString> AnswerWithoutDisplay(const QStringList& arguments) {
    QCommandLineParser parser;
    const Options options = Describe(parser);
    parser.parse(arguments);  // its errors are ParseCommandLine's to report
    if (parser.isSet(options.help)) {
        // Without an application object Qt cannot name the program itself.
        const QString program = arguments.isEmpty() ? QString::fromUtf8(ProgramName)
                                                    : QFileInfo(arguments.first()).fileName();
        return parser.helpText().replace(QStringLiteral("<executable_name>"), program);
    }
    if (parser.isSet(options.version))
        return QStringLiteral("%1 %2\n").arg(QString::fromUtf8(ProgramName),
                                             QString::fromUtf8(ProgramVersion));
    return std::nullopt;
}

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    const Options options = Describe(parser);
    parser.process(arguments);
    CommandLine result;
    result.ports = parser.values(options.port);
    result.demo = parser.isSet(options.demo);
    result.site = parser.value(options.site);
    return result;
}

}  // namespace vantrel
