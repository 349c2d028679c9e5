// The full refresh after a download and the EQ reset of every block, on the whole window.
// The design pauses 5 ms after each of its 68 bound sliders (a floor of 340 ms); ours runs
// straight through, so this shows what the pass itself costs.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/main_window.h"
#include "eq/eq_defaults.h"

namespace vantrel {
namespace {

struct Window {
    Window() {
        form.show();
        QApplication::processEvents();
    }
    ParameterModel model;
    MainWindow form{model};
};

// Alternating values, so that every slider really moves on each pass.
void AlternateImage(ParameterModel& model, int pass) {
    for (int b = 0; b < AudioBlockCount; ++b)
        for (int i = 0; i < UploadWordCount(b); ++i) model.SetImage(b, i, (i + pass) % 2);
}

void BM_RefreshAllBlocks(benchmark::State& state) {
    Window window;
    int pass = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AlternateImage(window.model, ++pass);
        state.ResumeTiming();
        window.form.windowRefresh().RefreshFromMirror(AllBlocks);
    }
}
BENCHMARK(BM_RefreshAllBlocks)->Unit(benchmark::kMillisecond);

void BM_ResetAllEqBands(benchmark::State& state) {
    Window window;
    for (auto _ : state) window.form.windowRefresh().ResetEqBands(AllBlocks);
}
BENCHMARK(BM_ResetAllEqBands)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
