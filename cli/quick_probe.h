#pragma once

// probe without the download: the hello and the identification only, on every port at once.

#include <string>
#include <vector>

#include "link/diagnostic_log.h"

namespace vantrel {

struct ProbeAnswer {
    enum class Kind {
        Unit,               // the unit answered the hello and gave its identification
        NoUnit,             // nothing answered the hello (cause: why the port did not open)
        NoIdentification,   // the hello was answered, the identification never came
        Stopped,            // a stop signal came first
    };
    std::string port;
    Kind kind = Kind::NoUnit;
    std::string managementCode;  // upper-case hexadecimal, as the download gives it
    std::string cause;
};

// Opens every port at once, sends each the hello and asks a unit that answers for its
// identification, then says goodbye. A port without a unit is given up after the second the
// editor's search gives it; a unit that answers is known in a few frames' time. The
// answers come in the order of the ports.
std::vector<ProbeAnswer> ProbeSideBySide(const std::vector<std::string>& ports,
                                         const DiagnosticLog& log);

}  // namespace vantrel
