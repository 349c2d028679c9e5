#pragma once

#include <vector>

namespace vantrel {

// The import report's own measure of a snap: the Audio EQ Cookbook biquads at 48 kHz,
// evaluated exactly on a fine logarithmic grid. The graph's curve is a fast picture on its
// 463 columns, with each band moved to a column; it cannot show a frequency snap.
enum class CookbookShape { Peak, LowShelf, HighShelf, HighPass, LowPass };

struct CookbookSection {
    CookbookShape shape = CookbookShape::Peak;
    double frequency = 1000;  // Hz
    double gainDb = 0;        // peaks and shelves
    double q = 0.70710678118654752;
};

constexpr double CookbookRate = 48000;
constexpr int CookbookPoints = 4001;  // 20 Hz .. 20 kHz, evenly on a log scale

// One section's response in dB at hz.
double CookbookSectionDb(const CookbookSection& section, double hz);

// The largest difference in dB between the sums of two sets of sections over the grid.
double LargestCookbookDifference(const std::vector<CookbookSection>& first,
                                 const std::vector<CookbookSection>& second);

}  // namespace vantrel
