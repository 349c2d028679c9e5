#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <functional>

namespace vantrel {

// Runs `then` once the window's first frame has been painted and handed to the screen: for
// what the first frame does not need.
class AfterFirstFrame : public QObject {
  public:
    static void Run(QWidget& window, std::function<void()> then) {
        window.installEventFilter(new AfterFirstFrame(&window, std::move(then)));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && then_) {
            // The backing store is flushed when this paint pass returns; run after it.
            QTimer::singleShot(0, this, [this] {
                const std::function<void()> then = std::move(then_);
                then_ = nullptr;
                then();
                deleteLater();
            });
            watched->removeEventFilter(this);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    AfterFirstFrame(QObject* parent, std::function<void()> then)
        : QObject(parent), then_(std::move(then)) {}
    std::function<void()> then_;
};

// For the start-up benchmark: once the window's first frame has been shown, prints
// "first-frame <CLOCK_MONOTONIC ns>" on standard output and ends the program. The benchmark
// compares that time with the moment it started the process.
inline void WatchFirstFrameIfAsked(QWidget& window) {
    if (qEnvironmentVariableIntValue("VANTREL_FIRST_FRAME_PROBE") != 1) return;
    AfterFirstFrame::Run(window, [] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("first-frame %lld\n",
                    static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        QApplication::exit(0);
    });
}

}  // namespace vantrel
