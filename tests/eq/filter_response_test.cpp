#include "eq/filter_response.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace vantrel {
namespace {

constexpr int LastColumn = EqModelWidth;
constexpr int Column1kHz = 273;

BandCurve Response(int frequency, float gain, float q, int kind) {
    BandCurve curve;
    curve.fill(99.0f);
    BandResponse(curve, frequency, gain, q, kind);
    return curve;
}

int PeakColumn(const BandCurve& curve) {
    return static_cast<int>(std::max_element(curve.begin(), curve.end()) - curve.begin());
}

float LargestDifference(const BandCurve& a, const BandCurve& b) {
    float largest = 0.0f;
    for (int x = 0; x <= LastColumn; ++x) largest = std::max(largest, std::abs(a[x] - b[x]));
    return largest;
}

TEST(FilterResponseTest, FlatKindsGiveZeroDecibelsInEveryColumn) {
    struct Case {
        int kind;
        float gain;
    };
    // A 0 dB peaking band, the unused equaliser kinds (gain ignored) and both filters off.
    for (const Case c :
         {Case{0, 0.0f}, {5, 12.0f}, {42, -24.0f}, {99, 12.0f}, {100, 12.0f}, {200, -24.0f}}) {
        for (int frequency : {10, 1000, 20600}) {
            const BandCurve curve = Response(frequency, c.gain, 1.0f, c.kind);
            for (int x = 0; x <= LastColumn; ++x)
                ASSERT_EQ(curve[x], 0.0f) << "kind " << c.kind << " at " << frequency << " Hz"
                                          << ", column " << x;
        }
    }
}

TEST(FilterResponseTest, KindsFromThreeHundredLeaveTheCurveAsItWas) {
    for (int kind : {300, 301, 399, 555}) {
        const BandCurve curve = Response(1000, 12.0f, 1.0f, kind);
        EXPECT_TRUE(std::all_of(curve.begin(), curve.end(), [](float v) { return v == 99.0f; }))
            << "kind " << kind;
    }
}

TEST(FilterResponseTest, OneKilohertzBandPeaksInColumn273) {
    EXPECT_NEAR(ColumnOfFrequency(1000), 273.36, 0.005);
    const BandCurve curve = Response(1000, 12.0f, 1.0f, 0);
    EXPECT_EQ(PeakColumn(curve), Column1kHz);
    // Every frequency that rounds to the column draws the same curve; the next column's differs.
    EXPECT_EQ(Response(990, 12.0f, 1.0f, 0), curve);
    EXPECT_EQ(Response(994, 12.0f, 1.0f, 0), curve);
    EXPECT_EQ(PeakColumn(Response(1003, 12.0f, 1.0f, 0)), Column1kHz + 1);
}

TEST(FilterResponseTest, PeakingBandReadsItsGainAtItsColumn) {
    struct Place {
        int frequency;
        int column;
    };
    struct Sharpness {
        float q;
        double tolerance;
    };
    // The coefficient sums are single precision, so the sharpest peak (Q 128, drawn as 103)
    // comes out up to half a decibel off.
    for (const Place p : {Place{10, 0}, {19, 38}, {100, 137}, {1000, 273}, {20600, 453}})
        for (float gain : {12.0f, 6.0f, -0.2f, -24.0f})
            for (const Sharpness s :
                 {Sharpness{0.4f, 0.01}, {1.0f, 0.01}, {10.0f, 0.01}, {128.0f, 0.6}})
                EXPECT_NEAR(Response(p.frequency, gain, s.q, 0)[p.column], gain, s.tolerance)
                    << p.frequency << " Hz, " << gain << " dB, Q " << s.q;
}

TEST(FilterResponseTest, BandsAtTenHertzAndBelowCentreTheTemplateOnColumnZero) {
    struct Case {
        int kind;
        float gain;
        float q;
    };
    for (const Case c : {Case{0, 12.0f, 1.0f}, {1, -12.0f, 1.0f}, {102, 0.0f, 1.0f}}) {
        // A 1 kHz band shows the template's right half from column 273 on.
        const BandCurve reference = Response(1000, c.gain, c.q, c.kind);
        for (int frequency : {10, 5, 0}) {
            const BandCurve curve = Response(frequency, c.gain, c.q, c.kind);
            for (int x = 0; x <= LastColumn - Column1kHz; ++x)
                ASSERT_EQ(curve[x], reference[Column1kHz + x]) << frequency << " Hz, x " << x;
            // From column 230 on the template's last drawn point (461) is held.
            for (int x = 230; x <= LastColumn; ++x)
                ASSERT_EQ(curve[x], curve[230]) << frequency << " Hz, x " << x;
        }
    }
}

TEST(FilterResponseTest, TopQValuesAreDrawnWithTamerOnes) {
    struct Case {
        float given;
        float drawnAs;
    };
    for (const Case c : {Case{102, 98}, {108, 100}, {114, 101}, {128, 103}})
        EXPECT_EQ(Response(1000, 12.0f, c.given, 0), Response(1000, 12.0f, c.drawnAs, 0))
            << "Q " << c.given;
    // One replacement at most: 121 becomes 102, which is not replaced again by 98.
    const BandCurve q121 = Response(1000, 12.0f, 121.0f, 0);
    EXPECT_LT(LargestDifference(q121, Response(1000, 12.0f, std::nextafter(102.0f, 200.0f), 0)),
              1e-3f);
    EXPECT_GT(LargestDifference(q121, Response(1000, 12.0f, 98.0f, 0)), 0.05f);
    // Only the exact values are replaced.
    EXPECT_GT(LargestDifference(Response(1000, 12.0f, 127.9f, 0), Response(1000, 12.0f, 103.0f, 0)),
              0.05f);
}

TEST(FilterResponseTest, ShelfSlopeAndUserQStopAtFour) {
    for (int kind : {1, 2, 3, 4, 107, 208}) {
        const BandCurve atFour = Response(1000, 9.0f, 4.0f, kind);
        for (float q : {4.5f, 16.0f, 128.0f})
            EXPECT_EQ(Response(1000, 9.0f, q, kind), atFour) << "kind " << kind << ", Q " << q;
        EXPECT_GT(LargestDifference(Response(1000, 9.0f, 3.5f, kind), atFour), 0.05f)
            << "kind " << kind;
    }
}

TEST(FilterResponseTest, ShelvesReachTheirGainAtOneEndAndHalfOfItAtTheirColumn) {
    struct Case {
        int kind;
        float gain;
        float q;
        float atColumn0;
        float atLastColumn;
    };
    for (const Case c : {Case{1, 6.0f, 1.0f, 6.0f, 0.0f},
                         {1, -24.0f, 0.4f, -24.0f, 0.0f},
                         {2, 6.0f, 1.0f, 0.0f, 6.0f},
                         {2, -12.0f, 4.0f, 0.0f, -12.0f}}) {
        const BandCurve curve = Response(1000, c.gain, c.q, c.kind);
        EXPECT_NEAR(curve[0], c.atColumn0, 0.01) << "kind " << c.kind << ", " << c.gain << " dB";
        EXPECT_NEAR(curve[LastColumn], c.atLastColumn, 0.01)
            << "kind " << c.kind << ", " << c.gain << " dB";
        EXPECT_NEAR(curve[Column1kHz], c.gain / 2, 0.01)
            << "kind " << c.kind << ", " << c.gain << " dB";
    }
}

TEST(FilterResponseTest, PassFiltersReadTheirTextbookLevelAtTheirColumn) {
    struct Case {
        int subCode;
        double db;
    };
    // Bessel sections have Q = 1/sqrt(3), Butterworth 1/sqrt(2), Linkwitz-Riley two -3 dB halves;
    // the user-Q sections (Q 1, drawn as 1.001) read Q at their centre.
    for (const Case c : {Case{0, 0.0},
                         {1, -4.771},
                         {2, -3.010},
                         {3, -6.021},
                         {4, -9.542},
                         {5, -3.010},
                         {6, -6.021},
                         {7, 0.0087},
                         {8, 0.0174},
                         {9, -6.021}}) {
        for (int base : {100, 200})
            EXPECT_NEAR(Response(1000, 0.0f, 1.0f, base + c.subCode)[Column1kHz], c.db, 0.002)
                << "kind " << base + c.subCode;
    }
}

TEST(FilterResponseTest, PassFiltersFallByTheirOrderPerOctave) {
    struct Case {
        int kind;
        int slope;  // dB per octave
    };
    // Over the stretched grid the template's angular frequency grows linearly from index 126,
    // so it doubles from index 136 to 146: columns 95 and 85 from the centre.
    for (const Case c : {Case{102, 12},
                         {106, 24},
                         {105, 24},
                         {109, 36},
                         {202, 12},
                         {206, 24},
                         {205, 24},
                         {209, 36}}) {
        const BandCurve curve = Response(1000, 0.0f, 1.0f, c.kind);
        const int side = c.kind < 200 ? -1 : 1;  // the stop band's side of the column
        const float fall = curve[Column1kHz + side * 85] - curve[Column1kHz + side * 95];
        EXPECT_NEAR(fall, c.slope, 0.05 * c.slope) << "kind " << c.kind;
    }
    // A 12 dB/octave Butterworth reads about -12 dB one octave of the graph into its stop band.
    EXPECT_NEAR(Response(1000, 0.0f, 1.0f, 102)[Column1kHz - 41], -12.0f, 0.5f);
    EXPECT_NEAR(Response(1000, 0.0f, 1.0f, 202)[Column1kHz + 41], -12.0f, 0.5f);
}

TEST(FilterResponseTest, LowPassMirrorsHighPassAboutTheirColumn) {
    struct Case {
        int highPass;
        int lowPass;
        float q;
    };
    for (const Case c : {Case{102, 202, 1.0f},
                         {105, 205, 1.0f},
                         {109, 209, 1.0f},
                         {108, 208, 2.5f},
                         {3, 4, 0.4f}}) {
        const BandCurve high = Response(1000, 0.0f, c.q, c.highPass);
        const BandCurve low = Response(1000, 0.0f, c.q, c.lowPass);
        // The stretch spans template indices 127..335: 104 columns each side.
        for (int d = 0; d <= 104; ++d)
            ASSERT_NEAR(low[Column1kHz + d], high[Column1kHz - d], 0.05)
                << "kinds " << c.highPass << "/" << c.lowPass << ", d " << d;
    }
}

TEST(FilterResponseTest, TwoSectionFiltersAreTheSumOfTheirSections) {
    struct Part {
        int kind;
        float q;
        float weight;
    };
    struct Case {
        int kind;
        std::vector<Part> parts;
    };
    // Kinds 3 and 4 draw one user-Q section with Q' = Q + 0.001, so they stand in for the
    // Butterworth sections of order M: Q = 1 / (2 sin(pi / M * (j + 0.5))).
    const float bw4q0 = static_cast<float>(1.0 / (2.0 * std::sin(std::numbers::pi / 8.0)) - 0.001);
    const float bw4q1 =
        static_cast<float>(1.0 / (2.0 * std::sin(3.0 * std::numbers::pi / 8.0)) - 0.001);
    const float bw3q0 = 0.999f;
    const std::vector<Case> cases{
        {104, {{101, 1.0f, 2.0f}}},
        {106, {{102, 1.0f, 2.0f}}},
        {108, {{107, 1.0f, 2.0f}}},
        {105, {{3, bw4q0, 1.0f}, {3, bw4q1, 1.0f}}},
        // The 36 dB Linkwitz-Riley is an 18 dB Butterworth (second order + first order) doubled.
        {109, {{3, bw3q0, 2.0f}, {103, 1.0f, 1.0f}}},
        {204, {{201, 1.0f, 2.0f}}},
        {205, {{4, bw4q0, 1.0f}, {4, bw4q1, 1.0f}}},
        {209, {{4, bw3q0, 2.0f}, {203, 1.0f, 1.0f}}},
    };
    for (const Case& c : cases) {
        for (int frequency : {19, 1000, 20600}) {
            BandCurve sum{};
            for (const Part& p : c.parts) {
                const BandCurve part = Response(frequency, 0.0f, p.q, p.kind);
                for (int x = 0; x <= LastColumn; ++x) sum[x] += p.weight * part[x];
            }
            const BandCurve curve = Response(frequency, 0.0f, 1.0f, c.kind);
            for (int x = 0; x <= LastColumn; ++x)
                ASSERT_NEAR(curve[x], sum[x], 1e-3 + 1e-5 * std::abs(sum[x]))
                    << "kind " << c.kind << " at " << frequency << " Hz, column " << x;
        }
    }
}

// The cookbook biquads centred on w0 = pi/2, where every cosine term vanishes, evaluated on the
// unit circle: an account of the curves independent of the sampling formula.
struct Biquad {
    std::array<double, 3> b, a;
    double DbAt(double w) const {
        const std::complex<double> z = std::polar(1.0, -w);
        return 20.0 * std::log10(std::abs(b[0] + z * (b[1] + z * b[2])) /
                                 std::abs(a[0] + z * (a[1] + z * a[2])));
    }
};

Biquad Peaking(double gain, double q) {
    const double a = std::pow(10.0, gain / 40.0);
    const double alpha = 1.0 / (2.0 * 2.8 * (q + 0.01));
    return {{1 + alpha * a, 0, 1 - alpha * a}, {1 + alpha / a, 0, 1 - alpha / a}};
}

Biquad Shelf(bool high, double gain, double q) {
    const double a = std::pow(10.0, gain / 40.0);
    const double s = std::min(q, 4.0) + 0.001;
    // 2 sqrt(A) alpha; the absolute value as the editor takes it, for slopes below 1
    const double k = std::sqrt(std::abs((a + 1 / a) * (1 / s - 1) + 2)) * std::sqrt(a);
    const double sign = high ? -1.0 : 1.0;
    return {{a * (a + 1 + k), sign * 2 * a * (a - 1), a * (a + 1 - k)},
            {a + 1 + k, -sign * 2 * (a - 1), a + 1 - k}};
}

Biquad PassSection(bool high, double q) {
    const double alpha = 1.0 / (2.0 * q);
    return {{0.5, high ? -1.0 : 1.0, 0.5}, {1 + alpha, 0, 1 - alpha}};
}

Biquad FirstOrder(bool high) {
    return {{1, high ? -1.0 : 1.0, 0}, {2, 0, 0}};
}

enum class Grid { Linear, Shelf, PassFilter };

// Angular frequency at template index t. The shelves and pass filters map indices m..462 - m
// linearly onto 0..pi and hold the values of L = 1 and L = 461 outside.
double OmegaAt(Grid grid, int t) {
    const double n = EqModelWidth;
    if (grid == Grid::Linear) return t * std::numbers::pi / n;
    const int m = grid == Grid::Shelf ? 108 : 126;
    double l = (t - m) * n / (n - 2 * m);
    if (t < m || (grid == Grid::PassFilter && t == m)) l = 1;
    if (t > n - m) l = n - 1;
    return l * std::numbers::pi / n;
}

TEST(FilterResponseTest, CurvesFollowTheCookbookFiltersOnTheirGrids) {
    struct Case {
        int kind;
        float gain;
        float q;
        Grid grid;
        Biquad filter;
        double sections;  // identical sections summed
    };
    const std::vector<Case> cases{
        {0, 12.0f, 1.0f, Grid::Linear, Peaking(12, 1), 1},
        {0, -24.0f, 0.4f, Grid::Linear, Peaking(-24, 0.4), 1},
        {0, 6.0f, 4.0f, Grid::Linear, Peaking(6, 4), 1},
        {1, 6.0f, 0.4f, Grid::Shelf, Shelf(false, 6, 0.4), 1},
        {1, -12.0f, 2.0f, Grid::Shelf, Shelf(false, -12, 2), 1},
        {2, 12.0f, 1.0f, Grid::Shelf, Shelf(true, 12, 1), 1},
        {2, -24.0f, 3.0f, Grid::Shelf, Shelf(true, -24, 3), 1},
        {3, 0.0f, 0.7f, Grid::PassFilter, PassSection(true, 0.701), 1},
        {4, 0.0f, 2.0f, Grid::PassFilter, PassSection(false, 2.001), 1},
        {101, 0.0f, 1.0f, Grid::PassFilter, PassSection(true, 1 / std::sqrt(3.0)), 1},
        {202, 0.0f, 1.0f, Grid::PassFilter, PassSection(false, 1 / std::sqrt(2.0)), 1},
        {103, 0.0f, 1.0f, Grid::PassFilter, FirstOrder(true), 2},
        {203, 0.0f, 1.0f, Grid::PassFilter, FirstOrder(false), 2},
    };
    struct Place {
        int frequency;
        int column;
    };
    for (const Case& c : cases) {
        for (const Place p : {Place{19, 38}, {1000, 273}, {20600, 453}}) {
            const BandCurve curve = Response(p.frequency, c.gain, c.q, c.kind);
            for (int x = 0; x <= LastColumn; ++x) {
                const int t = std::clamp(231 + x - p.column, 0, 461);
                const double expected = c.sections * c.filter.DbAt(OmegaAt(c.grid, t));
                if (expected < -60) continue;  // deep stop bands are single-precision noise
                ASSERT_NEAR(curve[x], expected, 0.01)
                    << "kind " << c.kind << " at " << p.frequency << " Hz, column " << x;
            }
        }
    }
}

TEST(FilterResponseTest, StretchEdgesAreHeldAndTheLowPassRepeatsItsPointAtPi) {
    const int j = Column1kHz;
    // Shelves: template indices 108 (w = 0) and 354 (w = pi) lie 123 columns from the centre.
    for (int kind : {1, 2})
        for (float gain : {6.0f, -24.0f})
            for (float q : {0.4f, 4.0f}) {
                const BandCurve curve = Response(1000, gain, q, kind);
                EXPECT_NEAR(curve[j - 123], kind == 1 ? gain : 0.0f, 2e-5);
                EXPECT_NEAR(curve[j + 123], kind == 1 ? 0.0f : gain, 2e-5);
                EXPECT_GT(std::abs(curve[j - 124] - curve[j - 123]), 4e-5);
                EXPECT_GT(std::abs(curve[j + 124] - curve[j + 123]), 4e-5);
                for (int x = 0; x < j - 123; ++x) ASSERT_EQ(curve[x], curve[j - 124]);
                for (int x = j + 124; x <= LastColumn; ++x) ASSERT_EQ(curve[x], curve[j + 124]);
            }
    // Pass filters: index 126 (105 columns below) is still held; 336 (105 above) is w = pi,
    // where the low-pass numerator is zero and the point before is repeated.
    const BandCurve high = Response(1000, 0.0f, 1.0f, 102);
    for (int x = 0; x < j - 105; ++x) ASSERT_EQ(high[x], high[j - 105]);
    EXPECT_NE(high[j - 104], high[j - 105]);
    for (int kind : {4, 202, 209}) {
        const BandCurve low = Response(1000, 0.0f, 1.0f, kind);
        EXPECT_EQ(low[j + 105], low[j + 104]) << "kind " << kind;
        EXPECT_NE(low[j + 106], low[j + 105]) << "kind " << kind;
        for (int x = j + 106; x <= LastColumn; ++x) ASSERT_EQ(low[x], low[j + 106]);
    }
}

TEST(FilterResponseTest, NoKindYieldsNaNOrInfinity) {
    for (int kind = 0; kind < 300; ++kind)
        for (int frequency : {10, 19, 1000, 20600})
            for (float q : {0.4f, 1.0f, 128.0f})
                for (float gain : {-24.0f, 0.0f, 12.0f}) {
                    const BandCurve curve = Response(frequency, gain, q, kind);
                    for (int x = 0; x <= LastColumn; ++x)
                        ASSERT_TRUE(std::isfinite(curve[x]))
                            << "kind " << kind << ", " << frequency << " Hz, Q " << q << ", "
                            << gain << " dB, column " << x;
                }
}

}  // namespace
}  // namespace vantrel
