#pragma once

#include <array>

#include "eq/graph_geometry.h"

namespace vantrel {

// One band's (or pass filter's) response in dB over the graph's model columns 0..462.
using BandCurve = std::array<float, EqModelWidth + 1>;

// Model column of a frequency, unrounded (column 0 is 10 Hz).
double ColumnOfFrequency(double hz);
double FrequencyOfColumn(double column);

// Band kind codes: 0 peaking, 1 low shelf, 2 high shelf, 3/4 one user-Q high/low-pass
// section, 5..99 flat; 100 + s a high-pass and 200 + s a low-pass filter of sub-code s
// (0 off .. 9); 300 and above: nothing is computed and the curve is left as it was.
void BandResponse(BandCurve& curve, int frequency, float gain, float q, int kind);

}  // namespace vantrel
