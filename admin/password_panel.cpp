#include "admin/password_panel.h"

namespace vantrel {

PasswordPanelStep EvaluatePasswordPanel(const PasswordPanelTexts& texts, const std::string& stored,
                                        int length, bool connected) {
    PasswordPanelStep step;
    const auto full = [length](const std::string& s) { return int(s.size()) == length; };
    if (texts.old != stored || !full(stored) || !connected) return step;
    step.enableFirst = true;
    step.enableSecond = full(texts.first);
    if (!full(texts.first) || !full(texts.second)) return step;
    using Outcome = PasswordPanelStep::Outcome;
    if (texts.first != stored && texts.first == texts.second)
        step.outcome = Outcome::Changed;
    else if (texts.first != texts.second)
        step.outcome = Outcome::Different;
    else
        step.outcome = Outcome::Same;
    return step;
}

}  // namespace vantrel
