#include "eq/filter_response.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantrel {

namespace {

constexpr int N = EqModelWidth;
constexpr int TemplateCentre = N / 2;  // rnd(462 / 2) = 231
constexpr int ShelfMargin = 108;       // rnd(462 * 120 / 512)
constexpr int PassMargin = 126;        // rnd(462 * 140 / 512)

using Template = std::array<float, N + 1>;

// Coefficients, their sums and the samples are held in single precision, each expression
// evaluated wider: a double expression of single operands, stored back to float.
struct Coefficients {
    float b0, b1, b2, a0, a1, a2;
};

// Every template is centred on the single value nearest pi/2, so cos w0 is a tiny negative.
struct CentreTrig {
    float sin, cos;
};

CentreTrig CentreOfTemplate() {
    const float w0 = static_cast<float>(std::numbers::pi / 2);
    return {static_cast<float>(std::sin(static_cast<double>(w0))),
            static_cast<float>(std::cos(static_cast<double>(w0)))};
}

// A pass-filter section: type 0 flat, 1 Bessel, 2 Butterworth, 4 user Q, 6 first order,
// 7 section `index` of an order-`order` Butterworth filter.
struct Section {
    int type;
    int order = 0;
    int index = 0;
};

enum class Grid { Linear, Shelf, PassFilter };

// phi = (2 sin(w / 2))^2 on a builder's angular-frequency grid. Shelves and pass filters squeeze
// 0..pi into the template's middle and hold the edges at L = 1 and L = 461.
Template PhiOfGrid(Grid grid) {
    Template phi{};
    const double h = N / 2.0;
    const int m = grid == Grid::Shelf ? ShelfMargin : PassMargin;
    for (int i = 0; i <= N; ++i) {
        double l = i;
        if (grid != Grid::Linear) {
            if (i <= h) {
                // The shelf's stretch starts at m itself, the pass filters' just after it.
                const bool inside = grid == Grid::Shelf ? i >= m : i > m;
                l = inside ? h * (i - m) / (h - m) : 1.0;
            } else {
                l = i <= N - m ? h + h * (i - h) / (h - m) : N - 1;
            }
        }
        const double s = 2.0 * std::sin(l * std::numbers::pi / N / 2.0);
        phi[i] = static_cast<float>(s * s);
    }
    return phi;
}

// The grids never change, so each is worked out once.
const Template& PhiTable(Grid grid) {
    static const Template linear = PhiOfGrid(Grid::Linear);
    static const Template shelf = PhiOfGrid(Grid::Shelf);
    static const Template pass = PhiOfGrid(Grid::PassFilter);
    switch (grid) {
        case Grid::Linear:
            return linear;
        case Grid::Shelf:
            return shelf;
        case Grid::PassFilter:
            break;
    }
    return pass;
}

// |H|^2 of the biquad in dB at every grid point. With guardZero (the low-pass builder), a zero
// numerator or denominator repeats the previous point instead of taking log10(0).
void SampleTemplate(const Coefficients& c, Grid grid, bool guardZero, Template& out) {
    const double b0 = c.b0, b1 = c.b1, b2 = c.b2, a0 = c.a0, a1 = c.a1, a2 = c.a2;
    const float bSum = static_cast<float>((b0 + b1 + b2) * (b0 + b1 + b2));
    const float aSum = static_cast<float>((a0 + a1 + a2) * (a0 + a1 + a2));
    const float bMid = static_cast<float>(b1 * (b0 + b2) + 4.0 * b0 * b2);
    const float aMid = static_cast<float>(a1 * (a0 + a2) + 4.0 * a0 * a2);
    const Template& phiTable = PhiTable(grid);
    for (int i = 0; i <= N; ++i) {
        const double phi = phiTable[i];
        const float num = static_cast<float>(b0 * b2 * phi * phi - bMid * phi + bSum);
        const float den = static_cast<float>(a0 * a2 * phi * phi - aMid * phi + aSum);
        if (guardZero && i > 0 && (num == 0.0f || den == 0.0f)) {
            out[i] = out[i - 1];
            continue;
        }
        // One logarithm of the quotient: the same single-precision value as the difference
        // of two, at half the cost.
        out[i] = static_cast<float>(10.0 * std::log10(static_cast<double>(num) / den));
    }
}

// Slides the template so that its centre lands on the band's column, holding its edge values.
void PlaceTemplate(const Template& t, int frequency, BandCurve& curve) {
    const int f = std::max(frequency, 10);
    const int column = RoundHalfEven((std::log10(f) - 1.0) / EqDecadeSpan * N);
    for (int x = 0; x <= N; ++x) curve[x] = t[std::clamp(TemplateCentre + x - column, 0, N - 1)];
}

void PeakingTemplate(BandCurve& curve, int frequency, float q, float gain) {
    const CentreTrig w0 = CentreOfTemplate();
    const float a = static_cast<float>(std::pow(10.0, gain / 40.0));
    const float qPrime = static_cast<float>((q + 0.01) / 0.35714285714285714);
    const float alpha = static_cast<float>(w0.sin / (2.0 * qPrime));
    const float b1 = static_cast<float>(-2.0 * w0.cos);
    const Coefficients c{static_cast<float>(1.0 + alpha * static_cast<double>(a)),
                         b1,
                         static_cast<float>(1.0 - alpha * static_cast<double>(a)),
                         static_cast<float>(1.0 + alpha / static_cast<double>(a)),
                         b1,
                         static_cast<float>(1.0 - alpha / static_cast<double>(a))};
    Template t;
    SampleTemplate(c, Grid::Linear, false, t);
    PlaceTemplate(t, frequency, curve);
}

void ShelfTemplate(BandCurve& curve, int frequency, bool highShelf, float q, float gain) {
    const CentreTrig w0 = CentreOfTemplate();
    const double a = static_cast<float>(std::pow(10.0, gain / 40.0));
    const double slope = static_cast<float>(std::min(q, 4.0f) + 0.001);
    const double cs = w0.cos;
    const double alpha = static_cast<float>(
        w0.sin / 2.0 * std::sqrt(std::abs((a + 1.0 / a) * (1.0 / slope - 1.0) + 2.0)));
    const double root = static_cast<float>(std::sqrt(a));
    const double twoRootAlpha = 2.0 * root * alpha;
    // The high shelf is the low shelf with every cos w0 term and b1, a1 of opposite sign.
    const double sign = highShelf ? -1.0 : 1.0;
    const auto f = [](double v) { return static_cast<float>(v); };
    const Coefficients c{f(a * ((a + 1) - sign * (a - 1) * cs + twoRootAlpha)),
                         f(sign * 2.0 * a * ((a - 1) - sign * (a + 1) * cs)),
                         f(a * ((a + 1) - sign * (a - 1) * cs - twoRootAlpha)),
                         f((a + 1) + sign * (a - 1) * cs + twoRootAlpha),
                         f(-sign * 2.0 * ((a - 1) + sign * (a + 1) * cs)),
                         f((a + 1) + sign * (a - 1) * cs - twoRootAlpha)};
    Template t;
    SampleTemplate(c, Grid::Shelf, false, t);
    PlaceTemplate(t, frequency, curve);
}

Coefficients PassSection(Section section, float q, bool highPass) {
    const CentreTrig w0 = CentreOfTemplate();
    const double sn = w0.sin, cs = w0.cos;
    const auto f = [](double v) { return static_cast<float>(v); };
    double alpha = 0.0;
    switch (section.type) {
        case 1:
            alpha = sn / (2.0 / std::sqrt(3.0));
            break;
        case 2:
            alpha = sn / (2.0 / std::sqrt(2.0));
            break;
        case 4:
            alpha = sn / (2.0 * f(std::min(q, 4.0f) + 0.001));
            break;
        case 6:
            if (highPass) return {f(1 + cs), f(-(1 + cs)), 0, f(1 + sn + cs), f(sn - cs - 1), 0};
            return {f(sn), f(sn), 0, f(1 + sn + cs), f(sn - cs - 1), 0};
        case 7:
            alpha = sn * std::sin(std::numbers::pi / section.order * (section.index + 0.5));
            break;
        default:
            return {1, 0, 0, 1, 0, 0};
    }
    const float al = f(alpha);
    const double ah = al;
    if (highPass)
        return {f((1 + cs) / 2), f(-(1 + cs)), f((1 + cs) / 2), f(1 + ah), f(-2 * cs), f(1 - ah)};
    return {f((1 - cs) / 2), f(1 - cs), f((1 - cs) / 2), f(1 + ah), f(-2 * cs), f(1 - ah)};
}

void LowPassTemplate(BandCurve& curve, int frequency, Section section, float q) {
    Template t;
    SampleTemplate(PassSection(section, q, false), Grid::PassFilter, true, t);
    PlaceTemplate(t, frequency, curve);
}

void HighPassTemplate(BandCurve& curve, int frequency, Section section, float q) {
    Template t;
    SampleTemplate(PassSection(section, q, true), Grid::PassFilter, false, t);
    PlaceTemplate(t, frequency, curve);
}

// A pass filter of one sub-code: one section, or the scaled sum of two.
struct PassFilter {
    int count;
    Section first;
    Section second;
    float scale = 1.0f;
};

constexpr std::array<PassFilter, 10> PassFilters{{
    {1, {0}, {}},               // 0 off
    {1, {1}, {}},               // 1 Bessel 12 dB/oct
    {1, {2}, {}},               // 2 Butterworth 12 dB/oct
    {2, {6}, {6}},              // 3 Linkwitz-Riley 12 dB/oct
    {2, {1}, {1}},              // 4 Bessel 24 dB/oct
    {2, {7, 4, 0}, {7, 4, 1}},  // 5 Butterworth 24 dB/oct
    {2, {2}, {2}},              // 6 Linkwitz-Riley 24 dB/oct
    {1, {4}, {}},               // 7 user Q 12 dB/oct
    {2, {4}, {4}},              // 8 user Q 24 dB/oct
    {2, {7, 3, 0}, {6}, 2.0f},  // 9 Linkwitz-Riley 36 dB/oct: a squared 18 dB Butterworth
}};

void PassFilterResponse(BandCurve& curve, int frequency, bool highPass, const PassFilter& filter,
                        float q) {
    const auto section = [&](BandCurve& out, Section s) {
        if (highPass)
            HighPassTemplate(out, frequency, s, q);
        else
            LowPassTemplate(out, frequency, s, q);
    };
    if (filter.count == 1) {
        section(curve, filter.first);
        return;
    }
    BandCurve first;
    BandCurve second;
    section(first, filter.first);
    section(second, filter.second);
    for (int x = 0; x <= N; ++x) curve[x] = (first[x] + second[x]) * filter.scale;
}

// The top five entries of the Q table draw too sharp a peak; they are drawn with these Qs.
float TamedQ(float q) {
    constexpr std::array<std::array<float, 2>, 5> Replacements{
        {{102, 98}, {108, 100}, {114, 101}, {121, 102}, {128, 103}}};
    for (const auto& [from, to] : Replacements)
        if (q == from) return to;
    return q;
}

}  // namespace

double ColumnOfFrequency(double hz) {
    return (std::log10(std::max(hz, 1.0)) - 1.0) / EqDecadeSpan * EqModelWidth;
}

double FrequencyOfColumn(double column) {
    return std::pow(10.0, column * EqDecadeSpan / EqModelWidth + 1.0);
}

void BandResponse(BandCurve& curve, int frequency, float gain, float q, int kind) {
    // Kind codes are a byte; anything out of the ranges computes nothing.
    if (kind < 0 || kind >= 300) return;
    const int column = RoundHalfEven(ColumnOfFrequency(frequency));
    const int snapped = RoundHalfEven(FrequencyOfColumn(column));
    q = TamedQ(q);
    if (kind >= 100) {
        PassFilterResponse(curve, snapped, kind < 200, PassFilters[kind % 10], q);
        return;
    }
    switch (kind) {
        case 0:
            PeakingTemplate(curve, snapped, q, gain);
            break;
        case 1:
        case 2:
            ShelfTemplate(curve, snapped, kind == 2, q, gain);
            break;
        case 3:
            HighPassTemplate(curve, snapped, {4}, q);
            break;
        case 4:
            LowPassTemplate(curve, snapped, {4}, q);
            break;
        default:
            PeakingTemplate(curve, snapped, q, 0.0f);
            break;
    }
}

}  // namespace vantrel
