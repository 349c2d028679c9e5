/*
 * Converts frequency, Q and gain between real values and the unit's table indexes or steps, in
 * both directions. The nearest-index lookups return an end entry for a far-off value rather than
 * failing, so only the separate range checks reveal that it did not fit. Frequency and Q share two
 * log-scale helpers; gain is linear.
 */
#include "exchange/eq_snapping.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "eq/value_to_index.h"
#include "params/value_kinds.h"
#include "params/value_tables.h"

namespace vantrel {

namespace {

// Compares ratios, not differences; an exact tie keeps the lower index.
int NearestOnLogScale(std::span<const double> table, double value, int first, int last) {
    int best = first;
    double bestDistance = std::abs(std::log(value / table[first]));
    for (int i = first + 1; i <= last; ++i) {
        const double d = std::abs(std::log(value / table[i]));
        if (d < bestDistance) best = i, bestDistance = d;
    }
    return best;
}

bool InLogRange(std::span<const double> table, double value, int first, int last) {
    // Written negated so that NaN is refused along with zero and negatives.
    if (!(value > 0)) return false;
    // Half of the end steps, on a log scale, beyond each end.
    const double low = table[first] * std::sqrt(table[first] / table[first + 1]);
    // With last entries 16 and 20, the limit is 20 * sqrt(1.25), about 22.36.
    const double high = table[last] * std::sqrt(table[last] / table[last - 1]);
    return value >= low * (1 - 1e-9) && value <= high * (1 + 1e-9);
}

}  // namespace

int NearestFrequencyIndex(double hz, int first, int last) {
    return NearestOnLogScale(FrequencyTableHz, hz, first, last);
}

int NearestQIndex(double q, int first, int last) {
    return NearestOnLogScale(QTableValues, q, first, last);
}

int GainStepOf(double db) {
    // A tie takes the even step, as a typed gain does.
    const double step = ValueToIndex(kind::EqGain, db);
    // Converting an out-of-range double to int is undefined; NaN also lands here and gives the
    // negative limit.
    if (!(step > -1e9 && step < 1e9)) return step > 0 ? 1000000000 : -1000000000;
    return int(step);
}

bool FrequencyInRange(double hz, int first, int last) {
    return InLogRange(FrequencyTableHz, hz, first, last);
}

bool QInRange(double q, int first, int last) {
    return InLogRange(QTableValues, q, first, last);
}

bool GainInRange(double db) {
    const double halfStep = 0.5 / GainStepsPerDb;
    return db >= GainFloorDb - halfStep - 1e-9 &&
           db <= GainFloorDb + double(GainStepMax) / GainStepsPerDb + halfStep + 1e-9;
}

double FrequencyOfIndex(int index) {
    return FrequencyTableHz[std::clamp(index, 0, FrequencyCount - 1)];
}

double QOfIndex(int index) {
    return QTableValues[std::clamp(index, 0, QCount - 1)];
}

double GainOfStep(int step) {
    // Step 0 is GainFloorDb; unlike the table lookups, the step is not clamped.
    return double(step) / GainStepsPerDb + GainFloorDb;
}

}  // namespace vantrel
