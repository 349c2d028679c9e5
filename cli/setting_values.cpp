#include "cli/setting_values.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "eq/value_to_index.h"
#include "params/value_kinds.h"

namespace vantrel {

namespace {

std::string Folded(std::string_view text) {
    std::string out;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

bool IsHexAddress(std::string_view text) {
    return text.size() == 4 && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c));
           });
}

// The physical number a step stands for, read back from its own text.
std::optional<double> NumberOfStep(const ParameterName& word, int step) {
    return ParseTypedNumber(FormatKindValue(word.kind, step));
}

}  // namespace

const ParameterName* ResolveSetting(std::string_view nameOrAddress) {
    if (IsHexAddress(nameOrAddress))
        return FindParameter(
            static_cast<ParamAddress>(std::stoi(std::string(nameOrAddress), nullptr, 16)));
    const std::string wanted = Folded(nameOrAddress);
    for (const ParameterName& p : ParameterNames())
        if (Folded(p.name) == wanted) return &p;
    return nullptr;
}

SettingValue ParseSettingValue(const ParameterName& word, std::string_view text) {
    SettingValue v;
    auto clampStep = [&](long long step) {
        const long long at = std::clamp<long long>(step, word.minimum, word.maximum);
        v.clamped = at != step;
        v.step = static_cast<int>(at);
    };
    if (!text.empty() && text.front() == '#') {
        const std::string digits(text.substr(1));
        if (digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("-0123456789") != std::string::npos ||
            digits.find('-', 1) != std::string::npos || digits == "-") {
            v.error = "a raw step is # and a whole number";
            return v;
        }
        clampStep(std::stoll(digits));
        return v;
    }
    const std::string folded = Folded(text);
    for (std::size_t i = 0; i < word.choices.size(); ++i) {
        if (!word.choices[i].empty() && Folded(word.choices[i]) == folded) {
            clampStep(static_cast<long long>(i));
            return v;
        }
    }
    std::string_view number = text;
    if (folded.rfind("q=", 0) == 0) number = text.substr(text.find('=') + 1);
    const std::optional<double> typed = ParseTypedNumber(number);
    if (!typed || word.kind == NoValueKind || !ValueKindOf(word.kind).occurs) {
        std::string known;
        for (const std::string& c : word.choices)
            if (!c.empty()) known += (known.empty() ? "" : ", ") + c;
        v.error = word.choices.empty() ? "not a value: " + std::string(text)
                                       : "not one of " + known + " (or #step)";
        return v;
    }
    // Letters after the number must be the word's unit, so "3dB" never lands on a Hz word.
    std::string unitTyped;
    for (char c : folded)
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '%') unitTyped.push_back(c);
    if (folded.rfind("q=", 0) == 0) unitTyped = unitTyped.substr(1);
    const std::string unit = Folded(word.unit);
    if (!unitTyped.empty() && unitTyped != unit && !(word.kind == kind::EqQ && unitTyped == "q")) {
        v.error = "the unit of " + word.name + " is " + (unit.empty() ? "none" : word.unit);
        return v;
    }

    const std::optional<double> low = NumberOfStep(word, word.minimum);
    const std::optional<double> high = NumberOfStep(word, word.maximum);
    const double bottom = std::min(low.value_or(*typed), high.value_or(*typed));
    const double top = std::max(low.value_or(*typed), high.value_or(*typed));
    constexpr double Slack = 1e-9;
    const bool outside = *typed < bottom - Slack || *typed > top + Slack;

    if (word.kind == kind::EqFrequency || word.kind == kind::EqGain || word.kind == kind::EqQ) {
        // The band fields' own arithmetic: nearest frequency, gain step, first Q at or above.
        const bool shelf = word.kind == kind::EqQ && word.maximum == EqQMax(true);
        const int step =
            EnteredWord(word.kind, ValueToIndex(word.kind, *typed), EditStep::None, shelf);
        clampStep(step);
        v.clamped = v.clamped || outside;
        return v;
    }
    // A pane has no typed entry in the window: the step whose text is nearest.
    int best = word.minimum;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int step = word.minimum; step <= word.maximum; ++step) {
        const std::optional<double> value = NumberOfStep(word, step);
        if (!value) continue;
        const double distance = std::fabs(*value - *typed);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = step;
        }
    }
    v.step = best;
    v.clamped = outside;
    return v;
}

ParamWord ReadSetting(const ParameterModel& model, const ParameterName& word) {
    const int block = BlockOf(word.address);
    // Group B lies beside group A in the image; the mirror shows one group at a time.
    const int viewed = block == MicB ? MicA : block;
    return model.Image(block,
                       MirrorToImageIndex(viewed, IndexOf(word.address), model.currentScene));
}

}  // namespace vantrel

namespace vantrel {

std::string AddressText(ParamAddress address) {
    static const char* digits = "0123456789ABCDEF";
    std::string out(4, '0');
    for (int k = 3; k >= 0; --k, address >>= 4) out[k] = digits[address & 0xF];
    return out;
}

}  // namespace vantrel
