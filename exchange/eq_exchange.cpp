/*
 * Carries a channel's EQ between the parameter model and filter text. Export reads the model's
 * words back into filters, the pass filters as their 12 dB/oct sections. Import runs in two
 * stages: PlanEqImport chooses, sorts and snaps the file's filters into a list of word writes with
 * a report, and ApplyEqImport sends that list to the writer. Any refusal empties the list, so a
 * file is taken as a whole or not at all. The planning steps share one ImportWork and depend on
 * their order, since each reads what the earlier ones left there.
 */
#include "exchange/eq_exchange.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>

#include "eq/value_to_index.h"
#include "exchange/cookbook_curve.h"
#include "exchange/eq_snapping.h"
#include "exchange/number_text.h"
#include "params/block_table.h"
#include "params/value_kinds.h"
#include "params/value_tables.h"

namespace vantrel {

namespace {

constexpr double ButterworthQ = 0.70710678118654752;
constexpr double BesselQ = 0.57735026918962576;                         // 1/sqrt(3)
// The two Qs multiply to 0.7071, so the pair in series is 3 dB down at its corner frequency, as a
// single Butterworth section is.
constexpr std::array<double, 2> Butterworth4Q{0.54119610, 1.30656296};  // 4th-order sections
constexpr double QMatch = 0.01;  // a section Q within 1 % names a known slope
// The step of 0 dB: 24 dB above the -24 dB floor, at 0.2 dB a step.
constexpr int FlatGainStep = 120;
// The last QTable index that a SUB pass filter's user Q may take.
constexpr int SubUserQMax = 23;
constexpr int EffectLowPassFirst = 168;  // the effects' low-pass starts at 500.0 Hz
constexpr int EffectLowPassOff = 194;

// The tolerance is relative to b. Against 0.7071, a written 0.71 is 0.4 % off and matches; 0.72 is
// 1.8 % off and does not.
bool Near(double a, double b) {
    return std::abs(a / b - 1) <= QMatch;
}

// How a frequency word maps to the frequency table. FromOne keeps word 0 for off, so word 1 is
// index 0. EffectLowPass starts at table index 168 with word 0 and is off from word 194 upwards.
enum class PassCoding { FromOne, EffectLowPass };
// The slopes a place can be set to: a fixed 12 dB/oct, a choice of 12 or 24 dB/oct, or the SUB's
// five types, two of which take a user Q.
enum class PassShape { Butterworth12, Slope12or24, SubTypes };

// One pass filter of one channel: where its words lie in the block and how they are coded. A
// shapeWord or qWord of -1 means the place has no such word, and the import then writes none.
struct PassPlace {
    int block;
    bool high;
    int frequencyWord;
    PassCoding coding;
    int topWord;  // FromOne: the highest word (index + 1); EffectLowPass: the off word
    PassShape shape;
    int shapeWord = -1;  // the slope word (0 12dB, 1 24dB) or the SUB type word
    int qWord = -1;      // the SUB user Q

    int firstIndex() const { return coding == PassCoding::FromOne ? 0 : EffectLowPassFirst; }
    // With a topWord of 143 the last index is 142, because word 0 is taken by off. The effects'
    // low-pass runs to the end of the frequency table instead.
    int lastIndex() const {
        return coding == PassCoding::FromOne ? topWord - 1 : FrequencyCount - 1;
    }
    bool off(int word) const {
        return coding == PassCoding::FromOne ? word <= 0 : word >= EffectLowPassOff;
    }
    // The inverse of wordOfIndex; meaningful just for a word that is not off. FromOne turns word 1
    // into index 0, EffectLowPass word 2 into index 170. Change the two together, or a filter
    // exported and imported again would move.
    int indexOfWord(int word) const {
        return coding == PassCoding::FromOne ? word - 1 : word + EffectLowPassFirst;
    }
    int wordOfIndex(int index) const {
        return coding == PassCoding::FromOne ? index + 1 : index - EffectLowPassFirst;
    }
    const char* name() const { return high ? "high-pass" : "low-pass"; }
};

// The rows follow the field order of PassPlace, with the word indexes counted inside the block. A
// channel and direction without a row has no such filter: Music has neither, and the low-pass
// exists for Echo and Sub alone. An import of a missing one is refused.
constexpr std::array<PassPlace, 8> PassPlaces{{
    {MicA, true, 0, PassCoding::FromOne, 143, PassShape::Butterworth12},
    {Echo, true, 4, PassCoding::FromOne, 241, PassShape::Butterworth12},
    {Echo, false, 5, PassCoding::EffectLowPass, EffectLowPassOff, PassShape::Butterworth12},
    {Main, true, 16, PassCoding::FromOne, 143, PassShape::Slope12or24, 18},
    {Center, true, 16, PassCoding::FromOne, 143, PassShape::Slope12or24, 18},
    {Sur, true, 16, PassCoding::FromOne, 143, PassShape::Butterworth12},
    {Sub, true, 10, PassCoding::FromOne, 143, PassShape::SubTypes, 8, 12},
    {Sub, false, 16, PassCoding::FromOne, 143, PassShape::SubTypes, 14, 18},
}};

const PassPlace* PassPlaceOf(int block, bool high) {
    for (const PassPlace& p : PassPlaces)
        if (p.block == block && p.high == high) return &p;
    return nullptr;
}

// Indexed by the SUB type word, so the order must match SubType below. These names go into the
// report as the unit's filter type.
constexpr std::array<const char*, 5> SubTypeNames{"Besell 24dB", "Butterworth 24dB",
                                                  "Link Riley 24dB", "USER 12dB", "USER 24dB"};
enum SubType { SubBessel = 0, SubButterworth, SubLinkwitzRiley, SubUser12, SubUser24 };

// How a pass filter is set: the shape word's value, its user Q step, its sections.
struct PassSetting {
    int shapeValue = 0;
    // Stays -1 for a named slope; then no user Q is written and the report keeps the asked Q.
    int qIndex = -1;
    std::string name;
    std::vector<double> sectionQs;  // the Q of each 12 dB/oct section the unit then runs
};

// Trims the zeros of the decimal part: 1.50 becomes "1.5" and 2.00 becomes "2". The test for a
// point matters, as without it a whole number such as 100 would lose its zeros.
std::string Short(double value, int maxDecimals = 2) {
    std::string text = FixedText(value, maxDecimals);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

// "line 7" or "lines 7, 8", so the sentence around it can agree.
std::string Lines(const std::vector<int>& lines) {
    std::string out = lines.size() == 1 ? "line " : "lines ";
    for (std::size_t i = 0; i < lines.size(); ++i)
        out += (i ? ", " : "") + std::to_string(lines[i]);
    return out;
}

const char* AreOrIs(const std::vector<int>& lines) {
    return lines.size() == 1 ? " is" : " are";
}

bool IsPassType(FilterType t) {
    return t == FilterType::HighPass || t == FilterType::LowPass || t == FilterType::HighPassQ ||
           t == FilterType::LowPassQ;
}
bool IsHighPass(FilterType t) {
    return t == FilterType::HighPass || t == FilterType::HighPassQ;
}
// "HP Fc 30 Hz" is REW's Butterworth section; a Q written after it is the section's own.
double SectionQ(const EqFilter& f) {
    return f.q.value_or(ButterworthQ);
}

// Without a Q the section is the plain HP or LP type, which SectionQ reads as 0.71; with one it is
// HPQ or LPQ and carries its own.
EqFilter Section(bool high, double hz, std::optional<double> q) {
    EqFilter f;
    f.type = q ? (high ? FilterType::HighPassQ : FilterType::LowPassQ)
               : (high ? FilterType::HighPass : FilterType::LowPass);
    f.typeText = q ? (high ? "HPQ" : "LPQ") : (high ? "HP" : "LP");
    f.frequency = hz;
    f.q = q;
    return f;
}

// The sections a pass filter's words stand for.
std::vector<EqFilter> PassSections(const PassPlace& p, const ParameterModel& model) {
    // The frequency word decides first: an off filter has no sections, whatever its slope or type
    // words hold.
    const int word = model.Mirror(p.block, p.frequencyWord);
    if (p.off(word)) return {};
    const double hz = FrequencyOfIndex(p.indexOfWord(word));
    switch (p.shape) {
        case PassShape::Butterworth12:
            return {Section(p.high, hz, std::nullopt)};
        case PassShape::Slope12or24:
            if (model.Mirror(p.block, p.shapeWord) == 0) return {Section(p.high, hz, std::nullopt)};
            // A 24 dB/oct Butterworth is written as its two second-order sections at one
            // frequency, the form ClassifyPass recognises when the text is imported again.
            return {Section(p.high, hz, Butterworth4Q[0]), Section(p.high, hz, Butterworth4Q[1])};
        case PassShape::SubTypes: {
            // Clamped before the lookup, so a stray word cannot index past the SUB's part of the Q
            // table. The fixed types below do not use it.
            const double q = QOfIndex(std::clamp(model.Mirror(p.block, p.qWord), 0, SubUserQMax));
            switch (std::clamp(model.Mirror(p.block, p.shapeWord), 0, 4)) {
                case SubBessel:
                    return {Section(p.high, hz, BesselQ), Section(p.high, hz, BesselQ)};
                case SubButterworth:
                    return {Section(p.high, hz, Butterworth4Q[0]),
                            Section(p.high, hz, Butterworth4Q[1])};
                case SubLinkwitzRiley:
                    // A 24 dB/oct Linkwitz-Riley filter is two equal Butterworth sections in
                    // series, so neither needs a written Q.
                    return {Section(p.high, hz, std::nullopt), Section(p.high, hz, std::nullopt)};
                case SubUser12:
                    return {Section(p.high, hz, q)};
                default:
                    return {Section(p.high, hz, q), Section(p.high, hz, q)};
            }
        }
    }
    return {};
}

// Which setting of the place gives these sections, or why none does.
std::optional<PassSetting> ClassifyPass(const PassPlace& p, const std::vector<EqFilter>& s,
                                        std::string& why) {
    // Expects one or two sections; the caller turns away an empty list, more than two, and pairs
    // at different frequencies. On a null result, why holds the reason without its line number,
    // which the caller puts in front.
    PassSetting out;
    auto q = [&](std::size_t i) { return SectionQ(s[i]); };
    if (s.size() == 1) {
        if (p.shape == PassShape::SubTypes) {
            if (!QInRange(q(0), 0, SubUserQMax)) {
                why = "Q " + Short(q(0)) + " is outside the SUB " + p.name() + "'s " +
                      std::string(QTable[0]) + ".." + std::string(QTable[SubUserQMax]);
                return std::nullopt;
            }
            // A lone section on the SUB becomes USER 12dB even at Q 0.71, because the SUB's named
            // types are all 24 dB/oct.
            out.shapeValue = SubUser12;
            out.qIndex = NearestQIndex(q(0), 0, SubUserQMax);
            out.name = SubTypeNames[SubUser12];
            // The snapped Q, not the asked one, so that the curve error shows what the Q step
            // costs.
            out.sectionQs = {QOfIndex(out.qIndex)};
            return out;
        }
        if (!Near(q(0), ButterworthQ)) {
            why = "the " + EqChannelName(p.block) + " " + p.name() +
                  " is a 12 dB/oct Butterworth (Q 0.71); Q " + Short(q(0)) + " cannot be set";
            return std::nullopt;
        }
        // shapeValue stays 0, the 12 dB word of the places that have a slope word.
        out.name = "Butterworth 12dB";
        out.sectionQs = {ButterworthQ};
        return out;
    }
    // Sorted, so the file may list the two sections in either order.
    double lo = std::min(q(0), q(1)), hi = std::max(q(0), q(1));
    const bool butterworth4 = Near(lo, Butterworth4Q[0]) && Near(hi, Butterworth4Q[1]);
    if (p.shape == PassShape::Slope12or24 && butterworth4) {
        out.shapeValue = 1;
        out.name = "Butterworth 24dB";
        out.sectionQs = {Butterworth4Q[0], Butterworth4Q[1]};
        return out;
    }
    if (p.shape == PassShape::SubTypes) {
        // The named slopes are tried before the user Q. Two sections of Q 0.707 would also pass as
        // USER 24dB, but would then be snapped to a Q step instead of taking the fixed type.
        if (Near(lo, ButterworthQ) && Near(hi, ButterworthQ)) {
            out.shapeValue = SubLinkwitzRiley;
            out.sectionQs = {ButterworthQ, ButterworthQ};
        } else if (Near(lo, BesselQ) && Near(hi, BesselQ)) {
            out.shapeValue = SubBessel;
            out.sectionQs = {BesselQ, BesselQ};
        } else if (butterworth4) {
            out.shapeValue = SubButterworth;
            out.sectionQs = {Butterworth4Q[0], Butterworth4Q[1]};
        } else if (Near(lo, hi)) {
            // Both sections share one Q word, so the two Qs must lie within 1 % of each other; the
            // lower one is snapped and stands for both. A pair such as 0.6 and 0.9 falls through
            // to the refusal.
            if (!QInRange(lo, 0, SubUserQMax)) {
                why = "Q " + Short(lo) + " is outside the SUB " + p.name() + "'s " +
                      std::string(QTable[0]) + ".." + std::string(QTable[SubUserQMax]);
                return std::nullopt;
            }
            out.shapeValue = SubUser24;
            out.qIndex = NearestQIndex(lo, 0, SubUserQMax);
            out.sectionQs = {QOfIndex(out.qIndex), QOfIndex(out.qIndex)};
        } else {
            why = "two sections of Q " + Short(lo) + " and " + Short(hi) +
                  " make no slope the SUB " + p.name() + " has";
            return std::nullopt;
        }
        out.name = SubTypeNames[out.shapeValue];
        return out;
    }
    // Reached by a pair on a place outside the SUB that is not the fourth-order Butterworth, and
    // by any pair where the slope is fixed at 12 dB/oct.
    why = "the " + EqChannelName(p.block) + " " + p.name() +
          (p.shape == PassShape::Slope12or24 ? " is a 12 or 24 dB/oct Butterworth"
                                             : " is a 12 dB/oct Butterworth");
    return std::nullopt;
}

constexpr std::array<const char*, 3> BandTypeNames{"PEQ", "LSEQ", "HSEQ"};

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// MicB is absent although EqChannelName gives it the MIC name: import and export accept MicA for
// the microphones.
bool HasEqChannel(int block) {
    return block == Music || block == MicA || block == Echo || block == Main || block == Sub ||
           block == Center || block == Sur;
}

std::string EqChannelName(int block) {
    switch (block) {
        case Music:
            return "Music";
        case MicA:
        case MicB:
            return "MIC";
        case Echo:
            return "Effect";
        case Main:
            return "Main";
        case Center:
            return "Center";
        case Sub:
            return "SUB";
        case Sur:
            return "SUR";
        default:
            return "";
    }
}

// Accepts the tab's name or the block table's own name, in any mix of capitals; the first block in
// the list that matches wins. Returns -1 for an unknown name.
int EqChannelByName(std::string_view name) {
    const std::string wanted = Lower(name);
    for (int block : {int(Music), int(MicA), int(Echo), int(Main), int(Center), int(Sub), int(Sur)})
        if (Lower(EqChannelName(block)) == wanted || Lower(Blocks[block].name) == wanted)
            return block;
    return -1;
}

// Gives every band, flat ones too, in band order, then the high-pass and the low-pass sections. A
// block without an EQ channel gives an empty list. Values come from the model's mirror, not from
// the device.
std::vector<EqFilter> ChannelFilters(const ParameterModel& model, int block) {
    std::vector<EqFilter> out;
    if (!HasEqChannel(block)) return out;
    const int start = EqBandStart(block);
    for (int b = 0; b < EqBandCount(block); ++b) {
        // The band's other words are reached as offsets from this type word.
        const int t = EqWordIndex(start, b, SlotType);
        const int type = std::clamp(model.Mirror(block, t), 0, 2);
        EqFilter f;
        f.type = type == 0   ? FilterType::Peak
                 : type == 1 ? FilterType::LowShelf
                             : FilterType::HighShelf;
        f.typeText = type == 0 ? "PK" : type == 1 ? "LSC" : "HSC";
        f.frequency = FrequencyOfIndex(model.Mirror(block, t + SlotFrequency));
        f.gain = GainOfStep(std::clamp(model.Mirror(block, t + SlotGain), 0, GainStepMax));
        // Peaks and shelves keep their Q in separate words with separate top steps, so the type
        // decides which word counts.
        f.q = QOfIndex(type == 0 ? std::clamp(model.Mirror(block, t + SlotPeakQ), 0, PeakQMax)
                                 : std::clamp(model.Mirror(block, t + SlotShelfQ), 0, ShelfQMax));
        out.push_back(f);
    }
    for (bool high : {true, false})
        if (const PassPlace* p = PassPlaceOf(block, high))
            for (EqFilter& s : PassSections(*p, model)) out.push_back(s);
    return out;
}

std::string ExportChannelEq(const ParameterModel& model, int block, EqFormat format) {
    return WriteEqText(ChannelFilters(model, block), format,
                       "Vantrel En, " + EqChannelName(block) + " EQ");
}

namespace {

std::string Joined(const std::vector<std::string>& names, const char* between = ", ") {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) out += (i ? between : "") + names[i];
    return out;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The Channel: selection a filter stands under; empty: every channel.
const std::vector<std::string>& SelectionOf(const EqText& text, const EqFilter& f) {
    // Static because the function returns a reference: the empty list has to outlive the call.
    static const std::vector<std::string> every;
    return f.channelSection < 0 ? every : text.channelSections[f.channelSection].channels;
}

// The empty selection comes from filters standing above the first Channel: line, which hold for
// every channel.
bool Selects(const std::vector<std::string>& selection, const std::string& channel) {
    return selection.empty() ||
           std::find(selection.begin(), selection.end(), channel) != selection.end();
}

CookbookShape BandShape(int type) {
    return type == 0   ? CookbookShape::Peak
           : type == 1 ? CookbookShape::LowShelf
                       : CookbookShape::HighShelf;
}

// A filter of the file as the Cookbook runs it; OFF and unknown filters give nothing.
std::vector<CookbookSection> AskedSections(const EqFilter& f) {
    // Without a frequency there is nothing to evaluate, so such a filter leaves the curve as it
    // is.
    if (!f.on || !f.frequency) return {};
    switch (f.type) {
        case FilterType::Peak:
            return {{CookbookShape::Peak, *f.frequency, f.gain.value_or(0), f.q.value_or(1)}};
        case FilterType::LowShelf:
        case FilterType::HighShelf:
            // A shelf given by a slope in dB has no Q to compute with; SortFilters refuses it in
            // any case.
            if (f.slopeDb) return {};
            return {{f.type == FilterType::LowShelf ? CookbookShape::LowShelf
                                                    : CookbookShape::HighShelf,
                     *f.frequency, f.gain.value_or(0), f.q.value_or(ButterworthQ)}};
        case FilterType::HighPass:
        case FilterType::HighPassQ:
            return {{CookbookShape::HighPass, *f.frequency, 0, SectionQ(f)}};
        case FilterType::LowPass:
        case FilterType::LowPassQ:
            return {{CookbookShape::LowPass, *f.frequency, 0, SectionQ(f)}};
        case FilterType::Other:
            break;
    }
    return {};
}

void Append(std::vector<CookbookSection>& to, const std::vector<CookbookSection>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// A gain exactly between two 0.2 dB steps.
bool IsGainTie(double db) {
    // The gain in steps above the floor: 0.1 dB is 120.5, a tie between 0.0 and 0.2 dB. The
    // tolerance is there because a decimal such as 0.1 has no exact double.
    const double x = (db - GainFloorDb) * GainStepsPerDb;
    return std::abs(x - std::floor(x) - 0.5) < 1e-9;
}

}  // namespace

EqImportPlan PlanEqImport(const EqText& text, const ParameterModel& model, int block,
                          bool firstBandsOnly) {
    EqImportOptions options;
    options.firstBandsOnly = firstBandsOnly;
    return PlanEqImport(text, model, block, options);
}

namespace {

// What the steps of PlanEqImport hand on to each other.
struct ImportWork {
    // Holds references to the text, the model and the options, and the filter pointers below point
    // into the text. All three must outlive it and the text's filters must not be moved; it lives
    // within one PlanEqImport call.
    ImportWork(const EqText& text, const ParameterModel& model, int block,
               const EqImportOptions& options)
        : text(text),
          model(model),
          block(block),
          options(options),
          channel(EqChannelName(block)),
          bands(EqBandCount(block)) {}

    const EqText& text;
    const ParameterModel& model;
    int block;
    const EqImportOptions& options;
    std::string channel;  // the tab's name
    int bands;
    std::string wanted;  // the Equalizer APO channel asked for, in capitals; empty: any
    std::vector<const EqFilter*> chosen;  // the filters of that channel
    std::vector<int> otherChannelLines;
    std::vector<const EqFilter*> bandFilters, highs, lows;
    // askedCurve holds the filters that were given a place, at the file's values; unitCurve holds
    // the same ones after snapping; askedWhole also holds those left out for want of bands.
    // FinishPlan compares them.
    std::vector<CookbookSection> askedCurve, askedWhole, unitCurve;
};

// Equalizer APO's Channel: sections: one channel of the file, never several merged. False
// when the file's channels refuse the import.
bool ChooseApoChannel(ImportWork& w, EqImportPlan& plan) {
    const EqText& text = w.text;
    const std::string& file = w.options.fileName;
    std::vector<std::string> named;  // every channel a Channel: line names, in order
    for (const ChannelSection& c : text.channelSections)
        for (const std::string& n : c.channels)
            if (std::find(named.begin(), named.end(), n) == named.end()) named.push_back(n);
    // The distinct selections that filters really stand under; a Channel: line with no filter
    // below it adds none. Filters above the first such line count as one more selection, the empty
    // one.
    std::vector<std::vector<std::string>> selections;
    for (const EqFilter& f : text.filters) {
        const std::vector<std::string>& s = SelectionOf(text, f);
        if (std::find(selections.begin(), selections.end(), s) == selections.end())
            selections.push_back(s);
    }
    const bool several = selections.size() > 1;
    // Made upper case to be compared with the names in the sections; a request for "l" finds "L".
    w.wanted = Upper(w.options.apoChannel);
    // Several selections need a choice. With just one in use, even one that names two channels,
    // the filters are the same for each and are taken without asking.
    if (several && w.wanted.empty()) {
        std::vector<std::string> lines;
        for (const ChannelSection& c : text.channelSections)
            lines.push_back("\"" + c.text + "\" (line " + std::to_string(c.line) + ")");
        plan.apoChannels = named;
        plan.refusals.push_back(file + " has filters for several channels: " + Joined(lines) +
                                "; one EQ takes one of them: name it (" + Joined(named) + ")");
        return false;
    }
    // Asking for a channel is accepted in a file that has no Channel: lines; there it is answered
    // with a note later on.
    if (!w.wanted.empty() && !text.channelSections.empty() &&
        std::find(named.begin(), named.end(), w.wanted) == named.end()) {
        plan.apoChannels = named;
        plan.refusals.push_back("no Channel: line of " + file + " names " + w.options.apoChannel +
                                "; it names " + Joined(named));
        return false;
    }
    for (const EqFilter& f : text.filters) {
        // The wanted channel gets the filters that name it and those that hold for every channel.
        // The rest are kept by line number for the note.
        if (w.wanted.empty() || Selects(SelectionOf(text, f), w.wanted))
            w.chosen.push_back(&f);
        else
            w.otherChannelLines.push_back(f.line);
    }
    return true;
}

// False when no chosen filter is on, with the refusal that says why.
bool HasFilterOn(const ImportWork& w, EqImportPlan& plan) {
    // One filter that is on is enough; those that are off are noted later. Otherwise the most
    // telling reason is given: filters present but all off, then a GraphicEQ curve, then no filter
    // at all.
    if (std::any_of(w.chosen.begin(), w.chosen.end(), [](const EqFilter* f) { return f->on; }))
        return true;
    const std::string& file = w.options.fileName;
    if (!w.chosen.empty()) {
        plan.refusals.push_back("no parametric filter in " + file + " is ON; nothing to import");
    } else if (w.text.graphicEqLine > 0) {
        plan.refusals.push_back(
            "no parametric filter in " + file + ": line " + std::to_string(w.text.graphicEqLine) +
            " is a GraphicEQ curve, which the unit's bands cannot follow; export the "
            "parametric filters instead (AutoEq's ParametricEQ.txt, or REW's filter "
            "settings)");
    } else {
        plan.refusals.push_back("no parametric filter in " + file);
    }
    return false;
}

// What of the file the unit does not follow: the preamp, other channels, lines not read.
void NoteWhatIsNotFollowed(const ImportWork& w, EqImportPlan& plan) {
    // These add notes and never refusals, so they do not keep the plan from being written.
    const EqText& text = w.text;
    if (text.preamp && *text.preamp != 0)
        plan.notes.push_back(
            "line " + std::to_string(text.preampLine) + ": Preamp " + Short(*text.preamp) +
            " dB is not applied: the unit's EQ has no preamp; set the level by hand");
    if (!w.wanted.empty() && text.channelSections.empty())
        plan.notes.push_back(w.options.fileName +
                             " has no Channel: lines: every filter is for every channel");
    else if (!w.wanted.empty())
        plan.notes.push_back("only the filters for channel " + w.wanted + " are imported" +
                             (w.otherChannelLines.empty()
                                  ? std::string()
                                  : "; " + Lines(w.otherChannelLines) +
                                        AreOrIs(w.otherChannelLines) + " for other channels and" +
                                        AreOrIs(w.otherChannelLines) + " left out"));
    // Once a channel has been chosen, Channel: lines have done their work and are not reported as
    // ignored. The rfind from position 0 is a test for the prefix.
    for (const EqTextLine& l : text.unfollowed)
        if (w.wanted.empty() || Upper(l.text).rfind("CHANNEL", 0) != 0)
            plan.notes.push_back("line " + std::to_string(l.line) + ": \"" + l.text +
                                 "\" is not followed: every filter goes to the " + w.channel +
                                 " EQ");
}

// Each filter that is on goes to the bands, the high-pass or the low-pass, or is refused.
void SortFilters(ImportWork& w, EqImportPlan& plan) {
    for (const EqFilter* fp : w.chosen) {
        const EqFilter& f = *fp;
        const std::string at = "line " + std::to_string(f.line) + ": ";
        // Skipped before the curves are touched, as a filter that is off has no part in the asked
        // response.
        if (!f.on) {
            plan.notes.push_back(at + f.typeText + " is OFF and is not imported");
            continue;
        }
        // Added before the filter is sorted, so that band filters dropped later for want of room
        // still count in the whole file's curve.
        Append(w.askedWhole, AskedSections(f));
        if (f.type == FilterType::Other) {
            plan.refusals.push_back(at + f.typeText +
                                    ": the unit has no such filter (its bands are PEQ, LSEQ "
                                    "and HSEQ, its pass filters 12 and 24 dB/oct)");
        } else if (f.slopeDb) {
            plan.refusals.push_back(at + f.typeText +
                                    ": the unit's shelves take a Q, not a slope in dB");
        } else if (IsPassType(f.type)) {
            (IsHighPass(f.type) ? w.highs : w.lows).push_back(&f);
        } else {
            w.bandFilters.push_back(&f);
        }
    }
}

// More band filters than bands: refused, or with the first bands only, the rest left out.
void LeaveOutExtraFilters(ImportWork& w, EqImportPlan& plan) {
    if (int(w.bandFilters.size()) <= w.bands) return;
    // Filters take bands in file order, so the ones past the last band are left out. Their lines
    // are recorded in both cases below, since PlanEqImport reads them to tell what kind of refusal
    // this is.
    for (std::size_t i = w.bands; i < w.bandFilters.size(); ++i)
        plan.leftOutLines.push_back(w.bandFilters[i]->line);
    const std::string left = Lines(plan.leftOutLines);
    if (w.options.firstBandsOnly) {
        plan.notes.push_back("Only the first " + std::to_string(w.bands) +
                             " filters are imported; " + left + AreOrIs(plan.leftOutLines) +
                             " left out");
        // Cut to the number of bands so that the later steps see a full EQ. In the refused case
        // the list stays long, and the later loops stop at the band count themselves.
        w.bandFilters.resize(w.bands);
    } else {
        plan.refusals.push_back("The " + w.channel + " EQ has " + std::to_string(w.bands) +
                                " bands and the file has " + std::to_string(w.bandFilters.size()) +
                                " filters: " + left + " would be left out");
    }
}

// Band b (from 0) takes filter f: snapped to the unit's steps, or refused when out of range.
void PlanBand(ImportWork& w, EqImportPlan& plan, std::size_t b, const EqFilter& f) {
    // Expects the filter to hold a frequency and a gain; a missing Q alone has a default here.
    const std::string at = "line " + std::to_string(f.line) + ": ";
    const int type = f.type == FilterType::Peak ? 0 : f.type == FilterType::LowShelf ? 1 : 2;
    const double q = f.q.value_or(ButterworthQ);  // a shelf without Q: 12 dB/oct, Q 0.71
    const int qTop = type == 0 ? PeakQMax : ShelfQMax;
    // The three ranges are all checked before giving up, so the operator learns of every bad value
    // in one go.
    bool fits = true;
    if (!FrequencyInRange(*f.frequency)) {
        plan.refusals.push_back(at + "Fc " + Short(*f.frequency) + " Hz is outside the unit's " +
                                std::string(FrequencyTable.front()) + ".." +
                                std::string(FrequencyTable.back()) + " Hz");
        fits = false;
    }
    if (!GainInRange(*f.gain)) {
        plan.refusals.push_back(at + "Gain " + Short(*f.gain) +
                                " dB is outside the unit's -24.0..12.0 dB");
        fits = false;
    }
    if (!QInRange(q, 0, qTop)) {
        plan.refusals.push_back(at + "Q " + Short(q) + " is outside the unit's " +
                                std::string(QTable[0]) + ".." + std::string(QTable[qTop]) +
                                (type == 0 ? "" : " for a shelf"));
        fits = false;
    }
    if (!fits) return;
    const int fi = NearestFrequencyIndex(*f.frequency);
    const int gs = std::clamp(GainStepOf(*f.gain), 0, GainStepMax);
    const int qi = NearestQIndex(q, 0, qTop);
    if (IsGainTie(*f.gain))
        plan.notes.push_back(at + "Gain " + Short(*f.gain) +
                             " dB lies halfway between two 0.2 dB steps; it takes " +
                             FixedText(GainOfStep(gs), 1) +
                             " dB, the even step, as a gain typed into the window does");

    FilterReport r;
    r.line = f.line;
    r.place = "band " + std::to_string(b + 1);
    r.asked = f;
    // The default Q is put into the asked side too, so that the report has a number to measure the
    // Q error against.
    r.asked.q = q;
    r.unit = f;
    r.unit.frequency = FrequencyOfIndex(fi);
    r.unit.gain = GainOfStep(gs);
    r.unit.q = QOfIndex(qi);
    r.unitType = BandTypeNames[type];
    plan.filters.push_back(r);

    const int block = w.block;
    const int t = EqWordIndex(EqBandStart(block), int(b), SlotType);
    // The last field marks the word as a band word, which ApplyEqImport sends through WriteEqBand.
    plan.writes.push_back({MakeAddress(block, t), type, true});
    plan.writes.push_back({MakeAddress(block, t + SlotFrequency), fi, true});
    plan.writes.push_back({MakeAddress(block, t + SlotGain), gs, true});
    // Just the Q word that the new type uses is written; the other one keeps its value.
    plan.writes.push_back({MakeAddress(block, t + (type == 0 ? SlotPeakQ : SlotShelfQ)), qi, true});
    w.askedCurve.push_back({BandShape(type), *f.frequency, *f.gain, q});
    w.unitCurve.push_back({BandShape(type), *r.unit.frequency, *r.unit.gain, *r.unit.q});
}

// The bands no filter of the file takes are set flat.
void SetRestFlat(const ImportWork& w, EqImportPlan& plan) {
    const std::size_t used = w.bandFilters.size();
    // A full EQ has nothing to flatten, and neither the writes nor the note below would make
    // sense.
    if (int(used) >= w.bands) return;
    for (int b = int(used); b < w.bands; ++b) {
        const int t = EqWordIndex(EqBandStart(w.block), b, SlotType);
        plan.writes.push_back({MakeAddress(w.block, t), 0, true});
        // Type and gain are enough: a peak of 0 dB has no effect at any frequency or Q, so those
        // words are left as they were.
        plan.writes.push_back({MakeAddress(w.block, t + SlotGain), FlatGainStep, true});
    }
    // Seven filters on ten bands give "bands 8..10"; nine give "band 10".
    plan.notes.push_back(used + 1 == std::size_t(w.bands)
                             ? "band " + std::to_string(w.bands) + " is set flat (PEQ, 0 dB)"
                             : "bands " + std::to_string(used + 1) + ".." +
                                   std::to_string(w.bands) + " are set flat (PEQ, 0 dB)");
}

// The file's high-pass (or low-pass) sections onto the channel's one pass filter.
void PlanPassFilter(ImportWork& w, EqImportPlan& plan, bool high) {
    const std::vector<const EqFilter*>& sections = high ? w.highs : w.lows;
    // A file without such a section leaves the channel's pass filter as it stands; unlike the
    // unused bands, it is not reset.
    if (sections.empty()) return;
    const int block = w.block;
    const std::string& channel = w.channel;
    const std::string name = high ? "high-pass" : "low-pass";
    const std::string at = "line " + std::to_string(sections[0]->line) + ": ";
    const PassPlace* p = PassPlaceOf(block, high);
    if (!p) {
        plan.refusals.push_back(at + sections[0]->typeText + ": the " + channel +
                                " channel has no " + name);
        return;
    }
    // Two sections count as one 24 dB/oct filter when their frequencies lie within 1 %: 80 and
    // 80.5 Hz do, 80 and 82 Hz do not. The first one's frequency then stands for both.
    if (sections.size() > 2 ||
        (sections.size() == 2 && !Near(*sections[0]->frequency, *sections[1]->frequency))) {
        plan.refusals.push_back(at + "the " + channel + " channel has one " + name +
                                "; the file has " + std::to_string(sections.size()) +
                                " that do not make one 24 dB/oct filter at one Fc");
        return;
    }
    const double hz = *sections[0]->frequency;
    // The limits are those of this place, which can be narrower than the whole table that the
    // bands use.
    if (!FrequencyInRange(hz, p->firstIndex(), p->lastIndex())) {
        plan.refusals.push_back(at + "Fc " + Short(hz) + " Hz is outside the " + channel + " " +
                                name + "'s " + std::string(FrequencyTable[p->firstIndex()]) + ".." +
                                std::string(FrequencyTable[p->lastIndex()]) + " Hz");
        return;
    }
    std::vector<EqFilter> s;
    s.reserve(sections.size());
    for (const EqFilter* f : sections) s.push_back(*f);
    std::string why;
    const std::optional<PassSetting> setting = ClassifyPass(*p, s, why);
    if (!setting) {
        plan.refusals.push_back(at + why);
        return;
    }
    // Searched within the place's own indexes, so wordOfIndex yields a word that the filter can
    // take and not its off word.
    const int fi = NearestFrequencyIndex(hz, p->firstIndex(), p->lastIndex());
    FilterReport r;
    r.line = sections[0]->line;
    r.place = name;
    r.asked = s[0];
    r.unit = s[0];
    r.unit.frequency = FrequencyOfIndex(fi);
    // A fixed slope has no Q step; the report then repeats the asked Q and shows no error for it.
    if (setting->qIndex >= 0) r.unit.q = QOfIndex(setting->qIndex);
    r.unitType = setting->name;
    plan.filters.push_back(r);
    // Not a band word: pass filters are sent through WriteParam.
    plan.writes.push_back({MakeAddress(block, p->frequencyWord), p->wordOfIndex(fi), false});
    if (p->shapeWord >= 0)
        plan.writes.push_back({MakeAddress(block, p->shapeWord), setting->shapeValue, false});
    if (setting->qIndex >= 0)
        plan.writes.push_back({MakeAddress(block, p->qWord), setting->qIndex, false});
    // Each section is added at its own frequency and Q from the file, while the unit's sections
    // below all sit at the one snapped frequency, so a small difference within the pair shows up
    // in the curve error.
    for (const EqFilter& section : s) Append(w.askedCurve, AskedSections(section));
    const CookbookShape shape = high ? CookbookShape::HighPass : CookbookShape::LowPass;
    for (double q : setting->sectionQs) w.unitCurve.push_back({shape, *r.unit.frequency, 0, q});
}

// A plan that may be written: how near the unit's curve comes, and what the operator should
// know of the channel's state.
void FinishPlan(const ImportWork& w, EqImportPlan& plan) {
    // Covers the filters that were given a place. Bands set flat add 0 dB to the unit's side and
    // so are not listed.
    plan.largestCurveErrorDb = LargestCookbookDifference(w.askedCurve, w.unitCurve);
    // In a plan that may be written, lines are left out just when the first bands were asked for.
    if (!plan.leftOutLines.empty())
        plan.wholeFileCurveErrorDb = LargestCookbookDifference(w.askedWhole, w.unitCurve);
    if (w.block == Music)
        plan.notes.push_back(std::string("the Music bands go to the ") +
                             (w.model.currentScene == 0 ? "Sing" : "Disco") + " scene on show");
    // The word in front of the first band is the channel's EQ PASS switch. The import reports it
    // and does not change it.
    if (w.model.Mirror(w.block, EqBandStart(w.block) - 1) != 0)
        plan.notes.push_back("the " + w.channel +
                             " EQ is passed (EQ PASS is on): the unit holds the new bands but "
                             "plays none of them until EQ PASS is off");
}

}  // namespace

EqImportPlan PlanEqImport(const EqText& text, const ParameterModel& model, int block,
                          const EqImportOptions& options) {
    EqImportPlan plan;
    plan.block = block;
    if (!HasEqChannel(block)) {
        plan.refusals.push_back("This tab has no EQ.");
        return plan;
    }
    ImportWork w(text, model, block, options);
    // Both steps record their refusal before returning false, and ChooseApoChannel has to run
    // first because it fills the list that HasFilterOn reads.
    if (!ChooseApoChannel(w, plan) || !HasFilterOn(w, plan)) return plan;
    NoteWhatIsNotFollowed(w, plan);
    SortFilters(w, plan);
    LeaveOutExtraFilters(w, plan);
    // Bounded by the band count as well: a file with too many filters still gets its first ones
    // checked, so their refusals appear beside the one about the count.
    for (std::size_t b = 0; b < w.bandFilters.size() && int(b) < w.bands; ++b)
        PlanBand(w, plan, b, *w.bandFilters[b]);
    SetRestFlat(w, plan);
    for (bool high : {true, false}) PlanPassFilter(w, plan, high);

    plan.ok = plan.refusals.empty();
    // Too many filters add exactly one refusal, so a total of one means that nothing else stands
    // in the way. The same import with firstBandsOnly set would then be accepted.
    plan.tooManyFiltersOnly =
        !plan.leftOutLines.empty() && !options.firstBandsOnly && plan.refusals.size() == 1;
    if (!plan.ok) {
        // Steps before or after a refusal may have added writes; they are dropped so that no part
        // of a refused file can be sent.
        plan.writes.clear();
        return plan;
    }
    FinishPlan(w, plan);
    return plan;
}

// Does nothing for a refused plan. The writes go out in the plan's order: band by band, then the
// flat bands, then the high-pass and the low-pass.
void ApplyEqImport(const EqImportPlan& plan, ParamWriter& writer) {
    if (!plan.ok) return;
    for (const WordWrite& w : plan.writes) {
        if (w.band)
            writer.WriteEqBand(w.address, w.value);
        else
            writer.WriteParam(w.address, w.value);
    }
}

std::string ImportReportText(const EqImportPlan& plan) {
    std::string out;
    // A refused plan lists its refusals and nothing else; its notes and filter reports are not
    // printed.
    if (!plan.ok) {
        out += "Nothing was written:\n";
        for (const std::string& r : plan.refusals) out += "  " + r + "\n";
        return out;
    }
    for (const FilterReport& r : plan.filters) {
        out += r.place + " (line " + std::to_string(r.line) + ", " + r.asked.typeText + "): asked";
        if (r.asked.frequency) out += " Fc " + Short(*r.asked.frequency) + " Hz";
        if (r.asked.gain) out += " Gain " + Short(*r.asked.gain) + " dB";
        if (r.asked.q) out += " Q " + Short(*r.asked.q, 4);
        out += "; unit " + r.unitType;
        if (r.unit.frequency) out += " " + Short(*r.unit.frequency, 1) + " Hz";
        if (r.unit.gain) out += " " + FixedText(*r.unit.gain, 1) + " dB";
        if (r.unit.q) out += " Q " + FixedText(*r.unit.q, 2);
        out += "; error";
        // The unit's side was copied from the asked one before snapping, so whenever it has a
        // frequency the asked side has one too.
        if (r.unit.frequency) {
            const double d = *r.unit.frequency - *r.asked.frequency;
            // The plus sign is added by hand, as a negative number brings its own and zero takes
            // none. Asked 1000 Hz and set to 1010 Hz reads "+10 Hz (+1 %)".
            out += " " + std::string(d > 0 ? "+" : "") + Short(d, 1) + " Hz (" +
                   (d > 0 ? "+" : "") + Short(100 * d / *r.asked.frequency, 1) + " %)";
        }
        if (r.unit.gain) {
            const double d = *r.unit.gain - *r.asked.gain;
            out += " " + std::string(d > 0 ? "+" : "") + Short(d) + " dB";
        }
        if (r.unit.q && r.asked.q) {
            // Relative, where gain is a plain difference: 0.75 for an asked 0.71 is +5.6 %.
            const double d = *r.unit.q / *r.asked.q - 1;
            out += " Q " + std::string(d > 0 ? "+" : "") + Short(100 * d, 1) + " %";
        }
        out += "\n";
    }
    out += "Largest difference between the asked and the unit's curve, 20 Hz..20 kHz: " +
           FixedText(plan.largestCurveErrorDb, 2) + " dB\n";
    if (plan.wholeFileCurveErrorDb)
        out += "Against the whole file, " + Lines(plan.leftOutLines) +
               " included: " + FixedText(*plan.wholeFileCurveErrorDb, 2) + " dB\n";
    for (const std::string& n : plan.notes) out += n + "\n";
    return out;
}

}  // namespace vantrel
