#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

#include "app/after_first_frame.h"

namespace vantrel {

// For the start-up benchmark: prints "first-frame <CLOCK_MONOTONIC ns>" once the window's
// first frame is on the screen, then "window-ready <ns>" once the work queued after that
// frame is done, and ends the program. Call it after every other AfterFirstFrame::Run on
// the window, so that it reports first.
inline void WatchFirstFrameIfAsked(QWidget& window) {
    if (qEnvironmentVariableIntValue("VANTREL_FIRST_FRAME_PROBE") != 1) return;
    const auto stamp = [](const char* what) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%s %lld\n", what,
                    static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
    };
    AfterFirstFrame::Run(window, [stamp] {
        stamp("first-frame");
        // Queued behind what the other watchers queued at the same frame.
        QTimer::singleShot(0, [stamp] {
            stamp("window-ready");
            QApplication::exit(0);
        });
    });
}

}  // namespace vantrel
