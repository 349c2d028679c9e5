#include "eq/value_to_index.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "params/value_kinds.h"
#include "params/value_tables.h"

namespace vantrel {
namespace {

double FrequencyToIndex(double hz) {
    const auto& table = FrequencyTableHz;
    constexpr int top = FrequencyCount - 1;
    for (int i = 0; i < top; ++i) {
        if (hz > table[i]) continue;
        if (i > 0 && hz - table[i - 1] <= table[i] - hz) return i - 1;
        return i;
    }
    return top;
}

double QToIndex(double q) {
    for (int i = 0; i < QCount; ++i)
        if (q <= QTableValues[i]) return i;
    return QCount;  // past the table; the field's clamp brings it back
}

bool IsTypedNumberChar(char c) {
    return c == '-' || c == '.' || (c >= '0' && c <= '9');
}

}  // namespace

double ValueToIndex(int kind, double value) {
    switch (kind) {
        case kind::EqFrequency:
            return FrequencyToIndex(value);
        // Halves to even, as every rounding of the unit's steps.
        case kind::EqGain:
            return std::nearbyint((value - GainFloorDb) * GainStepsPerDb);
        case kind::EqQ:
            return QToIndex(value);
        default:
            return value;
    }
}

std::optional<double> ParseTypedNumber(std::string_view typed) {
    std::string kept;
    for (char c : typed)
        if (IsTypedNumberChar(c)) kept += c;
    if (kept.empty()) return std::nullopt;

    double value = 0;
    const char* end = kept.data() + kept.size();
    auto [stop, ec] = std::from_chars(kept.data(), end, value, std::chars_format::fixed);
    if (ec != std::errc() || stop != end) return std::nullopt;
    return value;
}

int EnteredWord(int kind, double x, EditStep step, bool shelf) {
    const bool eqField = kind == kind::EqFrequency || kind == kind::EqGain || kind == kind::EqQ;
    if (eqField) {
        if (step == EditStep::Up) x += 1;
        if (step == EditStep::Down) x -= 1;
    }
    x = ClampToKind(kind, x);
    if (kind == kind::EqQ && x > EqQMax(shelf)) x = EqQMax(shelf);
    // Kinds without a clamp of their own still must fit an int.
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    if (!(x >= lowest)) x = lowest;
    if (x > highest) x = highest;
    return static_cast<int>(std::trunc(x));
}

std::optional<int> TypedEqWord(std::string_view typed, int kind, bool shelf, EditStep step) {
    const std::optional<double> number = ParseTypedNumber(typed);
    if (!number) return std::nullopt;
    return EnteredWord(kind, ValueToIndex(kind, *number), step, shelf);
}

}  // namespace vantrel
