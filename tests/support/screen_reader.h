#pragma once

#include <QAccessible>

namespace vantrel::testing {

// A screen reader arriving and leaving as Qt's bridge to the readers reports one: Qt tells
// its activation observers (QAccessible::setActive), which is what the window listens to.
class ScreenReader {
  public:
    explicit ScreenReader(bool present = true) {
        if (present) come();
    }
    ~ScreenReader() {
        if (present_) leave();
    }
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    void come() {
        present_ = true;
        QAccessible::setActive(true);
    }
    void leave() {
        present_ = false;
        QAccessible::setActive(false);
    }

  private:
    bool present_ = false;
};

}  // namespace vantrel::testing
