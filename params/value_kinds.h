#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vantrel {

// The value kind a pane, EQ field or type list carries in its hint picks the scale in which a
// step is clamped and written. Kind 5 does not occur. Kinds are numbers with an order (the EQ
// fields are 1..4, the panes 6 and up), so the enum is a plain one.
namespace kind {
enum ValueKind : int {
    None = -1,           // a control whose hint carries no kind
    Volume = 0,          // System volumes and the top bar's normal volumes
    EqType = 1,          // band type list
    EqFrequency = 2,     // band frequency field
    EqGain = 3,          // band gain field
    EqQ = 4,             // band Q field
    HighPass = 6,        // MIC, Main, Center, Sur high-pass; both SUB filters
    EffectLowPass = 7,   // echo and reverb low-pass
    EffectLevel = 8,     // echo and reverb levels, echo repeat, right pre-delay
    OutputLevel = 9,     // output channel levels
    EchoRightTime = 10,  // echo right-channel delay time
    EffectTime = 11,     // echo delay time, echo and reverb pre-delay
    ReverbTime = 12,
    EffectHighPass = 13,  // echo and reverb high-pass
    LimitLevel = 14,
    LimitRatio = 15,
    LimitRelease = 16,
    LimitAttack = 17,
    Delay = 18,
    SubUserQ = 19,  // SUB high-pass and low-pass user Q
};
}  // namespace kind
using kind::ValueKind;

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

// A kind's scale: its range and how a value of it reads.
struct KindScale {
    bool occurs;   // false for kind 5: no clamp, empty text
    bool clamped;  // kind 0 is kept in range by the volume rule, not by its kind
    int min;
    int max;
    std::string (*text)(double x);  // text of a value already inside min..max
    std::string_view unitLabel;
    UnitPlacement unitPlacement;
};

// Kinds outside 0..19 read as kind 5: no clamp and an empty text.
const KindScale& ValueKindOf(int kind);

// A value above the kind's range becomes its top, one below it its bottom.
double ClampToKind(int kind, double x);

// The text the window writes for x in the kind's scale (UTF-8), after the kind's clamp.
std::string FormatKindValue(int kind, double x);

std::string_view UnitLabelOf(int kind);

}  // namespace vantrel
