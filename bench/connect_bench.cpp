// Time from "Connect" to "Device is Connected" against the simulated unit at 57600 baud,
// and the bytes on the line, beside the floor the protocol sets: the search needs two
// one-second ticks (hello, then start linking), and each of the 42 requests waits for the
// 100 ms transfer tick after its reply.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTest>

#include "app/form_link_host.h"
#include "app/main_window.h"
#include "app/qt_message_boxes.h"
#include "app/status_dialog.h"
#include "link/connection.h"
#include "link_qt/link_form.h"
#include "sim/pty_unit_server.h"
#include "sim/sim_faults.h"

namespace vantrel {
namespace {

class SilentBoxes : public MessageBoxes {
  public:
    void Inform(const QString&, const QString&) override {}
    bool Ask(const QString&, const QString&) override { return true; }
};

// Search ticks until the first request: the hello, then the tick that starts linking.
constexpr int SearchTicksToLink = 2;
// 9 blocks, 15 names, 14 words 0901..090E, 3 words 0920..0922, the identification.
constexpr int ConnectRequests = 42;

double FloorMs() {
    return SearchTicksToLink * IntervalOf(LinkTimer::Search) +
           ConnectRequests * IntervalOf(LinkTimer::Transfer);
}

void BM_ConnectAndDownload(benchmark::State& state) {
    double bytesTo = 0;
    double bytesFrom = 0;
    for (auto _ : state) {
        PtyUnitServer unit;
        PtyUnitServerOptions options;
        options.faults.paced = true;
        if (!unit.Start(options)) {
            state.SkipWithError(unit.LastError().c_str());
            return;
        }
        ParameterModel model;
        DeviceTexts texts;
        SilentBoxes boxes;
        MainWindow mainWindow(model);
        FormLinkHost host(mainWindow, boxes);
        LinkForm linkForm(model, texts, host, boxes);
        StatusDialog statusDialog(&mainWindow);
        host.setStatusDialog(&statusDialog);
        mainWindow.PortComboBox->addItem(QString::fromStdString(unit.PortPath()));

        QElapsedTimer clock;
        clock.start();
        linkForm.LinkBtnClick(ConnectButton::Link);
        const bool connected =
            QTest::qWaitFor([&] { return linkForm.vars.linkState == LinkConnected; }, 30000);
        const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        if (!connected) {
            state.SkipWithError("no connection");
            return;
        }
        state.SetIterationTime(elapsed);
        const PtyUnitCounters counters = unit.Counters();
        bytesTo = static_cast<double>(counters.bytesReceived);
        bytesFrom = static_cast<double>(counters.bytesWritten);
        linkForm.LinkBtnClick(ConnectButton::UnLink);
        unit.Stop();
    }
    const double lineMs = (bytesTo + bytesFrom) * LineBitsPerByte * 1000.0 / LineBaud;
    state.counters["bytes_to_unit"] = bytesTo;
    state.counters["bytes_from_unit"] = bytesFrom;
    state.counters["line_ms"] = lineMs;
    state.counters["floor_ms"] = FloorMs();
}
BENCHMARK(BM_ConnectAndDownload)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace vantrel

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
