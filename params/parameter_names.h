#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "params/param_address.h"

namespace vantrel {

// Stable readable names of the words the window's controls edit. The table is derived from
// the window's descriptions (params/control_descriptions), so a word's name is the accessible
// name of the control that edits it ("Main output music level", "Music EQ band 3 type"); the
// window, readable settings files and the command line all use this one table.
//
// - A word set by a group of buttons is named after the group ("Music gain"); each button's
//   own name is that name followed by its value ("Music gain 3 dB").
// - A band's Q field shows two words: the peak Q is "... band 3 Q", the shelf Q
//   "... band 3 shelf Q".
// - The EQ pass button edits the pass word of the tab on show: "Music EQ pass", "MIC EQ pass".
// - The MIC tab's controls edit group A or group B. Group A's words carry the controls' names
//   ("MIC EQ band 3 type"); group B's words the same names with "MIC B" for "MIC".
// - Scene-doubled words have one name; which scene a value belongs to is the caller's to say.
// - The mode list calls a stored mode rather than setting a word, so it has no entry.

// The kind of a word that no value kind describes: phase, mute, radio groups, pass.
constexpr int NoValueKind = -1;

struct ParameterName {
    ParamAddress address = 0;
    std::string name;
    int kind = NoValueKind;  // params/value_kinds.h
    std::string unit;        // "%", "ms", "dBu", "Hz", "dB", "Atk x"; empty: none
    int minimum = 0;         // the steps the control offers
    int maximum = 0;
    std::vector<std::string> choices;  // text of each step, where the word is a choice
};

// Every named word, in address order; names are unique.
const std::vector<ParameterName>& ParameterNames();

// nullptr when no control edits the word, or no word has the name (names match exactly).
const ParameterName* FindParameter(ParamAddress address);
const ParameterName* FindParameter(std::string_view name);

// The step's text with its unit, as an operator reads it: "84 %", "1000.0 Hz", "Off",
// "-3.0 dB", "Atk x 4", "PEQ". Steps outside the control's range are shown at its ends.
std::string ParameterValueText(const ParameterName& parameter, int step);

// The steps the control offers, as text: "0 % to 200 %", "Off, 19.7 Hz to 303.0 Hz",
// "PEQ, LSEQ or HSEQ".
std::string ParameterRangeText(const ParameterName& parameter);

// The physical unit of a value kind: the label beside its pane or above its column, "Hz" for
// the pass filters' frequencies; empty where the value has none.
std::string PhysicalUnitOfKind(int kind);

}  // namespace vantrel
