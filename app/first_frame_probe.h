#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace vantrel {

// For the start-up benchmark: once the window's first frame has been painted and handed to
// the screen, prints "first-frame <CLOCK_MONOTONIC ns>" on standard output and ends the
// program. The benchmark compares that time with the moment it started the process.
class FirstFrameProbe : public QObject {
  public:
    static void WatchIfAsked(QWidget& window) {
        if (qEnvironmentVariableIntValue("VANTREL_FIRST_FRAME_PROBE") == 1)
            window.installEventFilter(new FirstFrameProbe(&window));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // The backing store is flushed when this paint pass returns; report after it.
            QTimer::singleShot(0, this, [] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("first-frame %lld\n",
                            static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                QApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    explicit FirstFrameProbe(QObject* parent) : QObject(parent) {}
    bool seen_ = false;
};

}  // namespace vantrel
