#pragma once

#include <string>

#include "sim/unit_state.h"

namespace vantrel {

// The unit's state for a dump: blocks 0..8 in transfer order, the system words, the scene,
// the current mode, the mode names and the identification. Passwords are never written, only
// whether each is set. One block per line, so a script can pick a block by line.
std::string UnitStateJson(const UnitState& state);

}  // namespace vantrel
