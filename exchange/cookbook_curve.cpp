/*
 * Turns second-order filter sections into decibel responses. Each section becomes a set of biquad
 * coefficients, whose squared magnitude on the unit circle is worked out from cosines, without
 * complex numbers. One entry point answers for a single section at a single frequency; the other
 * sums two sets of sections over a fixed logarithmic grid and returns the widest gap between them.
 * The grid's cosines are built on first use and shared by every later sum.
 */
#include "exchange/cookbook_curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantrel {

namespace {

// Not normalised by a0: the response is a ratio of the b and a polynomials, so a common factor
// cancels. Coefficients fills the fields by position, so their order must stay as it is.
struct Biquad {
    double b0, b1, b2, a0, a1, a2;
};

Biquad Coefficients(const CookbookSection& s) {
    // Below Nyquist whatever the file says, so a far-off filter still gives a number.
    const double f = std::clamp(s.frequency, 1.0, 0.499 * CookbookRate);
    const double w0 = 2 * std::numbers::pi * f / CookbookRate;
    const double cw = std::cos(w0), sw = std::sin(w0);
    // A zero or negative Q would make alpha infinite or turn its sign; the floor keeps the
    // division below finite.
    const double q = std::max(s.q, 1e-3);
    const double alpha = sw / (2 * q);
    // Divided by 40, not 20, because a peak reaches A squared at its centre: 6 dB gives A = 1.41
    // and a gain of 2.0 there.
    const double A = std::pow(10.0, s.gainDb / 40);
    const double rootA = std::sqrt(A);
    switch (s.shape) {
        case CookbookShape::Peak:
            return {1 + alpha * A, -2 * cw, 1 - alpha * A, 1 + alpha / A, -2 * cw, 1 - alpha / A};
        case CookbookShape::LowShelf:
            return {A * ((A + 1) - (A - 1) * cw + 2 * rootA * alpha),
                    2 * A * ((A - 1) - (A + 1) * cw),
                    A * ((A + 1) - (A - 1) * cw - 2 * rootA * alpha),
                    (A + 1) + (A - 1) * cw + 2 * rootA * alpha,
                    -2 * ((A - 1) + (A + 1) * cw),
                    (A + 1) + (A - 1) * cw - 2 * rootA * alpha};
        case CookbookShape::HighShelf:
            return {A * ((A + 1) + (A - 1) * cw + 2 * rootA * alpha),
                    -2 * A * ((A - 1) + (A + 1) * cw),
                    A * ((A + 1) + (A - 1) * cw - 2 * rootA * alpha),
                    (A + 1) - (A - 1) * cw + 2 * rootA * alpha,
                    2 * ((A - 1) - (A + 1) * cw),
                    (A + 1) - (A - 1) * cw - 2 * rootA * alpha};
        case CookbookShape::HighPass:
            return {(1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + alpha, -2 * cw, 1 - alpha};
        case CookbookShape::LowPass:
            break;
    }
    return {(1 - cw) / 2, 1 - cw, (1 - cw) / 2, 1 + alpha, -2 * cw, 1 - alpha};
}

// |b0 + b1 z^-1 + b2 z^-2|^2 on the unit circle.
double PowerAt(double c0, double c1, double c2, double w) {
    return c0 * c0 + c1 * c1 + c2 * c2 + 2 * (c0 * c1 + c1 * c2) * std::cos(w) +
           2 * c0 * c2 * std::cos(2 * w);
}

double SectionDbAt(const Biquad& b, double hz) {
    const double w = 2 * std::numbers::pi * hz / CookbookRate;
    const double num = PowerAt(b.b0, b.b1, b.b2, w);
    const double den = PowerAt(b.a0, b.a1, b.a2, w);
    // A pass filter's zero lies at 0 Hz or at Nyquist, both off the grid; stay finite anyway.
    constexpr double Floor = 1e-30;
    return 10 * std::log10(std::max(num, Floor)) - 10 * std::log10(std::max(den, Floor));
}

// cos w and cos 2w of every grid point, computed once.
struct Grid {
    std::vector<double> cos1, cos2;
    Grid() : cos1(CookbookPoints), cos2(CookbookPoints) {
        const double low = std::log10(20.0), high = std::log10(20000.0);
        for (int i = 0; i < CookbookPoints; ++i) {
            // Point 0 is 20 Hz, point 4000 is 20 kHz and point 2000 their geometric mean, about
            // 632 Hz.
            const double hz = std::pow(10.0, low + (high - low) * i / (CookbookPoints - 1));
            const double w = 2 * std::numbers::pi * hz / CookbookRate;
            cos1[i] = std::cos(w);
            cos2[i] = std::cos(2 * w);
        }
    }
};

const Grid& TheGrid() {
    // Built by the first call and constant afterwards; C++ makes that initialisation run once even
    // with several threads.
    static const Grid grid;
    return grid;
}

double Power(double c0, double c1, double c2, double cos1, double cos2) {
    return c0 * c0 + c1 * c1 + c2 * c2 + 2 * (c0 * c1 + c1 * c2) * cos1 + 2 * c0 * c2 * cos2;
}

// The sum in dB, as the logarithm of the product of the sections' power ratios.
std::vector<double> SumDb(const std::vector<CookbookSection>& sections) {
    const Grid& grid = TheGrid();
    std::vector<double> ratio(CookbookPoints, 1.0);
    std::vector<double> db(CookbookPoints, 0.0);
    std::vector<Biquad> biquads;
    biquads.reserve(sections.size());
    for (const CookbookSection& s : sections) biquads.push_back(Coefficients(s));
    constexpr double Floor = 1e-30;
    for (std::size_t k = 0; k < biquads.size(); ++k) {
        const Biquad& b = biquads[k];
        for (int i = 0; i < CookbookPoints; ++i) {
            const double num = Power(b.b0, b.b1, b.b2, grid.cos1[i], grid.cos2[i]);
            const double den = Power(b.a0, b.a1, b.a2, grid.cos1[i], grid.cos2[i]);
            ratio[i] *= std::max(num, Floor) / std::max(den, Floor);
        }
        // Folded into dB now and then, so many deep sections never leave the doubles' range.
        if (k % 8 == 7 || k + 1 == biquads.size())
            for (int i = 0; i < CookbookPoints; ++i) {
                // Eight numerators at the 1e-30 floor multiply to 1e-240, still a normal double.
                // Ten sections fold after the eighth and the tenth; ratio then restarts at 1 so
                // nothing is counted twice.
                db[i] += 10 * std::log10(std::max(ratio[i], 1e-300));
                ratio[i] = 1.0;
            }
    }
    return db;
}

}  // namespace

double CookbookSectionDb(const CookbookSection& section, double hz) {
    return SectionDbAt(Coefficients(section), hz);
}

double LargestCookbookDifference(const std::vector<CookbookSection>& first,
                                 const std::vector<CookbookSection>& second) {
    // The sets may differ in length, as each is summed by itself first. An empty set is a flat 0
    // dB line.
    const std::vector<double> a = SumDb(first), b = SumDb(second);
    double largest = 0;
    for (int i = 0; i < CookbookPoints; ++i) largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

}  // namespace vantrel
