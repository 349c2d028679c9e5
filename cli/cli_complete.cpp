// The words the shell's completion offers, asked of the program so the lists never drift
// from its own: commands, options, setting names, channels, formats, the site file's units
// and serial ports.

#include <iostream>

#include "cli/cli_run.h"
#include "exchange/eq_exchange.h"
#include "link_qt/qt_serial_port.h"
#include "params/block_table.h"
#include "params/parameter_names.h"

namespace vantrel {

int CliRun::Complete() {
    const std::string what = o_.args.empty() ? std::string("commands") : o_.args[0];
    std::vector<std::string> words;
    if (what == "commands") {
        words = CliCommandNames();
    } else if (what == "options" && o_.args.size() == 2) {
        words = CliCommonOptions();
        for (const std::string& option : CliCommandOptions(o_.args[1])) words.push_back(option);
    } else if (what == "settings") {
        for (const ParameterName& p : ParameterNames()) words.push_back(p.name);
    } else if (what == "channels") {
        for (int block = 0; block < AudioBlockCount; ++block)
            if (EqChannelByName(EqChannelName(block)) == block)
                words.push_back(EqChannelName(block));
    } else if (what == "formats") {
        words = {"rew", "apo"};
    } else if (what == "units") {
        if (const int s = LoadSite(); s != exitcode::Ok) return s;
        for (const SiteUnit& unit : site_->units) words.push_back(unit.name);
    } else if (what == "ports") {
        for (const QString& name : ListSerialPorts({})) words.push_back(name.toStdString());
    } else {
        return Fail(exitcode::Usage,
                    "__complete takes commands, options COMMAND, settings, channels, formats, "
                    "units or ports");
    }
    for (const std::string& word : words) std::cout << word << "\n";
    std::cout << std::flush;
    return exitcode::Ok;
}

}  // namespace vantrel
