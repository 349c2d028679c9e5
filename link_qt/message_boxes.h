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
    // The same box with a second, smaller text under the first (what went wrong and how
    // to mend it); the first text stays as it is.
    virtual void Inform(const QString& title, const QString& text, const QString& details) {
        (void)details;
        Inform(title, text);
    }
    // Yes or No; true for Yes. No is the default button: Return does not say Yes.
    virtual bool Ask(const QString& title, const QString& text) = 0;
    // The same question with a second, smaller text under it (what Yes will do).
    virtual bool Ask(const QString& title, const QString& text, const QString& details) {
        (void)details;
        return Ask(title, text);
    }
    // OK or Cancel; true for OK. A box without its own buttons answers as Ask does.
    virtual bool Confirm(const QString& title, const QString& text) { return Ask(title, text); }
};

}  // namespace vantrel
