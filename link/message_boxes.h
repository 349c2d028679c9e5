#pragma once

#include <QString>

namespace vantrel {

// Every message box of the editor goes through here, so a test (or the trace mode) can
// answer it instead of a person.
class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    // One OK button.
    virtual void Inform(const QString& title, const QString& text) = 0;
    // Yes or No; true for Yes.
    virtual bool Ask(const QString& title, const QString& text) = 0;
    // OK or Cancel; true for OK. A box without its own buttons answers as Ask does.
    virtual bool Confirm(const QString& title, const QString& text) { return Ask(title, text); }
};

}  // namespace vantrel
