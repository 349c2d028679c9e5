#include "exchange/cookbook_curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantrel {

namespace {

struct Biquad {
    double b0, b1, b2, a0, a1, a2;
};

Biquad Coefficients(const CookbookSection& s) {
    // Below Nyquist whatever the file says, so a far-off filter still gives a number.
    const double f = std::clamp(s.frequency, 1.0, 0.499 * CookbookRate);
    const double w0 = 2 * std::numbers::pi * f / CookbookRate;
    const double cw = std::cos(w0), sw = std::sin(w0);
    const double q = std::max(s.q, 1e-3);
    const double alpha = sw / (2 * q);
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

std::vector<double> SumDb(const std::vector<CookbookSection>& sections) {
    std::vector<double> sum(CookbookPoints, 0.0);
    const double low = std::log10(20.0), high = std::log10(20000.0);
    for (const CookbookSection& s : sections) {
        const Biquad b = Coefficients(s);
        for (int i = 0; i < CookbookPoints; ++i)
            sum[i] += SectionDbAt(b, std::pow(10.0, low + (high - low) * i / (CookbookPoints - 1)));
    }
    return sum;
}

}  // namespace

double CookbookSectionDb(const CookbookSection& section, double hz) {
    return SectionDbAt(Coefficients(section), hz);
}

double LargestCookbookDifference(const std::vector<CookbookSection>& first,
                                 const std::vector<CookbookSection>& second) {
    const std::vector<double> a = SumDb(first), b = SumDb(second);
    double largest = 0;
    for (int i = 0; i < CookbookPoints; ++i) largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

}  // namespace vantrel
