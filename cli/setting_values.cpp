/*
 * Turns the text a user types for a setting into a word of the unit and a step for it, and reads
 * words back from a model. A name or address is resolved first, against the named parameters and
 * then the numbered words no control edits; the word found then decides how the value text is
 * read, as a raw step, a choice or a physical number. Values outside the word's range are clamped
 * and marked so, while text that cannot be read comes back as an error message. The words built
 * here for unnamed settings live in a static map, which hands out pointers into itself.
 */
#include "cli/setting_values.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "eq/value_to_index.h"
#include "exchange/number_text.h"
#include "params/block_table.h"
#include "params/value_kinds.h"

namespace vantrel {

namespace {

// Inner white space goes too, so "Low Cut" and "lowcut" compare equal. Both sides of a comparison
// must be folded.
std::string Folded(std::string_view text) {
    std::string out;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

// Exactly four digits, without a prefix. Four letters from a to f also pass, and
// ResolveNamedSetting then takes them as an address, not as a name.
bool IsHexAddress(std::string_view text) {
    return text.size() == 4 && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c));
           });
}

// The physical number a step stands for, read back from its own text.
std::optional<double> NumberOfStep(const ParameterName& word, int step) {
    // Going through the text makes a typed number match what is displayed, rounding included. A
    // step whose text is no number gives nothing.
    return ParseTypedNumber(FormatKindValue(word.kind, step));
}

// "musicword5" (folded): a word of blocks 0..8 that no control edits, as dump names it.
NamedSetting UnnamedWord(const std::string& folded) {
    // One entry per word, kept for the run: callers hold pointers to it.
    static std::map<ParamAddress, ParameterName> words;
    for (int block = 0; block < AudioBlockCount; ++block) {
        const std::string head = Folded(Blocks[block].name) + "word";
        if (!folded.starts_with(head)) continue;
        const std::string digits = folded.substr(head.size());
        // Three digits at most keep std::stoi far from overflow; the block's real size is checked
        // after it.
        if (digits.empty() || digits.size() > 3 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            return {};
        const int index = std::stoi(digits);
        if (index >= ParamCount(block)) return {};
        const ParamAddress address = MakeAddress(block, index);
        // A word that has a name is refused here, so it is reached by that name or its address
        // alone.
        if (FindParameter(address)) return {};
        // A std::map does not move its entries when it grows, so pointers given out earlier stay
        // valid. Asking again for the same word rewrites its entry with the same values.
        ParameterName& word = words[address];
        word.address = address;
        word.name = std::string(Blocks[block].name) + " word " + std::to_string(index);
        // With no control to set a narrower limit, the top is the largest 16-bit value.
        word.maximum = 0xFFFF;
        return {&word, -1, true};
    }
    return {};
}

// Compares in long long before narrowing to int. On a word of 0 to 100, step 120 becomes 100 with
// clamped set, and step 100 stays unmarked.
SettingValue ClampedStep(const ParameterName& word, long long step) {
    SettingValue v;
    const long long at = std::clamp<long long>(step, word.minimum, word.maximum);
    v.clamped = at != step;
    v.step = static_cast<int>(at);
    return v;
}

SettingValue NoValue(std::string error) {
    SettingValue v;
    v.error = std::move(error);
    return v;
}

// "#120": digits is what follows the #.
SettingValue RawStep(const ParameterName& word, std::string_view digitsText) {
    const std::string digits(digitsText);
    // Nine characters at most cannot overflow std::stoll. A minus may stand only in front and not
    // alone, and a plus is refused. "#-3" is thus readable, and a word starting at 0 clamps it to
    // 0.
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("-0123456789") != std::string::npos ||
        digits.find('-', 1) != std::string::npos || digits == "-")
        return NoValue("a raw step is # and a whole number");
    return ClampedStep(word, std::stoll(digits));
}

// A step with an empty text is left out, as ParseSettingValue does not match it either.
std::string ChoiceList(const ParameterName& word) {
    std::string list;
    for (const std::string& c : word.choices)
        if (!c.empty()) list += (list.empty() ? "" : ", ") + c;
    return list;
}

// A typed physical value: one number, with what stands before and after it (folded).
struct TypedNumber {
    std::string prefix;
    // Points into the caller's text, which must outlive it; prefix and suffix are copies.
    std::string_view number;
    std::string suffix;
};

// "2.5 kHz" splits into "", "2.5" and "khz", and "Q=0.7" into "q=", "0.7" and "". A second number,
// as in "1 2", lands in the suffix, where UnitScale normally refuses it as a foreign unit.
TypedNumber SplitTypedNumber(std::string_view text) {
    constexpr std::string_view NumberChars = "+-0123456789.,";
    const std::size_t first = text.find_first_of(NumberChars);
    if (first == std::string_view::npos) return {Folded(text), {}, {}};
    const std::size_t last = text.find_first_not_of(NumberChars, first);
    if (last == std::string_view::npos)
        return {Folded(text.substr(0, first)), text.substr(first), {}};
    return {Folded(text.substr(0, first)), text.substr(first, last - first),
            Folded(text.substr(last))};
}

// What the number is multiplied by for the unit written with it ("kHz" on a Hz word); none
// when the unit is not the word's own.
std::optional<double> UnitScale(const ParameterName& word, const TypedNumber& typed) {
    const std::string unit = Folded(word.unit);
    const bool qWord = word.kind == kind::EqQ;
    double scale = 1;
    bool unitOk = true;
    if (!typed.prefix.empty() && typed.prefix != unit &&
        !(qWord && (typed.prefix == "q" || typed.prefix == "q=")))
        unitOk = false;
    if (!typed.suffix.empty() && typed.suffix != unit) {
        // Only a suffix is scaled: "2.5 kHz" on a Hz word gives 1000, but "kHz 2.5" is refused.
        if (unit == "hz" && typed.suffix == "khz")
            scale = 1000;
        else
            unitOk = false;
    }
    // The unit may stand before or after the number, not on both sides, even if each is right by
    // itself.
    if (!typed.prefix.empty() && !typed.suffix.empty()) unitOk = false;
    if (!unitOk) return std::nullopt;
    return scale;
}

// How the word's values are typed, for the error that names them.
std::string ValueForm(const ParameterName& word) {
    return word.kind == kind::EqQ ? "a number, or Q=number"
           : word.unit.empty()    ? "a number"
                                  : "a number in " + word.unit;
}

// A physical value as the step the unit gets; clamped when it lies outside the word's range.
SettingValue StepOfNumber(const ParameterName& word, double typed) {
    // Numbers may fall as steps rise, hence the min and max. If either end has no number, the
    // typed value stands in for it and so nothing counts as outside.
    const std::optional<double> low = NumberOfStep(word, word.minimum);
    const std::optional<double> high = NumberOfStep(word, word.maximum);
    const double bottom = std::min(low.value_or(typed), high.value_or(typed));
    const double top = std::max(low.value_or(typed), high.value_or(typed));
    // Keeps a value typed exactly at an end from being marked as clamped through floating-point
    // rounding.
    constexpr double Slack = 1e-9;
    const bool outside = typed < bottom - Slack || typed > top + Slack;

    if (word.kind == kind::EqFrequency || word.kind == kind::EqGain || word.kind == kind::EqQ) {
        // The band fields' own arithmetic: nearest frequency, gain step, first Q at or above.
        const bool shelf = word.kind == kind::EqQ && word.maximum == EqQMax(true);
        const int step =
            EnteredWord(word.kind, ValueToIndex(word.kind, typed), EditStep::None, shelf);
        SettingValue v = ClampedStep(word, step);
        // ClampedStep sees only the step. If the arithmetic above already ended inside the range,
        // the mark would be lost without this.
        v.clamped = v.clamped || outside;
        return v;
    }
    // A pane has no typed entry in the window: the step whose text is nearest.
    SettingValue v;
    // The fallback when no step has a number.
    int best = word.minimum;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int step = word.minimum; step <= word.maximum; ++step) {
        const std::optional<double> value = NumberOfStep(word, step);
        if (!value) continue;
        const double distance = std::fabs(*value - typed);
        // Strictly smaller, so on a tie the lower step wins. With steps reading 0, 5 and 10, a
        // typed 7 has distances 7, 2 and 3 and gives step 1; a typed 12 gives step 2, marked as
        // clamped.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = step;
        }
    }
    v.step = best;
    v.clamped = outside;
    return v;
}

}  // namespace

const ParameterName* ResolveSetting(std::string_view nameOrAddress) {
    return ResolveNamedSetting(nameOrAddress).word;
}

// The order decides: address, full name, name with a scene suffix, then unnamed word. A null word
// means nothing matched, and text shaped like an address is not tried as a name.
NamedSetting ResolveNamedSetting(std::string_view nameOrAddress) {
    if (IsHexAddress(nameOrAddress))
        return {FindParameter(
            static_cast<ParamAddress>(std::stoi(std::string(nameOrAddress), nullptr, 16)))};
    const std::string wanted = Folded(nameOrAddress);
    for (const ParameterName& p : ParameterNames())
        if (Folded(p.name) == wanted) return {&p};
    // As dump names a word of each scene.
    constexpr std::pair<std::string_view, int> Scenes[] = {{"(sing)", 0}, {"(disco)", 1}};
    // Folding has removed the space before the bracket, so "Name (Sing)" ends in "(sing)" and
    // leaves "name". The suffix is accepted only on a word that differs by scene.
    for (const auto& [suffix, scene] : Scenes) {
        if (!wanted.ends_with(suffix)) continue;
        const std::string bare = wanted.substr(0, wanted.size() - suffix.size());
        for (const ParameterName& p : ParameterNames())
            if (Folded(p.name) == bare && IsSceneWord(p)) return {&p, scene};
        if (NamedSetting unnamed = UnnamedWord(bare); unnamed.word && IsSceneWord(*unnamed.word)) {
            unnamed.scene = scene;
            return unnamed;
        }
    }
    // An unnamed word that differs by scene is not resolved without its suffix, unlike a named
    // one, which the first loop already accepts bare.
    if (NamedSetting unnamed = UnnamedWord(wanted); unnamed.word && !IsSceneWord(*unnamed.word))
        return unnamed;
    return {};
}

// A word belongs to a scene when scenes 0 and 1 keep it at different places in the image. MicB is
// looked up as MicA, the same mapping ReadSetting uses.
bool IsSceneWord(const ParameterName& word) {
    const int block = BlockOf(word.address);
    const int viewed = block == MicB ? MicA : block;
    return MirrorToImageIndex(viewed, IndexOf(word.address), 0) !=
           MirrorToImageIndex(viewed, IndexOf(word.address), 1);
}

SettingValue ParseSettingValue(const ParameterName& word, std::string_view text) {
    if (!text.empty() && text.front() == '#') return RawStep(word, text.substr(1));
    const std::string folded = Folded(text);
    // The position of a choice is its step. Choices come before numbers, so a choice whose text
    // looks like a number is still taken as the choice.
    for (std::size_t i = 0; i < word.choices.size(); ++i)
        if (!word.choices[i].empty() && Folded(word.choices[i]) == folded)
            return ClampedStep(word, static_cast<long long>(i));
    // Such a word has no physical number to compare with, so only its choices and the # form can
    // set it.
    if (word.kind == NoValueKind || !ValueKindOf(word.kind).occurs)
        return NoValue(word.choices.empty() ? "not a value: " + std::string(text)
                                            : "not one of " + ChoiceList(word) + " (or #step)");
    // One number, with the word's unit before or after it and nothing else.
    const TypedNumber typed = SplitTypedNumber(text);
    // Text without any number character skips the reader and gets the message naming what the word
    // takes; a fault found in an actual number is passed on unchanged.
    const NumberRead read = typed.number.empty() ? NumberRead{} : ReadNumberText(typed.number);
    if (!read.value)
        return NoValue(read.fault.empty() || typed.number.empty()
                           ? "not a value: " + std::string(text) + " (" + word.name + " takes " +
                                 ValueForm(word) +
                                 (word.choices.empty() ? "" : ", " + ChoiceList(word)) +
                                 " or #step)"
                           : read.fault);
    const std::optional<double> scale = UnitScale(word, typed);
    if (!scale)
        return NoValue("not a value of " + word.name + ": " + std::string(text) + " (it takes " +
                       ValueForm(word) + " or #step)");
    // The scale is applied before the range check, so 2.5 kHz is judged as 2500 Hz.
    return StepOfNumber(word, *read.value * *scale);
}

// A negative scene means the one the model is in now.
ParamWord ReadSetting(const ParameterModel& model, const ParameterName& word, int scene) {
    const int block = BlockOf(word.address);
    // Group B lies beside group A in the image; the mirror shows one group at a time.
    const int viewed = block == MicB ? MicA : block;
    // The index is worked out as for MicA, but the block passed on stays the real one, which is
    // what tells group B from group A.
    return model.Image(block, MirrorToImageIndex(viewed, IndexOf(word.address),
                                                 scene < 0 ? model.currentScene : scene));
}

}  // namespace vantrel

namespace vantrel {

std::string AddressText(ParamAddress address) {
    static const char* digits = "0123456789ABCDEF";
    std::string out(4, '0');
    // Filled from the last digit back, shifting only the local copy: 0x1A0F puts F, 0, A, 1 and
    // reads "1A0F". Small addresses keep their leading zeros, giving the four digits IsHexAddress
    // asks for.
    for (int k = 3; k >= 0; --k, address >>= 4) out[k] = digits[address & 0xF];
    return out;
}

}  // namespace vantrel
