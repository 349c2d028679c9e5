#pragma once

#include <array>

#include "eq/filter_response.h"
#include "params/param_address.h"

namespace vantrel {

class ParameterModel;

// The graph's view of one channel: up to 15 EQ bands, then the channel's pass filters.
constexpr int EqBandSetSize = 17;
constexpr int HighPassMarker = 15;
constexpr int LowPassMarker = 16;
// A band argument that stands for the whole group.
constexpr int WholeGroup = 20;

// Stands for "no word": 0 is a real one (the operating mode).
constexpr ParamAddress NoWord = 0xFFFF;

// How a frequency word holds its frequency.
enum class FrequencyCoding {
    TableIndex,     // the index into the frequency table
    FromOne,        // the high-passes: index + 1, 0 is off
    EffectLowPass,  // the effects' low-pass: index - 168 (from 500 Hz), its top step is off
};

struct EqBandEntry {
    int kind = 0;
    float frequency = 0;
    float gain = 0;
    float q = 0;
    // The words the graph writes a dragged value to.
    ParamAddress frequencyWord = NoWord;
    ParamAddress gainWord = NoWord;
    ParamAddress qWord = NoWord;
    FrequencyCoding coding = FrequencyCoding::TableIndex;
    BandCurve curve{};
};

// The word that stands for frequency-table index `index` in a word of this coding.
int FrequencyWordOfIndex(FrequencyCoding coding, int index);

// The band-set entry of marker 0..16: the bands' own, then the group's pass filters.
int EntryOfMarker(int marker, int group);

using EqBandSet = std::array<EqBandEntry, EqBandSetSize>;

// Where the frequency of a high-pass filter that is off is drawn.
constexpr float HighPassOffFrequency = 19.0f;

// Fills the entries of group (a block) from the mirror: band 0..16 that band's entry only,
// WholeGroup every band; the pass filters always. Returns (last band index) + 100 x (pass
// filters); -1 for a group without an equaliser.
int LoadBandSet(EqBandSet& set, const ParameterModel& model, int band, int group);

}  // namespace vantrel
