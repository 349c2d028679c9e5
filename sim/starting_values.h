#pragma once

#include <array>
#include <string>
#include <string_view>

#include "sim/unit_state.h"

namespace vantrel {

// Largest value a word of blocks 0..8 may hold (the least is 0), by transfer-order index,
// as the window's controls allow. Words no control shows give 0xFFFF.
int UnitWordMax(int block, int imageIndex);

// The settings of stored mode n (0..14). Every mode differs from the others and from the
// editor's own EQ defaults, so a download or a mode call shows on the window.
UnitBlocks ModeBlocks(int mode);

extern const std::array<std::string_view, ModeCount> StartingModeNames;
// The passwords a unit leaves the factory with. They are settings: the environment variables
// VANTREL_SIM_SYSTEM_PASSWORD (6 digits) and VANTREL_SIM_KEY_LOCK_PASSWORD (4 digits) replace
// them; a value of another form is ignored.
inline constexpr std::string_view DefaultSystemPassword = "888888";
inline constexpr std::string_view DefaultKeyLockPassword = "1688";
std::string StartingSystemPassword();
std::string StartingKeyLockPassword();
inline constexpr std::array<std::uint8_t, IdentificationBytes> StartingIdentification{0x56, 0x45,
                                                                                      0x01, 0x17};

// The unit as it comes out of the box: running mode 0.
UnitState StartingUnitState();

}  // namespace vantrel
