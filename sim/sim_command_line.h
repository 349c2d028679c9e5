#pragma once

#include <string>
#include <vector>

#include "sim/sim_faults.h"

namespace vantrel {

// Options of vantrel-unit-sim.
struct SimCommandLine {
    SimFaults faults;
    std::string linkPath;    // --link PATH
    std::string dumpPath;    // --dump FILE
    bool verbose = false;    // --verbose: frames and replies on stderr
    bool exitOnEof = false;  // --exit-on-eof: end when stdin closes
    bool help = false;
    bool version = false;  // --version
    std::string error;  // set when the arguments make no sense
};

SimCommandLine ParseSimCommandLine(const std::vector<std::string>& args);

extern const char* const SimUsage;

}  // namespace vantrel
