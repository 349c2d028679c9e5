#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vantrel {

// The value kind a pane, EQ field or type list carries in its hint picks the scale in which a
// step is clamped and written. Kind 5 does not occur.
namespace kind {
constexpr int Volume = 0;          // System volumes and the top bar's normal volumes
constexpr int EqType = 1;          // band type list
constexpr int EqFrequency = 2;     // band frequency field
constexpr int EqGain = 3;          // band gain field
constexpr int EqQ = 4;             // band Q field
constexpr int HighPass = 6;        // MIC, Main, Center, Sur high-pass; both SUB filters
constexpr int EffectLowPass = 7;   // echo and reverb low-pass
constexpr int EffectLevel = 8;     // echo and reverb levels, echo repeat, right pre-delay
constexpr int OutputLevel = 9;     // output channel levels
constexpr int EchoRightTime = 10;  // echo right-channel delay time
constexpr int EffectTime = 11;     // echo delay time, echo and reverb pre-delay
constexpr int ReverbTime = 12;
constexpr int EffectHighPass = 13;  // echo and reverb high-pass
constexpr int LimitLevel = 14;
constexpr int LimitRatio = 15;
constexpr int LimitRelease = 16;
constexpr int LimitAttack = 17;
constexpr int Delay = 18;
constexpr int SubUserQ = 19;  // SUB high-pass and low-pass user Q
}  // namespace kind

constexpr int ValueKindCount = 20;

// Labels the window shows beside a pane or above an EQ column; not part of the value's text.
namespace unit {
inline constexpr std::string_view Percent = "%";
inline constexpr std::string_view Milliseconds = "ms";
inline constexpr std::string_view Dbu = "dBu";
inline constexpr std::string_view AttackMultiple = "Atk x";
inline constexpr std::string_view FrequencyColumn = "Fre(Hz)";
inline constexpr std::string_view GainColumn = "Gain(dB)";
inline constexpr std::string_view QColumn = "Q";
}  // namespace unit

// Part of the text of the frequency panes.
inline constexpr std::string_view HzSuffix = "Hz";
inline constexpr std::string_view FilterOffText = "Off";

inline constexpr std::array<std::string_view, 3> EqTypeNames{"PEQ", "LSEQ", "HSEQ"};

// Gain steps: dB = step / 5 - 24, so step 120 is 0 dB.
constexpr int GainStepsPerDb = 5;
constexpr int GainFloorDb = -24;
constexpr int GainStepMax = 180;

// Q steps: a shelf band's slope runs over the first 29 entries only.
constexpr int PeakQMax = 100;
constexpr int ShelfQMax = 28;
constexpr int EqQMax(bool shelf) {
    return shelf ? ShelfQMax : PeakQMax;
}

enum class UnitPlacement { None, After, Before, Column };

struct ValueKind {
    bool occurs;   // false for kind 5: no clamp, empty text
    bool clamped;  // kind 0 is kept in range by the volume rule, not by its kind
    int min;
    int max;
    std::string (*text)(double x);  // text of a value already inside min..max
    std::string_view unitLabel;
    UnitPlacement unitPlacement;
};

// Kinds outside 0..19 read as kind 5: no clamp and an empty text.
const ValueKind& ValueKindOf(int kind);

// A value above the kind's range becomes its top, one below it its bottom.
double ClampToKind(int kind, double x);

// The text the window writes for x in the kind's scale (UTF-8), after the kind's clamp.
std::string FormatKindValue(int kind, double x);

std::string_view UnitLabelOf(int kind);

}  // namespace vantrel
