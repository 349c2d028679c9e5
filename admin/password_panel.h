#pragma once

#include <string>

namespace vantrel {

// A password change panel's three fields as they stand before a key takes effect.
struct PasswordPanelTexts {
    std::string old;
    std::string first;   // "New Password："
    std::string second;  // "New Password Again："
};

struct PasswordPanelStep {
    enum class Outcome {
        None,       // nothing to do yet
        Changed,    // store and send the new password, then clear the panel
        Different,  // "Password different!", then clear the panel
        Same,       // the new password is the old one: clear the panel quietly
    };
    bool enableFirst = false;
    bool enableSecond = false;
    Outcome outcome = Outcome::None;
};

// What one key press in a change panel does, given the password the unit reported.
PasswordPanelStep EvaluatePasswordPanel(const PasswordPanelTexts& texts, const std::string& stored,
                                        int length, bool connected);

}  // namespace vantrel
