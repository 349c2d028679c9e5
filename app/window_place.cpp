#include "app/window_place.h"

#include <QSettings>

#include "app/main_window.h"

namespace vantrel {

namespace {
constexpr const char* GeometryKey = "window/geometry";
}

void RestoreWindowPlace(MainWindow& form, const QSettings& settings) {
    const QByteArray saved = settings.value(QLatin1String(GeometryKey)).toByteArray();
    if (saved.isEmpty() || !form.restoreGeometry(saved)) return;
    // The screen may have changed since: a smaller one, another arrangement.
    if (form.availableGeometry) form.FitIntoScreen(form.availableGeometry());
}

void SaveWindowPlace(MainWindow& form, QSettings& settings) {
    // Run as the window closes: its size from before the maximise button is the one to keep.
    if (form.isMaximisedByButton()) form.MaximiseButtonClick();
    settings.setValue(QLatin1String(GeometryKey), form.saveGeometry());
}

}  // namespace vantrel
