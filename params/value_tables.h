#pragma once

#include <array>
#include <string_view>

namespace vantrel {

// The unit's value steps. A word holds the index; the window shows the text exactly as listed.
// The numeric arrays hold the same entries as numbers, for turning typed values back into steps.

constexpr int FrequencyCount = 362;  // 19.7 Hz .. 20600.0 Hz, 36 steps per octave
constexpr int QCount = 101;          // 0.40 .. 128.00, about 12 steps per doubling
constexpr int RatioCount = 41;
constexpr int ReleaseCount = 8;
constexpr int AttackCount = 16;

// Index of "1000.0" in FrequencyTable and of "1.00" in QTable.
constexpr int FrequencyIndex1kHz = 204;
constexpr int QIndexOne = 16;

extern const std::array<std::string_view, FrequencyCount> FrequencyTable;
extern const std::array<std::string_view, QCount> QTable;
extern const std::array<std::string_view, RatioCount> RatioTable;
extern const std::array<std::string_view, ReleaseCount> ReleaseTable;  // multiples of the attack
extern const std::array<std::string_view, AttackCount> AttackTable;    // milliseconds

extern const std::array<double, FrequencyCount> FrequencyTableHz;
extern const std::array<double, QCount> QTableValues;

}  // namespace vantrel
