#pragma once

#include "cli/cli_options.h"

namespace vantrel {

// Runs one command line (the event loop must exist) and gives its exit status.
int RunCli(const CliOptions& options);

}  // namespace vantrel
