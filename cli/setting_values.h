#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "params/parameter_model.h"
#include "params/parameter_names.h"

namespace vantrel {

// A word named on the command line: its readable name (any case) or its address ("0520").
const ParameterName* ResolveSetting(std::string_view nameOrAddress);

struct SettingValue {
    int step = 0;
    bool clamped = false;  // the value lay outside the word's range and was put at its end
    std::string error;     // set when the text is no value of the word
};

// A typed value as the step the unit gets: "#120" is a raw step; a choice by its text
// ("PEQ", "on"); a physical value ("84%", "-3.5dB", "1000Hz", "Q=1.4") is snapped as the
// window's value entry does for EQ fields, and to the nearest step elsewhere.
SettingValue ParseSettingValue(const ParameterName& word, std::string_view text);

// The word's value as the unit holds it, from the image (both MIC groups, the present scene).
ParamWord ReadSetting(const ParameterModel& model, const ParameterName& word);

}  // namespace vantrel

namespace vantrel {

// "0520", as addresses are written.
std::string AddressText(ParamAddress address);

}  // namespace vantrel
