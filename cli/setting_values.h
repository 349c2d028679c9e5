#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "params/parameter_model.h"
#include "params/parameter_names.h"

namespace vantrel {

// A word named on the command line: its readable name (any case) or its address ("0520").
// A name as dump prints it for a word of each scene ("... (Sing)", "... (Disco)") is taken.
const ParameterName* ResolveSetting(std::string_view nameOrAddress);

struct NamedSetting {
    const ParameterName* word = nullptr;
    int scene = -1;  // 0 Sing, 1 Disco: the name carried the scene; -1: the scene on show
    // A word no control edits, named as dump names it ("Music word 5"): get reads its number;
    // set does not write it, as no control of the window does.
    bool unnamed = false;
};
NamedSetting ResolveNamedSetting(std::string_view nameOrAddress);

struct SettingValue {
    int step = 0;
    bool clamped = false;  // the value lay outside the word's range and was put at its end
    std::string error;     // set when the text is no value of the word
};

// A typed value as the step the unit gets: "#120" is a raw step; a choice by its text
// ("PEQ", "on"); a physical value is one number, with a decimal point or a decimal comma,
// and at most the word's own unit ("84%", "84,5 %", "-3.5dB", "1000Hz", "1kHz", "Q=1.4" on
// a Q word). It is snapped as the window's value entry does for EQ fields, and to the
// nearest step elsewhere. Anything else is an error: nothing is guessed from a part of it.
SettingValue ParseSettingValue(const ParameterName& word, std::string_view text);

// The word's value as the unit holds it, from the image (both MIC groups, the present scene,
// or the scene given).
ParamWord ReadSetting(const ParameterModel& model, const ParameterName& word, int scene = -1);

// Whether the word lies twice in the image, once for each scene.
bool IsSceneWord(const ParameterName& word);

}  // namespace vantrel

namespace vantrel {

// "0520", as addresses are written.
std::string AddressText(ParamAddress address);

}  // namespace vantrel
