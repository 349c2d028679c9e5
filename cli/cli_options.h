#pragma once

#include <string>
#include <vector>

namespace vantrel {

// What vantrel-cli returns; the man page and --help list the same numbers.
namespace exitcode {
constexpr int Ok = 0;
constexpr int Usage = 1;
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
    bool help = false;
    bool version = false;
    std::string error;  // set when the arguments make no sense
};

// Options may stand anywhere; "--" ends them.
CliOptions ParseCliOptions(const std::vector<std::string>& args);

extern const char* const CliUsage;

}  // namespace vantrel
