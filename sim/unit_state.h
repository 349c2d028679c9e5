#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "params/block_table.h"
#include "params/device_texts.h"

namespace vantrel {

// Words of block 9 that the unit keeps (0900..0922).
constexpr int SystemWordCount = 35;
constexpr int IdentificationBytes = 4;
// The system word that holds the number of the mode the unit runs (0902).
constexpr int CurrentModeWord = 2;
// Music word 1 selects the scene the unit plays: 0 Sing, 1 Disco.
constexpr int SceneWord = 1;

using UnitWord = std::uint16_t;
// Blocks 0..8 in transfer order, as a block reply carries them: the Music block holds both
// scenes (106 words), the others ParamCount words. Words past that stay 0.
using UnitBlocks = std::array<std::array<UnitWord, ImageWordsPerBlock>, AudioBlockCount>;

struct StoredMode {
    UnitBlocks blocks{};
    std::string name;  // at most ModeNameLength characters

    bool operator==(const StoredMode&) const = default;
};

// Everything the unit remembers.
struct UnitState {
    UnitBlocks blocks{};
    std::array<UnitWord, SystemWordCount> system{};
    std::array<StoredMode, ModeCount> modes{};
    std::string systemPassword;   // digits
    std::string keyLockPassword;  // digits
    std::array<std::uint8_t, IdentificationBytes> identification{};

    int Scene() const { return blocks[Music][SceneWord] == 0 ? 0 : 1; }
    int CurrentMode() const { return system[CurrentModeWord]; }

    bool operator==(const UnitState&) const = default;
};

}  // namespace vantrel
