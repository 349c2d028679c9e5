#pragma once

#include <optional>
#include <string_view>

namespace vantrel {

// The step an entry takes before it stores: none, one up or one down.
enum class EditStep : int { None = 0, Up = 1, Down = 11 };

// A typed physical value as a step of the kind: kind 2 the nearest frequency entry (ties to
// the lower one, anything above 20200.0 gives the top entry), kind 3 the gain step (not limited),
// kind 4 the first Q entry at or above the value (101 when none is). Other kinds pass the value.
double ValueToIndex(int kind, double value);

// The digits, '-' and '.' of what the operator typed, read as a number; nothing when no number
// is left ("dB", "1.2.3", "-"), in which case the field gets its last good text back.
std::optional<double> ParseTypedNumber(std::string_view typed);

// The word an entry stores for the index x: EQ fields (kinds 2..4) take the step first, the Q
// field stops at ShelfQMax on a shelf band; every kind then clamps to its range and drops the
// fraction. This is the arithmetic of ApplyParamValue when it is not display-only.
int EnteredWord(int kind, double x, EditStep step, bool shelf);

// ApplyEditText's arithmetic on what the operator typed into an EQ field of the kind:
// the word to store, or nothing when the typed text must be replaced by the last good text.
std::optional<int> TypedEqWord(std::string_view typed, int kind, bool shelf,
                               EditStep step = EditStep::None);

}  // namespace vantrel
