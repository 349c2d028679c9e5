#pragma once

#include <QString>

#include "link_qt/message_boxes.h"

class QWidget;

namespace vantrel {

// Modal boxes owned by a window; timers keep running while one is open.
class QtMessageBoxes : public MessageBoxes {
  public:
    explicit QtMessageBoxes(QWidget* owner = nullptr) : owner_(owner) {}
    void setOwner(QWidget* owner) { owner_ = owner; }
    void Inform(const QString& title, const QString& text) override;
    void Inform(const QString& title, const QString& text, const QString& details) override;
    bool Ask(const QString& title, const QString& text) override;
    bool Ask(const QString& title, const QString& text, const QString& details) override;
    bool Confirm(const QString& title, const QString& text) override;

  private:
    QWidget* owner_;
};

}  // namespace vantrel
