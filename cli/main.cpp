// vantrel-cli: the editor's link without its window, for scripts that set up many units.
#include <QCoreApplication>
#include <iostream>

#include "cli/cli_commands.h"
#include "cli/cli_options.h"
#include "program_info.h"

int main(int argc, char** argv) {
    using namespace vantrel;
    QCoreApplication app(argc, argv);
    // The editor's names, so both read the same settings (the backup file key).
    QCoreApplication::setOrganizationName(QString::fromUtf8(OrganizationName));
    QCoreApplication::setOrganizationDomain(QString::fromUtf8(OrganizationDomain));
    QCoreApplication::setApplicationName(QString::fromUtf8(ProgramName));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(ProgramVersion));

    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    const CliOptions options = ParseCliOptions(args);
    if (options.help && options.error.empty()) {
        std::cout << (options.helpCommand.empty() ? std::string(CliUsage)
                                                  : CliCommandUsage(options.helpCommand));
        return exitcode::Ok;
    }
    if (options.version) {
        std::cout << "vantrel-cli " << ProgramVersion << "\n";
        return exitcode::Ok;
    }
    if (!options.error.empty()) {
        const std::string help = options.command.empty() ? std::string("vantrel-cli --help")
                                                         : "vantrel-cli help " + options.command;
        // --json is looked for on its own: the error may have stopped the reading before it.
        if (JsonWanted(args))
            std::cerr << JsonErrorLine(exitcode::Usage, options.error + " (see '" + help + "')");
        else
            std::cerr << "vantrel-cli: " << options.error << "\n"
                      << "Try '" << help << "'.\n";
        return exitcode::Usage;
    }
    return RunCli(options);
}
