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
    if (options.help) {
        std::cout << CliUsage;
        return exitcode::Ok;
    }
    if (options.version) {
        std::cout << "vantrel-cli " << ProgramVersion << "\n";
        return exitcode::Ok;
    }
    if (!options.error.empty()) {
        std::cerr << "vantrel-cli: " << options.error << "\n"
                  << "Try 'vantrel-cli --help'.\n";
        return exitcode::Usage;
    }
    return RunCli(options);
}
