#include "app/screenshot_options.h"

#include <QScrollBar>
#include <QWidget>

#include "app/main_window.h"
#include "widgets/bitmap_button.h"
#include "widgets/tagged_control.h"
#include "window/value_entry.h"

namespace vantrel {

void ApplyScreenshotOptions(MainWindow& form) {
    if (qEnvironmentVariableIntValue("VANTREL_SAMPLE_VALUES") == 1) {
        form.EnsureChannelPages();
        form.EnsureSystemPage();
        form.model().transmitSuppressed = true;
        for (QWidget* widget : form.findChildren<QWidget*>()) {
            const TaggedControl* tagged = AsTagged(widget);
            if (!tagged || tagged->kind() == kind::None) continue;
            const ValueKind k = tagged->kind();
            const double widest = k == kind::EqGain ? 0 : (k == kind::EffectLowPass ? 193 : 1000);
            form.valueEntry().ApplyParamValue(widget, EditStep::None, true, widest);
        }
        form.model().transmitSuppressed = false;
    }
    bool tabGiven = false;
    const int tab = qEnvironmentVariableIntValue("VANTREL_OPEN_TAB", &tabGiven);
    if (tabGiven && tab >= 0 && tab < MainWindow::TabCount)
        form.TabButtonClick(form.TabButtons[tab]);
    if (qEnvironmentVariableIntValue("VANTREL_SCROLL_TO_END") == 1) {
        // Where the window is smaller than its design: the far corner of the controls.
        form.BodyHorizontalBar->setValue(form.BodyHorizontalBar->maximum());
        form.BodyVerticalBar->setValue(form.BodyVerticalBar->maximum());
    }
    if (qEnvironmentVariableIntValue("VANTREL_SHOW_LOCKED") == 1) {
        // As after a download that found the unit's key lock on.
        int lockPromptState = 1;
        form.passwords().ShowUnlockPanelIfDue(lockPromptState, 1);
    }
}

}  // namespace vantrel
