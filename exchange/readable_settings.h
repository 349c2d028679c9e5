#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "params/parameter_model.h"

namespace vantrel {

// One setting as an installer reads it: the control's accessible name, made unique, and the
// physical value with its unit ("Main output music level (Sing)": "84 %").
struct ReadableSetting {
    std::string name;
    std::string value;
};

// Every word of blocks 0..8 of the image, both scenes and both MIC groups, in transfer order;
// then the mode names when given ("Mode 1 name"). A scene-doubled word carries " (Sing)" or
// " (Disco)"; a word no control edits is "<block> word <index>" with its number.
std::vector<ReadableSetting> ReadableImage(const ImageArray& image,
                                           const std::vector<std::string>* modeNames = nullptr);

// The readable settings as a JSON document: {"program", "format", "version", "settings": {...}}.
std::string ReadableSettingsJson(const std::vector<ReadableSetting>& settings);

struct ReadableParse {
    std::vector<ReadableSetting> settings;
    std::string error;  // empty when read
};
// Reads what ReadableSettingsJson writes (any JSON with a "settings" object of strings).
ReadableParse ParseReadableSettings(std::string_view json);

struct SettingDifference {
    std::string name;
    std::optional<std::string> first;  // nothing: the setting is missing on that side
    std::optional<std::string> second;
};

// Each setting whose value differs, in the first list's order, then those only the second
// has. Mode names are compared only where both sides carry them.
std::vector<SettingDifference> CompareSettings(const std::vector<ReadableSetting>& first,
                                               const std::vector<ReadableSetting>& second);

// One line per difference: "Main output music level (Sing): 84 % -> 90 %".
std::string DifferencesText(const std::vector<SettingDifference>& differences,
                            std::string_view firstTitle, std::string_view secondTitle);

}  // namespace vantrel
