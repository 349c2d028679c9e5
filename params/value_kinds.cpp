#include "params/value_kinds.h"

#include <algorithm>
#include <cmath>

#include "params/format_float.h"
#include "params/value_tables.h"

namespace vantrel {
namespace {

// Every caller clamps first; the index guard only keeps a stray value inside the table.
template <std::size_t N>
std::string Entry(const std::array<std::string_view, N>& table, double x) {
    const double i = std::clamp(std::trunc(x), 0.0, static_cast<double>(N - 1));
    return std::string(table[static_cast<std::size_t>(i)]);
}

std::string Whole(double x) {
    return FormatFloat(x, 0);
}

std::string NoText(double) {
    return {};
}
std::string TypeText(double x) {
    return Entry(EqTypeNames, x);
}
std::string FrequencyText(double x) {
    return Entry(FrequencyTable, x);
}
std::string GainText(double x) {
    return FormatFloat(x / GainStepsPerDb + GainFloorDb, 1);
}
std::string QText(double x) {
    return Entry(QTable, x);
}

// Step 0 switches the filter off; step s is the frequency table's entry s - 1.
std::string HighPassText(double x) {
    if (x == 0) return std::string(FilterOffText);
    return Entry(FrequencyTable, x - 1) + std::string(HzSuffix);
}

// The effects' low-pass starts at 500.0 Hz (entry 168); its top step switches it off.
constexpr int EffectLowPassFirstEntry = 168;
constexpr int EffectLowPassOff = 194;
std::string EffectLowPassText(double x) {
    if (x == EffectLowPassOff) return std::string(FilterOffText);
    return Entry(FrequencyTable, EffectLowPassFirstEntry + std::trunc(x)) + std::string(HzSuffix);
}

std::string DoubledText(double x) {
    return FormatFloat(2 * x, 0);
}
std::string CentredText(double x) {
    return FormatFloat(x - 50, 0);
}
std::string ReverbTimeText(double x) {
    return FormatFloat(62.5 * x, 0);
}  // 62.5 ms a step
std::string LimitLevelText(double x) {
    return FormatFloat(x - 20, 0);
}  // dBu
std::string RatioText(double x) {
    return Entry(RatioTable, x);
}
std::string ReleaseText(double x) {
    return Entry(ReleaseTable, x);
}
std::string AttackText(double x) {
    return Entry(AttackTable, x);
}
std::string DelayText(double x) {
    return FormatFloat(x / 10, 1);
}  // 0.1 ms a step

using P = UnitPlacement;

constexpr KindScale NoKind{false, false, 0, 0, NoText, {}, P::None};

constexpr std::array<KindScale, ValueKindCount> Kinds{{
    /* 0 */ {true, false, 0, 0, Whole, {}, P::None},
    /* 1 */ {true, true, 0, 2, TypeText, {}, P::None},
    /* 2 */ {true, true, 0, FrequencyCount - 1, FrequencyText, unit::FrequencyColumn, P::Column},
    /* 3 */ {true, true, 0, GainStepMax, GainText, unit::GainColumn, P::Column},
    /* 4 */ {true, true, 0, PeakQMax, QText, unit::QColumn, P::Column},
    /* 5 */ NoKind,
    /* 6 */ {true, true, 0, 241, HighPassText, {}, P::None},
    /* 7 */ {true, true, 0, EffectLowPassOff, EffectLowPassText, {}, P::None},
    /* 8 */ {true, true, 0, 100, Whole, unit::Percent, P::After},
    /* 9 */ {true, true, 0, 200, DoubledText, unit::Percent, P::After},
    /* 10 */ {true, true, 0, 100, CentredText, unit::Percent, P::After},
    /* 11 */ {true, true, 0, 250, DoubledText, unit::Milliseconds, P::After},
    /* 12 */ {true, true, 0, 80, ReverbTimeText, unit::Milliseconds, P::After},
    /* 13 */ {true, true, 0, 241, HighPassText, {}, P::None},
    /* 14 */ {true, true, 0, 34, LimitLevelText, unit::Dbu, P::After},
    /* 15 */ {true, true, 0, RatioCount - 1, RatioText, {}, P::None},
    /* 16 */ {true, true, 0, ReleaseCount - 1, ReleaseText, unit::AttackMultiple, P::Before},
    /* 17 */ {true, true, 0, AttackCount - 1, AttackText, unit::Milliseconds, P::After},
    /* 18 */ {true, true, 0, 500, DelayText, unit::Milliseconds, P::After},
    /* 19 */ {true, true, 0, 23, QText, {}, P::None},
}};

}  // namespace

const KindScale& ValueKindOf(int kind) {
    if (kind < 0 || kind >= ValueKindCount) return NoKind;
    return Kinds[kind];
}

double ClampToKind(int kind, double x) {
    const KindScale& k = ValueKindOf(kind);
    if (!k.clamped) return x;
    if (std::isnan(x)) return k.min;
    return std::clamp(x, static_cast<double>(k.min), static_cast<double>(k.max));
}

std::string FormatKindValue(int kind, double x) {
    return ValueKindOf(kind).text(ClampToKind(kind, x));
}

std::string_view UnitLabelOf(int kind) {
    return ValueKindOf(kind).unitLabel;
}

}  // namespace vantrel
