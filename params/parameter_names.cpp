#include "params/parameter_names.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "params/block_table.h"
#include "params/control_descriptions.h"
#include "params/value_kinds.h"

namespace vantrel {

namespace {

const std::vector<std::string> OffOn{"off", "on"};
const std::vector<std::string> PhaseChoices{"-", "+"};  // the phase button's captions

// Words in address order while the table is built; a word met twice must bear one name.
class Builder {
  public:
    ParameterName& add(ParamAddress address, const std::string& name, int kind, int maximum) {
        auto [it, fresh] = words_.try_emplace(address);
        ParameterName& p = it->second;
        if (!fresh) {
            if (p.name != name)
                throw std::logic_error("word named twice: " + p.name + " / " + name);
            return p;
        }
        p.address = address;
        p.name = name;
        p.kind = kind;
        p.unit = PhysicalUnitOfKind(kind);
        p.maximum = maximum;
        return p;
    }
    void addChoices(ParamAddress address, const std::string& name,
                    const std::vector<std::string>& choices) {
        add(address, name, NoValueKind, int(choices.size()) - 1).choices = choices;
    }
    void addChoice(ParamAddress address, const std::string& name, int value,
                   const std::string& text) {
        ParameterName& p = add(address, name, NoValueKind, 0);
        if (int(p.choices.size()) <= value) p.choices.resize(value + 1);
        p.choices[value] = text;
        p.maximum = int(p.choices.size()) - 1;
    }

    std::vector<ParameterName> finish() {
        // Group B of the MIC tab: the same controls, the same names with "MIC B".
        std::vector<ParameterName> groupB;
        for (const auto& [address, p] : words_) {
            if (BlockOf(address) != MicA) continue;
            ParameterName b = p;
            b.address = MakeAddress(MicB, IndexOf(address));
            const std::string mic = "MIC";
            if (b.name.compare(0, mic.size(), mic) != 0)
                throw std::logic_error("MIC word without MIC in its name: " + b.name);
            b.name = "MIC B" + b.name.substr(mic.size());
            groupB.push_back(std::move(b));
        }
        for (ParameterName& b : groupB) words_.emplace(b.address, std::move(b));
        std::vector<ParameterName> table;
        for (auto& entry : words_) table.push_back(std::move(entry.second));
        return table;
    }

  private:
    std::map<ParamAddress, ParameterName> words_;
};

void AddGroupWords(Builder& words) {
    for (const GroupDesc& group : ControlGroups()) {
        for (const RowDesc& row : group.rows) {
            switch (row.type) {
                case RowDesc::Type::Slider: {
                    const SliderDesc& s = row.slider;
                    words.add(s.address, s.accessible, s.kind, s.maximum);
                    if (!s.phase.empty())
                        words.addChoices(s.phaseAddress, PhaseTitle(s), PhaseChoices);
                    break;
                }
                case RowDesc::Type::Buttons:
                    for (const ButtonDesc& b : row.buttons) {
                        if (b.role == ButtonRole::Mute)
                            words.addChoices(b.address, b.accessible, OffOn);
                        else if (!b.word.empty())
                            words.addChoice(b.address, b.word, b.value, b.caption);
                    }
                    break;
                case RowDesc::Type::List:
                    words.addChoices(row.list.address, row.list.accessible, row.list.items);
                    break;
            }
        }
    }
}

void AddEqWords(Builder& words) {
    const std::vector<std::string>& types = BandTypeItems();
    for (const EqAreaDesc& area : EqAreas()) {
        const int start = EqBandStart(area.block);
        for (int b = 0; b < EqBandCount(area.block); ++b) {
            const EqBandTitles t = BandTitles(area, b + 1);
            auto at = [&](int slot) {
                return MakeAddress(area.block, start + EqSlotsPerBand * b + slot);
            };
            words.add(at(SlotType), t.type, kind::EqType, int(types.size()) - 1).choices = types;
            words.add(at(SlotFrequency), t.frequency, kind::EqFrequency,
                      ValueKindOf(kind::EqFrequency).max);
            words.add(at(SlotGain), t.gain, kind::EqGain, ValueKindOf(kind::EqGain).max);
            words.add(at(SlotPeakQ), t.q, kind::EqQ, EqQMax(false));
            words.add(at(SlotShelfQ), t.shelfQ, kind::EqQ, EqQMax(true));
        }
        words.addChoices(EqPassAddress(area.block), EqPassTitle(area), OffOn);
    }
}

std::vector<ParameterName> MakeTable() {
    Builder words;
    AddGroupWords(words);
    AddEqWords(words);
    return words.finish();
}

bool EndsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string PhysicalUnitOfKind(int kind) {
    const KindScale& k = ValueKindOf(kind);
    switch (k.unitPlacement) {
        case UnitPlacement::After:
        case UnitPlacement::Before:
            return std::string(k.unitLabel);
        case UnitPlacement::Column: {
            // "Fre(Hz)" -> "Hz"; "Q" has none.
            const std::string label(k.unitLabel);
            const size_t open = label.find('(');
            if (open == std::string::npos || !EndsWith(label, ")")) return {};
            return label.substr(open + 1, label.size() - open - 2);
        }
        case UnitPlacement::None:
            break;
    }
    if (kind == kind::HighPass || kind == kind::EffectLowPass || kind == kind::EffectHighPass)
        return std::string(HzSuffix);
    return {};
}

const std::vector<ParameterName>& ParameterNames() {
    static const std::vector<ParameterName> table = MakeTable();
    return table;
}

const ParameterName* FindParameter(ParamAddress address) {
    const std::vector<ParameterName>& table = ParameterNames();
    const auto it =
        std::lower_bound(table.begin(), table.end(), address,
                         [](const ParameterName& p, ParamAddress a) { return p.address < a; });
    return it != table.end() && it->address == address ? &*it : nullptr;
}

const ParameterName* FindParameter(std::string_view name) {
    static const std::map<std::string, const ParameterName*, std::less<>> byName = [] {
        std::map<std::string, const ParameterName*, std::less<>> m;
        for (const ParameterName& p : ParameterNames()) m.emplace(p.name, &p);
        return m;
    }();
    const auto it = byName.find(name);
    return it != byName.end() ? it->second : nullptr;
}

std::string ParameterValueText(const ParameterName& parameter, int step) {
    step = std::clamp(step, parameter.minimum, parameter.maximum);
    if (!parameter.choices.empty() && step < int(parameter.choices.size()))
        return parameter.choices[step];
    std::string text = FormatKindValue(parameter.kind, step);
    if (parameter.unit.empty() || text == FilterOffText) return text;
    if (ValueKindOf(parameter.kind).unitPlacement == UnitPlacement::Before)
        return parameter.unit + " " + text;
    // The pass filters' texts carry their "Hz" already.
    if (EndsWith(text, parameter.unit)) text.resize(text.size() - parameter.unit.size());
    return text + " " + parameter.unit;
}

std::string ParameterRangeText(const ParameterName& parameter) {
    if (!parameter.choices.empty()) {
        std::string text;
        const size_t n = parameter.choices.size();
        for (size_t i = 0; i < n; ++i) {
            if (i > 0) text += i + 1 == n ? " or " : ", ";
            text += parameter.choices[i];
        }
        return text;
    }
    // An end that switches a filter off is named apart from the range of frequencies.
    int low = parameter.minimum;
    int high = parameter.maximum;
    std::string before, after;
    if (high > low && ParameterValueText(parameter, low) == FilterOffText) {
        before = std::string(FilterOffText) + ", ";
        ++low;
    }
    if (high > low && ParameterValueText(parameter, high) == FilterOffText) {
        after = ", " + std::string(FilterOffText);
        --high;
    }
    return before + ParameterValueText(parameter, low) + " to " +
           ParameterValueText(parameter, high) + after;
}

}  // namespace vantrel
