#pragma once

#include <QString>

class QWidget;

namespace vantrel {

// Every message box of the editor goes through here, so a test (or the trace mode) can
// answer it instead of a person.
class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    // One OK button.
    virtual void Inform(const QString& title, const QString& text) = 0;
    // The same box with a second, smaller text under the first (what went wrong and how
    // to mend it); the first text stays as it is.
    virtual void Inform(const QString& title, const QString& text, const QString& details) {
        (void)details;
        Inform(title, text);
    }
    // Yes or No; true for Yes.
    virtual bool Ask(const QString& title, const QString& text) = 0;
    // OK or Cancel; true for OK. A box without its own buttons answers as Ask does.
    virtual bool Confirm(const QString& title, const QString& text) { return Ask(title, text); }
};

// Modal boxes owned by a window; timers keep running while one is open.
class QtMessageBoxes : public MessageBoxes {
  public:
    explicit QtMessageBoxes(QWidget* owner = nullptr) : owner_(owner) {}
    void setOwner(QWidget* owner) { owner_ = owner; }
    void Inform(const QString& title, const QString& text) override;
    void Inform(const QString& title, const QString& text, const QString& details) override;
    bool Ask(const QString& title, const QString& text) override;
    bool Confirm(const QString& title, const QString& text) override;

  private:
    QWidget* owner_;
};

}  // namespace vantrel
