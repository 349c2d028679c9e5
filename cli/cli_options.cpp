#include "cli/cli_options.h"

#include "exchange/eq_exchange.h"

#include <algorithm>
#include <set>

namespace vantrel {

const char* const CliUsage =
    "usage: vantrel-cli [options] COMMAND [ARGS...]\n"
    "Sets up Vantrel units on serial ports without a window, at the link's own pace.\n"
    "\n"
    "Commands:\n"
    "  ports                          list the serial ports (description, maker, VID:PID)\n"
    "  probe [--all]                  the hello and the identification on every port at\n"
    "                                 once: the first unit in port order; --all every unit\n"
    "  dump                           download everything and print it as readable settings\n"
    "  backup FILE.Nddt               download, then write a backup file\n"
    "  restore FILE.Nddt [--yes]      check the file, then upload it (asks first)\n"
    "  get NAME...                    print settings (a name or an address such as 0520)\n"
    "  set NAME=VALUE...              write settings: 84%, -3,5 dB, 1kHz, Q=1.4 or #120;\n"
    "                                 one number and at most the setting's own unit\n"
    "  mode list                      the unit's fifteen stored modes\n"
    "  mode call N                    call up stored mode N (1..15)\n"
    "  mode save N NAME               save the present setting as mode N\n"
    "  eq import --channel C FILE     load a REW, AutoEq or Equalizer APO filter file\n"
    "  eq export --channel C [--format rew|apo] [FILE]\n"
    "  site scan                      probe every port and write the site file: each unit's\n"
    "                                 name, port and management code (names already in the\n"
    "                                 file are kept; a new unit is named after its code)\n"
    "  diff A B                       compare two backups; 'unit' stands for the live unit\n"
    "\n"
    "Options:\n"
    "  --port NAME       a serial port, or tcp://HOST:PORT for a unit behind a serial\n"
    "                    device server; repeat it to run the command on every unit at once,\n"
    "                    each at its own pace, its output kept together in port order\n"
    "                    (without it the search tries every serial port, as the editor does)\n"
    "  --site FILE       the site file (default: site.json in the config folder)\n"
    "  --unit NAME       a unit of the site file (repeatable), instead of --port; a unit\n"
    "                    whose management code is not its entry's is refused (exit 5), one\n"
    "                    moved to another port is found there by its code\n"
    "  --all-units       every unit of the site file; backup then takes a folder and writes\n"
    "                    one NAME.Nddt per unit\n"
    "  --jobs N          with several ports, at most N units at once (default: all)\n"
    "  --json            machine-readable output; with several ports one array of\n"
    "                    {port, managementCode, exit, result} in port order\n"
    "  --quiet           print less\n"
    "  --yes             do not ask before a restore\n"
    "  --all             probe: every unit, not only the first\n"
    "  --channel C       eq: Music, MIC, Effect, Main, Center, SUB or SUR\n"
    "  --format F        eq export: rew (default) or apo\n"
    "  --first           eq import: a file with more filters than the channel has bands\n"
    "                    gives its first ones; the report adds the whole file's difference\n"
    "  --apo-channel L   eq import: only the filters of that Channel: of an Equalizer APO\n"
    "                    file with several channels\n"
    "  --password-stdin  read passwords from standard input, one per line\n"
    "  --verbose         the link's diagnostic lines on standard error\n"
    "  --help            this text\n"
    "  --version         the program's version\n"
    "\n"
    "Passwords never go on the command line: they come from the environment\n"
    "(VANTREL_SYSTEM_PASSWORD, VANTREL_KEY_LOCK_PASSWORD) or from standard input.\n"
    "Progress goes to standard error while it is a terminal.\n"
    "\n"
    "Exit status:\n"
    "  0  ok\n"
    "  1  usage: unknown command or option, missing or bad argument, not confirmed\n"
    "  2  no unit found\n"
    "  3  the link failed or timed out\n"
    "  4  a bad or refused file\n"
    "  5  refused: wrong password, user level or key lock\n"
    "  130  stopped by Ctrl-C or SIGTERM: the frame in flight is finished, the unit told\n"
    "     goodbye, and what reached the unit is said\n"
    "With several ports the status is the highest of the units' (130 above all).\n";

namespace {

const std::set<std::string> Commands{"ports", "probe", "dump", "backup", "restore", "get",
                                     "set",   "mode",  "eq",   "diff",   "site",   "help"};

}  // namespace

CliOptions ParseCliOptions(const std::vector<std::string>& args) {
    CliOptions o;
    bool optionsEnded = false;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size() && o.error.empty(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-' || (arg[1] >= '0' && arg[1] <= '9')) {
            // Negative numbers ("-3.5dB" in set) are words, not options.
            words.push_back(arg);
            continue;
        }
        std::string name = arg;
        std::string value;
        bool hasInlineValue = false;
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            hasInlineValue = true;
        }
        auto takeValue = [&](const char* what) {
            if (hasInlineValue) return true;
            if (i + 1 >= args.size()) {
                o.error = name + " needs " + what;
                return false;
            }
            value = args[++i];
            return true;
        };
        if (name == "--") {
            optionsEnded = true;
        } else if (name == "--help" || name == "-h") {
            o.help = true;
        } else if (name == "--version") {
            o.version = true;
        } else if (name == "--json") {
            o.json = true;
        } else if (name == "--quiet" || name == "-q") {
            o.quiet = true;
        } else if (name == "--yes" || name == "-y") {
            o.yes = true;
        } else if (name == "--all") {
            o.all = true;
        } else if (name == "--verbose" || name == "-v") {
            o.verbose = true;
        } else if (name == "--password-stdin") {
            o.passwordStdin = true;
        } else if (name == "--port") {
            if (!takeValue("a port name")) break;
            if (value.empty()) {
                o.error = "--port needs a port name";
                break;
            }
            o.ports.push_back(value);
        } else if (name == "--site") {
            if (!takeValue("a site file")) break;
            if (value.empty()) o.error = "--site needs a site file";
            o.siteFile = value;
        } else if (name == "--unit") {
            if (!takeValue("a unit's name from the site file")) break;
            if (value.empty()) o.error = "--unit needs a unit's name";
            o.units.push_back(value);
        } else if (name == "--all-units") {
            o.allUnits = true;
        } else if (name == "--jobs" || name == "-j") {
            if (!takeValue("a number of units")) break;
            if (value.empty() || value.size() > 4 ||
                value.find_first_not_of("0123456789") != std::string::npos || std::stoi(value) < 1) {
                o.error = "--jobs needs a number of units from 1 on";
                break;
            }
            o.jobs = std::stoi(value);
        } else if (name == "--channel") {
            if (!takeValue("a channel")) break;
            o.channel = EqChannelByName(value);
            if (o.channel < 0) o.error = "unknown channel " + value;
        } else if (name == "--first") {
            o.firstBands = true;
        } else if (name == "--apo-channel") {
            if (!takeValue("a channel name such as L")) break;
            if (value.empty()) o.error = "--apo-channel needs a channel name such as L";
            o.apoChannel = value;
        } else if (name == "--format") {
            if (!takeValue("rew or apo")) break;
            if (value != "rew" && value != "apo") o.error = "unknown format " + value;
            o.format = value;
        } else if (name.rfind("--password", 0) == 0) {
            // Never on the command line: it would stay in the shell's history and in ps.
            o.error =
                "passwords are not taken from the command line; use --password-stdin or "
                "VANTREL_SYSTEM_PASSWORD / VANTREL_KEY_LOCK_PASSWORD";
        } else {
            o.error = "unknown option " + name;
        }
    }
    if (!o.error.empty() || o.help || o.version) return o;
    if (words.empty()) {
        o.error = "no command given";
        return o;
    }
    o.command = words.front();
    o.args.assign(words.begin() + 1, words.end());
    if (!Commands.count(o.command)) {
        o.error = "unknown command " + o.command;
        return o;
    }
    if (o.command == "help") o.help = true;
    if ((o.allUnits || !o.units.empty()) && !o.ports.empty())
        o.error = "give units by --port or by --unit/--all-units, not both";
    if (o.allUnits && !o.units.empty()) o.error = "--all-units names every unit: no --unit with it";
    return o;
}

}  // namespace vantrel
