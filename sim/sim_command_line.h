#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/sim_faults.h"

namespace vantrel {

// Options of vantrel-unit-sim.
struct SimCommandLine {
    SimFaults faults;
    std::string linkPath;    // --link PATH
    std::string dumpPath;    // --dump FILE
    // --identification HEX: the unit's management code in place of the starting one.
    std::optional<std::array<std::uint8_t, 4>> identification;
    bool verbose = false;    // --verbose: frames and replies on stderr
    bool exitOnEof = false;  // --exit-on-eof: end when stdin closes
    bool help = false;
    bool version = false;  // --version
    std::string error;  // set when the arguments make no sense
};

SimCommandLine ParseSimCommandLine(const std::vector<std::string>& args);

extern const char* const SimUsage;

}  // namespace vantrel
