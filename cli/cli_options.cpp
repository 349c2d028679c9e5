/*
 * Turns the argument list into a CliOptions, and holds the usage texts and the table of commands
 * with the options each one takes. ParseCliOptions walks the arguments once: an option is recorded
 * in given and applied at once, anything else is kept as a word. ReadCommand runs after the walk,
 * since options may stand before or after the command and can be checked against it only once it
 * is known. Errors are neither thrown nor printed but left as text in the error field, which the
 * caller must look at before using the rest. The same table serves help, the option check and the
 * shell's completion.
 */
#include "cli/cli_options.h"

#include "exchange/eq_exchange.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <filesystem>

namespace vantrel {

// Written by hand: nothing derives it from CommandTable or ApplyOption, so a command or option
// changed there has to be changed here too.
const char* const CliUsage =
    "usage: vantrel-cli [options] COMMAND [ARGS...]\n"
    "Sets up Vantrel units on serial ports without a window, at the link's own pace.\n"
    "\n"
    "Commands:\n"
    "  ports                          list the serial ports (description, maker, VID:PID)\n"
    "  probe [--all]                  the hello and the identification on every port at\n"
    "                                 once: the first unit in port order; --all every unit\n"
    "  status                         which units answer, their mode and operator level,\n"
    "                                 read word by word without a full download\n"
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
    "  diff A B [--exit-code]         compare two backups; 'unit' stands for the live unit\n"
    "  help [COMMAND]                 this text, or one command's own (as COMMAND --help)\n"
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
    "                    errors too, one JSON object a line on standard error\n"
    "  --quiet           print less\n"
    "  --yes             restore: do not ask first; mode save: take an empty name\n"
    "  --all             probe: every unit, not only the first\n"
    "  --dry-run         restore, set, eq import: download the unit, say what would be\n"
    "                    written and what it changes, and write nothing\n"
    "  --exit-code       diff: exit 1 when the two differ\n"
    "  --channel C       eq: Music, MIC, Effect, Main, Center, SUB or SUR\n"
    "  --format F        eq export: rew (default) or apo\n"
    "  --first           eq import: a file with more filters than the channel has bands\n"
    "                    gives its first ones; the report adds the whole file's difference\n"
    "  --apo-channel L   eq import: only the filters of that Channel: of an Equalizer APO\n"
    "                    file with several channels\n"
    "  --password-stdin  read passwords from standard input, one per line\n"
    "  --verbose         the link's diagnostic lines on standard error\n"
    "  --help            this text; after a command, that command's own\n"
    "  --version         the program's version\n"
    "An option that the command does not take is a usage error.\n"
    "\n"
    "Passwords never go on the command line: they come from the environment\n"
    "(VANTREL_SYSTEM_PASSWORD, VANTREL_KEY_LOCK_PASSWORD) or from standard input.\n"
    "Progress goes to standard error while it is a terminal; with several units one line\n"
    "for them all (\"3 of 8 units done\" and the units still working).\n"
    "\n"
    "Exit status:\n"
    "    0  ok\n"
    "    1  usage: unknown command or option, missing or bad argument, not confirmed;\n"
    "       diff --exit-code: the two differ\n"
    "    2  no unit found\n"
    "    3  the link failed or timed out\n"
    "    4  a bad or refused file, or a destination that cannot be written\n"
    "    5  refused: wrong password, user level or key lock\n"
    "  130  stopped by Ctrl-C or SIGTERM: the frame in flight is finished, the unit told\n"
    "       goodbye, and what reached the unit is said\n"
    "With several ports the status is the highest of the units' (130 above all).\n";

namespace {

// One row of the command table. Help prints its usage, the option check reads its options, and
// completion offers both its name and its options.
struct CommandEntry {
    const char* name;
    const char* usage;  // the command's own usage: its line, what it does, its options
    // Long names only, since GivenOption turns the short forms into long ones before they are
    // compared. The options in CommonOptions are accepted for every command and are not repeated
    // here.
    std::vector<std::string> options;
};

// Every command takes these.
const std::vector<std::string> CommonOptions{"--json", "--quiet", "--verbose", "--help"};

// Built on the first call and kept until the program ends, so the pointers FindCommand returns
// stay valid. An option that ApplyOption knows is still refused for a command whose row lacks it:
// "status --jobs 2" is an error because the row for status has no --jobs. The order of the rows is
// the order in which completion lists the commands.
const std::vector<CommandEntry>& CommandTable() {
    static const std::vector<CommandEntry> table{
        {"ports",
         "usage: vantrel-cli ports [--json]\n"
         "Lists the serial ports: name, description, maker and VID:PID, one a line.\n",
         {}},
        {"probe",
         "usage: vantrel-cli [--port NAME...] probe [--all] [--json]\n"
         "Searches the ports as the editor does and prints the port and management code of\n"
         "the first unit that answers; --all goes on past it to every unit.\n",
         {"--port", "--all"}},
        {"status",
         "usage: vantrel-cli [--port NAME... | --unit NAME... | --all-units] status [--json]\n"
         "Which units answer, with their management code, the mode they run and their\n"
         "operator level. Only those words are asked, one by one; a unit that does not\n"
         "answer them is downloaded in full. Without --port every serial port is tried and\n"
         "only those with a unit are listed. Exit 2 when a port has no unit; a unit of the\n"
         "site file whose management code is not its entry's is refused (exit 5).\n",
         {"--port", "--site", "--unit", "--all-units"}},
        {"dump",
         "usage: vantrel-cli [--port NAME...] dump [--json]\n"
         "Downloads everything and prints it as readable settings, NAME = VALUE.\n",
         {"--port", "--jobs", "--site", "--unit", "--all-units"}},
        {"backup",
         "usage: vantrel-cli --port NAME backup FILE.Nddt [--json]\n"
         "Downloads the unit, then writes a backup file (.Nddt is added when missing).\n"
         "A destination that cannot be written (no such folder, no permission, a folder\n"
         "given) is refused before the download, with exit 4.\n",
         {"--port", "--jobs", "--site", "--unit", "--all-units"}},
        {"restore",
         "usage: vantrel-cli [--port NAME...] restore FILE.Nddt [--yes] [--dry-run]\n"
         "Checks the whole file, then uploads it to each unit (asks first unless --yes).\n"
         "  --dry-run   download each unit and list the settings the file would change;\n"
         "              nothing is written and nothing is asked\n",
         {"--port", "--jobs", "--site", "--unit", "--all-units", "--yes", "--dry-run",
          "--password-stdin"}},
        {"get",
         "usage: vantrel-cli [--port NAME...] get NAME...\n"
         "Prints settings, by readable name (as dump prints it) or address (0520).\n",
         {"--port", "--jobs", "--site", "--unit", "--all-units"}},
        {"set",
         "usage: vantrel-cli [--port NAME...] set NAME=VALUE... [--dry-run]\n"
         "Writes settings: 84%, -3,5 dB, 1kHz, Q=1.4, a choice by its text, or #120 for a\n"
         "raw step. A value outside the setting's range is refused with the range.\n"
         "  --dry-run   download the unit and print each value it would get, with the one it\n"
         "              holds now and what the volume rule would move; nothing is written\n",
         {"--port", "--jobs", "--site", "--unit", "--all-units", "--dry-run", "--password-stdin"}},
        {"mode",
         "usage: vantrel-cli [--port NAME...] mode list | call N | save N NAME\n"
         "The unit's fifteen stored modes: list them, call up mode N (1..15), or save the\n"
         "present setting as mode N under NAME (at the User level this needs the system\n"
         "password). An empty NAME is refused unless --yes is given.\n",
         {"--port", "--jobs", "--site", "--unit", "--all-units", "--password-stdin", "--yes"}},
        {"eq",
         "usage: vantrel-cli [--port NAME...] eq import --channel C [--first]\n"
         "                   [--apo-channel L] [--dry-run] FILE\n"
         "       vantrel-cli --port NAME eq export --channel C [--format rew|apo] [FILE]\n"
         "A channel's equaliser from or to a REW, AutoEq or Equalizer APO filter file.\n"
         "  --channel C      Music, MIC, Effect, Main, Center, SUB or SUR\n"
         "  --first          import the first filters of a file with more than the bands\n"
         "  --apo-channel L  import only that Channel: of an Equalizer APO file\n"
         "  --dry-run        plan the import on the unit's words and print the report and the\n"
         "                   words it would write; nothing is written\n"
         "  --format F       export as rew (default) or apo; without FILE, to standard output\n",
         {"--port", "--jobs", "--site", "--unit", "--all-units", "--channel", "--format", "--first",
          "--apo-channel", "--dry-run", "--password-stdin"}},
        {"site",
         "usage: vantrel-cli [--site FILE] [--port NAME...] site scan [--json]\n"
         "Probes every serial port, the site file's ports and any --port, and writes the\n"
         "site file: each unit's name, port and management code. A code the file knows\n"
         "keeps its name, a new unit is named after its code, a unit that did not answer\n"
         "keeps its entry.\n",
         {"--port", "--site"}},
        {"diff",
         "usage: vantrel-cli [--port NAME | --unit NAME] diff A B [--exit-code]\n"
         "Compares two backups; 'unit' stands for the live unit (downloaded). A unit of the\n"
         "site file whose management code is not its entry's is refused (exit 5).\n"
         "  --exit-code  exit 1 when the two differ, 0 when they are equal\n",
         {"--port", "--site", "--unit", "--exit-code"}},
        {"help",
         "usage: vantrel-cli help [COMMAND]\n"
         "The program's usage, or one command's own.\n",
         {}},
    };
    // Returned by reference; a copy would leave FindCommand with a pointer into a vector that is
    // already gone.
    return table;
}

// Matches the whole name exactly, with no abbreviations. Null for an unknown name, and for the
// completion command too, because it has no row.
const CommandEntry* FindCommand(const std::string& name) {
    for (const CommandEntry& c : CommandTable())
        if (name == c.name) return &c;
    return nullptr;
}

// For the shell's completion: not listed, takes no options.
constexpr const char* CompleteCommand = "__complete";

}  // namespace

// Works on the raw arguments and not on the parse, which stops at its first error. With "--bogus
// --json" the parser never gets to --json, yet this returns true, so that error can still be
// printed as JSON.
bool JsonWanted(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        // After "--" everything is a word, so a later --json is an argument and not the option;
        // the parser draws the same line.
        if (arg == "--") return false;
        if (arg == "--json") return true;
    }
    return false;
}

// Compact output has no line breaks of its own, and one inside the message is escaped, so each
// error stays one line that a reader can split on.
std::string JsonErrorLine(int status, const std::string& message) {
    const QJsonObject error{{"exit", status}, {"message", QString::fromStdString(message)}};
    return QJsonDocument(error).toJson(QJsonDocument::Compact).toStdString() + "\n";
}

// Taken from the table, so help is offered and the completion command is not.
std::vector<std::string> CliCommandNames() {
    std::vector<std::string> names;
    for (const CommandEntry& c : CommandTable()) names.emplace_back(c.name);
    return names;
}

// An unknown command gives an empty list and no error. The common options are not included; the
// completion puts them in front itself.
std::vector<std::string> CliCommandOptions(const std::string& command) {
    const CommandEntry* c = FindCommand(command);
    return c ? c->options : std::vector<std::string>{};
}

// Returns a copy, so the caller can append a command's own options without changing the shared
// list.
std::vector<std::string> CliCommonOptions() {
    return CommonOptions;
}

// An empty string stands for an unknown command; every row in the table has a usage text.
std::string CliCommandUsage(const std::string& command) {
    const CommandEntry* c = FindCommand(command);
    return c ? c->usage : std::string();
}

namespace {

// One option as given: its long name and, for an option that takes one, its value (after
// "=" or in the next argument).
class GivenOption {
  public:
    // Splits off an inline value and replaces a short form by its long name, so the rest of the
    // parser compares long names only. The index is taken by reference, because take may have to
    // move the caller's loop on.
    GivenOption(const std::vector<std::string>& args, std::size_t& i, CliOptions& o)
        : name(args[i]), args_(args), i_(i), o_(o) {
        const std::string& arg = args[i];
        // Only arguments that begin with two dashes are split, and at the first "=": "--site=a=b"
        // gives the name --site and the value a=b. "-j=4" is not split, matches no short form and
        // ends as an unknown option.
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            // Needed besides the value itself: "--port=" has an inline value that is empty, and
            // must not take the next argument in its place.
            hasInlineValue_ = true;
        }
        // Done after the split and before the name is recorded in given, so the lists in the
        // command table need no short forms.
        if (name == "-h") name = "--help";
        if (name == "-q") name = "--quiet";
        if (name == "-y") name = "--yes";
        if (name == "-v") name = "--verbose";
        if (name == "-j") name = "--jobs";
    }

    // Reads the value; false (with the error set) when there is none.
    bool take(const char* what) {
        // True means that a value was given, not that it is usable: it may be empty, which
        // ApplyOption tests for itself.
        if (hasInlineValue_) return true;
        // The option was the last argument, so there is nothing left to take.
        if (i_ + 1 >= args_.size()) {
            o_.error = name + " needs " + what;
            return false;
        }
        // Takes the next argument whatever it looks like, even with a leading dash. Moving the
        // shared index on keeps the loop in ParseCliOptions from reading the value again as a word
        // or an option.
        value = args_[++i_];
        return true;
    }

    // The long form once the constructor is done, or the argument as given when it is not a known
    // short form.
    std::string name;
    // Empty until take has run, unless the value was given inline.
    std::string value;

  private:
    // A reference to the caller's list, so an object of this class must not outlive the call that
    // parses it.
    const std::vector<std::string>& args_;
    // The loop counter of ParseCliOptions itself, not a copy.
    std::size_t& i_;
    CliOptions& o_;
    bool hasInlineValue_ = false;
};

// Applies one option; an error ends the parse.
void ApplyOption(CliOptions& o, GivenOption& given) {
    // Sets the field that belongs to the option, or the error. Whether the command takes the
    // option is not known yet; ReadCommand decides that later. A repeated --port or --unit adds to
    // its list, while another repeated option with a value replaces the earlier one.
    const std::string& name = given.name;
    const std::string& value = given.value;
    if (name == "--help") {
        o.help = true;
    } else if (name == "--version") {
        o.version = true;
    } else if (name == "--json") {
        o.json = true;
    } else if (name == "--quiet") {
        o.quiet = true;
    } else if (name == "--yes") {
        o.yes = true;
    } else if (name == "--all") {
        o.all = true;
    } else if (name == "--verbose") {
        o.verbose = true;
    } else if (name == "--password-stdin") {
        // Has to be tested before the --password prefix further down, which this name matches as
        // well and which ends in an error.
        o.passwordStdin = true;
    } else if (name == "--port") {
        if (!given.take("a port name")) return;
        // Covers both "--port=" and an empty argument after --port, such as an unset variable in a
        // script.
        if (value.empty())
            o.error = "--port needs a port name";
        else
            o.ports.push_back(value);
    } else if (name == "--site") {
        if (!given.take("a site file")) return;
        if (value.empty()) o.error = "--site needs a site file";
        o.siteFile = value;
    } else if (name == "--unit") {
        if (!given.take("a unit's name from the site file")) return;
        if (value.empty()) o.error = "--unit needs a unit's name";
        // Stored even when the error was just set; the error ends the parse, so the empty name is
        // not used.
        o.units.push_back(value);
    } else if (name == "--all-units") {
        o.allUnits = true;
    } else if (name == "--jobs") {
        if (!given.take("a number of units")) return;
        // The tests run from left to right, so std::stoi sees only one to four digits and cannot
        // throw or overflow. The range is therefore 1 to 9999: "007" gives 7, while "0" and
        // "12345" are refused.
        if (value.empty() || value.size() > 4 ||
            value.find_first_not_of("0123456789") != std::string::npos || std::stoi(value) < 1)
            o.error = "--jobs needs a number of units from 1 on";
        else
            o.jobs = std::stoi(value);
    } else if (name == "--channel") {
        if (!given.take("a channel")) return;
        // A negative number means that no channel has this name; Eq later takes a negative channel
        // as none given.
        o.channel = EqChannelByName(value);
        if (o.channel < 0) {
            // Named as the tabs are, without "output": said, since the tab reads "Main output".
            std::string names;
            for (int block : {Music, MicA, Echo, Main, Center, Sub, Sur}) {
                // The separator depends on Sur being last in the list: it gets " and " in front,
                // the others after the first a comma. A channel added behind it would break the
                // sentence.
                if (!names.empty()) names += block == Sur ? " and " : ", ";
                names += EqChannelName(block);
            }
            o.error = "unknown channel " + value + " (the channels are " + names + ")";
        }
    } else if (name == "--dry-run") {
        o.dryRun = true;
    } else if (name == "--exit-code") {
        o.exitCode = true;
    } else if (name == "--first") {
        o.firstBands = true;
    } else if (name == "--apo-channel") {
        if (!given.take("a channel name such as L")) return;
        if (value.empty()) o.error = "--apo-channel needs a channel name such as L";
        o.apoChannel = value;
    } else if (name == "--format") {
        if (!given.take("rew or apo")) return;
        // Case counts: "APO" is refused. EqExport relies on this check, since it treats every word
        // but apo as REW.
        if (value != "rew" && value != "apo") o.error = "unknown format " + value;
        o.format = value;
    } else if (name.rfind("--password", 0) == 0) {
        // Never on the command line: it would stay in the shell's history and in ps.
        o.error =
            "passwords are not taken from the command line; use --password-stdin or "
            "VANTREL_SYSTEM_PASSWORD / VANTREL_KEY_LOCK_PASSWORD";
    } else {
        // Reached only when no name above matched, so a new option needs its own branch here as
        // well as a place in the table.
        o.error = "unknown option " + name;
    }
}

// The words left once the options are read: help, or the command, its words and a check
// that it takes every option given.
void ReadCommand(CliOptions& o, const std::vector<std::string>& words) {
    // Help is settled before anything else, so it needs no valid set of options: "dump --first
    // --help" prints the usage of dump although dump does not take --first.
    if (o.help || (!words.empty() && words.front() == "help")) {
        // COMMAND --help and help COMMAND: that command's own usage.
        o.help = true;
        // "help eq" takes the second word and "eq import --help" the first. A bare "help" or
        // "--help" leaves helpCommand empty, which stands for the general usage.
        if (!words.empty() && words.front() == "help" && words.size() > 1)
            o.helpCommand = words[1];
        else if (!words.empty() && words.front() != "help")
            o.helpCommand = words.front();
        // An empty name is let through on purpose: it is the request for the general usage and not
        // an unknown command.
        if (!o.helpCommand.empty() && !FindCommand(o.helpCommand))
            o.error = "unknown command " + o.helpCommand;
        return;
    }
    // Options alone are not enough: "--json" by itself ends here.
    if (words.empty()) {
        o.error = "no command given";
        return;
    }
    o.command = words.front();
    // The command's own name is left out, so for "eq import FILE" args[0] is import and args[1]
    // the file. The command methods count on these positions.
    o.args.assign(words.begin() + 1, words.end());
    // Returns before the lookup, which would fail because this command has no row in the table.
    if (o.command == CompleteCommand) return;
    const CommandEntry* command = FindCommand(o.command);
    if (!command) {
        o.error = "unknown command " + o.command;
        // Cleared so that no unknown name is left in command beside the error.
        o.command.clear();
        return;
    }
    // Goes through the options in the order given, so the message names the first one that the
    // command does not take.
    for (const std::string& option : o.given) {
        const auto takes = [&](const std::vector<std::string>& list) {
            return std::find(list.begin(), list.end(), option) != list.end();
        };
        if (option == "--version" || takes(CommonOptions) || takes(command->options)) continue;
        o.error = o.command + " does not take " + option;
        return;
    }
    // Ports and site file units are two ways to choose the same thing, and only one may be used at
    // a time.
    if ((o.allUnits || !o.units.empty()) && !o.ports.empty())
        o.error = "give units by --port or by --unit/--all-units, not both";
    // One unit reached twice would find its own port held and end as a failure after its
    // first run went through; a link and the device it points to are the same port.
    for (std::size_t i = 0; i < o.ports.size() && o.error.empty(); ++i) {
        // Starts behind i, so each pair is compared once and no port with itself. Both loops stop
        // at the first error and so keep an earlier one.
        for (std::size_t j = i + 1; j < o.ports.size() && o.error.empty(); ++j) {
            std::error_code missing;
            const auto first = std::filesystem::canonical(o.ports[i], missing);
            // Saved at once, because the second call uses the same error code and overwrites the
            // result of the first.
            const bool found = !missing;
            const auto second = std::filesystem::canonical(o.ports[j], missing);
            if (o.ports[i] == o.ports[j])
                o.error = "--port " + o.ports[i] + " is given twice";
            else if (found && !missing && first == second)
                o.error = o.ports[i] + " and " + o.ports[j] + " are the same port";
        }
    }
    // Does not look at an earlier error, so with --port, --unit and --all-units together this
    // message replaces the one about ports.
    if (o.allUnits && !o.units.empty()) o.error = "--all-units names every unit: no --unit with it";
}

}  // namespace

// On an error the fields read up to that point stay set and the command may be missing, so the
// result is usable only when error is empty.
CliOptions ParseCliOptions(const std::vector<std::string>& args) {
    CliOptions o;
    bool optionsEnded = false;
    std::vector<std::string> words;
    // Stops at the first error, so one message is reported and later arguments are not read. The
    // index can also move inside the body, when an option takes the next argument as its value.
    for (std::size_t i = 0; i < args.size() && o.error.empty(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" and an empty argument are too short to be options and count as words. After
        // "--" everything is a word, so a file name with a leading dash can still be given.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-' || (arg[1] >= '0' && arg[1] <= '9')) {
            // Negative numbers ("-3.5dB" in set) are words, not options.
            words.push_back(arg);
            continue;
        }
        GivenOption given(args, i, o);
        // The marker itself goes neither into given nor into the words.
        if (given.name == "--") {
            optionsEnded = true;
            continue;
        }
        // Recorded under its long name before it is applied. ReadCommand checks this list against
        // the command's row, and Eq checks it again to tell import from export.
        o.given.push_back(given.name);
        ApplyOption(o, given);
    }
    // --version works without a command, so it must return before ReadCommand reports that none
    // was given. Together with --help it goes on, and the help request is read.
    if (!o.error.empty() || (o.version && !o.help)) return o;
    ReadCommand(o, words);
    return o;
}

}  // namespace vantrel
