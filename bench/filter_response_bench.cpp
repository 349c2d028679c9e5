// One redraw's worth of band responses: fifteen peaking bands, a 24 dB/octave high-pass and a
// low-pass, as the graph computes them on every edit and every step of a drag.
#include <benchmark/benchmark.h>

#include <array>

#include "eq/filter_response.h"

namespace vantrel {
namespace {

struct Band {
    int frequency;
    float gain;
    float q;
    int kind;
};

constexpr std::array<Band, 17> RedrawBands{{
    {25, 3.0f, 1.0f, 0},
    {40, -2.0f, 1.4f, 0},
    {63, 4.0f, 2.0f, 0},
    {100, -6.0f, 0.7f, 0},
    {160, 1.0f, 4.0f, 0},
    {250, 2.0f, 1.0f, 0},
    {400, -3.0f, 8.0f, 0},
    {630, 5.0f, 1.0f, 0},
    {1000, 12.0f, 128.0f, 0},
    {1600, -1.0f, 0.4f, 0},
    {2500, 0.0f, 1.0f, 0},
    {4000, -12.0f, 3.0f, 0},
    {6300, 6.0f, 1.0f, 0},
    {10000, -24.0f, 1.0f, 0},
    {16000, 2.0f, 16.0f, 0},
    {30, 0.0f, 1.0f, 105},
    {18000, 0.0f, 1.0f, 202},
}};

void BM_RedrawSeventeenBands(benchmark::State& state) {
    std::array<BandCurve, RedrawBands.size()> curves{};
    for (auto _ : state) {
        for (std::size_t i = 0; i < RedrawBands.size(); ++i) {
            const Band& b = RedrawBands[i];
            BandResponse(curves[i], b.frequency, b.gain, b.q, b.kind);
        }
        benchmark::DoNotOptimize(curves.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RedrawSeventeenBands)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantrel

BENCHMARK_MAIN();
