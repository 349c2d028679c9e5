#pragma once

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace vantrel {

// Runs `then` once the window's first frame has been painted and handed to the screen: the
// place for work that the first frame does not need. Filters run newest first, so work
// registered later runs earlier.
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

}  // namespace vantrel
