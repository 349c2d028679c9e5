#pragma once

#include <optional>

namespace vantrel {

// The unit's steps for values from a measurement tool. Frequencies and Qs snap to the nearest
// table entry on a log scale (ties to the lower entry), gains to the nearest 0.2 dB (a gain
// halfway between two steps takes the even one, as a gain typed into the window does).
int NearestFrequencyIndex(double hz, int first = 0, int last = 361);
int NearestQIndex(double q, int first, int last);
int GainStepOf(double db);  // not limited; 120 is 0 dB

// A value lies in the unit's range when the nearest step is no more than half a step away:
// outside the table's ends by less than half the end step is still the end entry.
bool FrequencyInRange(double hz, int first = 0, int last = 361);
bool QInRange(double q, int first, int last);
bool GainInRange(double db);

double FrequencyOfIndex(int index);
double QOfIndex(int index);
double GainOfStep(int step);

}  // namespace vantrel
