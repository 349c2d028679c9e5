#include "eq/band_set.h"

#include <algorithm>

#include "params/block_table.h"
#include "params/parameter_model.h"
#include "params/value_tables.h"

namespace vantrel {

namespace {

// The unit may hold any word; a table is read at its nearest end.
template <typename Table>
float Entry(const Table& table, int index) {
    return float(table[std::clamp(index, 0, int(table.size()) - 1)]);
}

constexpr int HighPassBase = 100;
constexpr int LowPassBase = 200;
constexpr int Butterworth12 = 2;
constexpr int Butterworth24 = 5;
constexpr int EffectLowPassFirstEntry = 168;  // the effects' low-pass starts at 500.0 Hz
constexpr int EffectLowPassOff = 194;
constexpr float LowPassOffFrequency = 20600.0f;

class Loader {
  public:
    Loader(EqBandSet& set, const ParameterModel& model, int group)
        : set_(set), model_(model), group_(group) {}

    float word(int index) const { return float(model_.Mirror(group_, index)); }
    int intWord(int index) const { return model_.Mirror(group_, index); }
    ParamAddress address(int index) const { return MakeAddress(group_, index); }

    // A high-pass whose frequency word counts from 1, 0 meaning off.
    EqBandEntry& highPass(int entry, int frequencyWord, int kindOn) {
        EqBandEntry& e = fresh(entry);
        const int w = intWord(frequencyWord);
        e.kind = w == 0 ? HighPassBase : kindOn;
        e.frequency = w == 0 ? HighPassOffFrequency : Entry(FrequencyTableHz, w - 1);
        e.frequencyWord = address(frequencyWord);
        e.coding = FrequencyCoding::FromOne;
        return e;
    }
    EqBandEntry& fresh(int entry) {
        EqBandEntry& e = set_[entry];
        const BandCurve kept = e.curve;
        e = EqBandEntry{};
        e.curve = kept;
        return e;
    }

  private:
    EqBandSet& set_;
    const ParameterModel& model_;
    int group_;
};

int LoadPassFilters(Loader& load, int group, int bands) {
    switch (group) {
        case MicA:
            load.highPass(bands, 0, HighPassBase + Butterworth12);
            return 1;
        case Echo: {
            load.highPass(bands, 4, HighPassBase + Butterworth12);
            EqBandEntry& lp = load.fresh(bands + 1);
            const int w = load.intWord(5);
            lp.kind = w == EffectLowPassOff ? LowPassBase : LowPassBase + Butterworth12;
            lp.frequency = w == EffectLowPassOff
                               ? LowPassOffFrequency
                               : Entry(FrequencyTableHz, EffectLowPassFirstEntry + w);
            lp.frequencyWord = load.address(5);
            lp.coding = FrequencyCoding::EffectLowPass;
            return 2;
        }
        case Main:
        case Center: {
            const int kind = HighPassBase + (load.intWord(18) != 0 ? Butterworth24 : Butterworth12);
            load.highPass(bands, 16, kind);
            return 1;
        }
        case Sub: {
            EqBandEntry& hp =
                load.highPass(bands, 10, HighPassBase + 4 + std::clamp(load.intWord(8), 0, 4));
            hp.q = Entry(QTableValues, load.intWord(12));
            hp.qWord = load.address(12);
            EqBandEntry& lp = load.fresh(bands + 1);
            lp.kind = LowPassBase + 4 + std::clamp(load.intWord(14), 0, 4);
            lp.frequency = Entry(FrequencyTableHz, load.intWord(16));
            lp.q = Entry(QTableValues, load.intWord(18));
            lp.frequencyWord = load.address(16);
            lp.qWord = load.address(18);
            return 2;
        }
        case Sur:
            load.highPass(bands, 16, HighPassBase + Butterworth12);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

int FrequencyWordOfIndex(FrequencyCoding coding, int index) {
    switch (coding) {
        case FrequencyCoding::FromOne:
            return index + 1;
        case FrequencyCoding::EffectLowPass:
            return index >= FrequencyCount - 1 ? EffectLowPassOff : index - EffectLowPassFirstEntry;
        case FrequencyCoding::TableIndex:
            break;
    }
    return index;
}

int EntryOfMarker(int marker, int group) {
    return marker < HighPassMarker ? marker : EqBandCount(group) + (marker - HighPassMarker);
}

int LoadBandSet(EqBandSet& set, const ParameterModel& model, int band, int group) {
    const int bands = EqBandCount(group);
    if (bands == 0 || group >= AudioBlockCount) return -1;
    Loader load(set, model, group);
    const int passFilters = LoadPassFilters(load, group, bands);
    const int start = EqBandStart(group);
    for (int i = 0; i < bands; ++i) {
        if (band != WholeGroup && band != i) continue;
        EqBandEntry& e = load.fresh(i);
        const int t = EqWordIndex(start, i, SlotType);
        e.kind = load.intWord(t);
        e.frequency = Entry(FrequencyTableHz, load.intWord(t + SlotFrequency));
        e.gain = load.word(t + SlotGain) / 5.0f - 24.0f;
        const int q = t + (e.kind == 0 ? SlotPeakQ : SlotShelfQ);
        e.q = Entry(QTableValues, load.intWord(q));
        e.frequencyWord = load.address(t + SlotFrequency);
        e.gainWord = load.address(t + SlotGain);
        e.qWord = load.address(t + SlotPeakQ);
    }
    return (bands - 1) + 100 * passFilters;
}

}  // namespace vantrel
