#pragma once

#include <string>
#include <vector>

namespace vantrel {

// What vantrel-cli returns; the man page and --help list the same numbers.
namespace exitcode {
constexpr int Ok = 0;
constexpr int Usage = 1;
constexpr int Differ = 1;  // diff --exit-code: the two differ, as diff(1) says it
constexpr int NoUnit = 2;
constexpr int LinkFailed = 3;  // the link failed or timed out
constexpr int BadFile = 4;     // a bad or refused file
constexpr int Refused = 5;     // a wrong password, the user level or the key lock
constexpr int Stopped = 130;   // Ctrl-C or SIGTERM, as a shell reports a run ended by SIGINT
}  // namespace exitcode

struct CliOptions {
    std::string command;            // ports, probe, dump, backup, restore, get, set, mode, eq, diff
    std::vector<std::string> args;  // the command's own words, in order
    std::vector<std::string> ports;  // --port, repeatable, in the order given
    bool json = false;
    bool quiet = false;
    bool yes = false;
    bool all = false;
    bool passwordStdin = false;
    bool verbose = false;  // the link's diagnostic lines on standard error
    std::string siteFile;            // --site; empty: the default site file
    std::vector<std::string> units;  // --unit, repeatable: names from the site file
    bool allUnits = false;           // --all-units
    int jobs = 0;          // --jobs: how many of several units at once; 0 all of them
    int channel = -1;      // --channel: the block of an EQ channel; -1 when not given
    std::string format;    // --format rew|apo; empty when not given
    bool firstBands = false;  // --first: eq import takes the first bands of a longer file
    std::string apoChannel;   // --apo-channel: the Equalizer APO channel to import
    bool dryRun = false;      // --dry-run: restore, set, eq import say what they would write
    bool exitCode = false;    // --exit-code: diff exits 1 when the two differ
    std::vector<std::string> given;  // the options given, by their long names
    bool help = false;
    std::string helpCommand;  // help COMMAND or COMMAND --help: that command's own usage
    bool version = false;
    std::string error;  // set when the arguments make no sense
};

// Options may stand anywhere; "--" ends them.
CliOptions ParseCliOptions(const std::vector<std::string>& args);

extern const char* const CliUsage;

// Whether --json stands among the options, even where the arguments make no sense.
bool JsonWanted(const std::vector<std::string>& args);
// An error as --json gives it: {"exit": N, "message": "..."} on one line, with its newline.
std::string JsonErrorLine(int status, const std::string& message);

// The commands, in the order the usage lists them (without the hidden ones).
std::vector<std::string> CliCommandNames();
// The options a command takes besides the ones every command takes.
std::vector<std::string> CliCommandOptions(const std::string& command);
// The options every command takes.
std::vector<std::string> CliCommonOptions();
// A command's own usage; empty for a command that does not exist.
std::string CliCommandUsage(const std::string& command);

}  // namespace vantrel
