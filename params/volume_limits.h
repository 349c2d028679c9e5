#pragma once

#include <optional>
#include <string>

namespace vantrel {

// Which of the three volume sliders of a group moved; the slider's hint on the form.
enum class VolumeRole : int { Normal = 0, Start = 1, Limit = 2 };

// What the volume rule asks of the window: sliders to move (each move runs that slider's own
// change handler) and the text for the changed slider's pane.
struct VolumeLimitDecision {
    std::optional<int> moveNormalTo;
    std::optional<int> moveStartTo;
    std::optional<std::string> paneText;  // nothing for a role the rule does not know
};

// The start and the normal volume stay at or below the limit volume, except while sending is
// suppressed: a refresh shows the unit's values as they are.
VolumeLimitDecision ResolveVolumeLimits(int normal, int start, int limit, int changed,
                                        bool transmitSuppressed);

}  // namespace vantrel
