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

struct EqBandEntry {
    int kind = 0;
    float frequency = 0;
    float gain = 0;
    float q = 0;
    // The words the graph writes a dragged value to (0 when the entry has none).
    ParamAddress frequencyWord = 0;
    ParamAddress gainWord = 0;
    ParamAddress qWord = 0;
    BandCurve curve{};
};

using EqBandSet = std::array<EqBandEntry, EqBandSetSize>;

// Where the frequency of a high-pass filter that is off is drawn.
constexpr float HighPassOffFrequency = 19.0f;

// Fills the entries of group (a block) from the mirror: band 0..16 that band's entry only,
// WholeGroup every band; the pass filters always. Returns (last band index) + 100 x (pass
// filters); -1 for a group without an equaliser.
int LoadBandSet(EqBandSet& set, const ParameterModel& model, int band, int group);

}  // namespace vantrel
