#pragma once

#include <QString>

class QWidget;

namespace vantrel {

// Names a control for screen readers. Qt builds and caches a control's accessible interface
// at every setAccessibleName, whether or not a reader listens (1,400 controls: ~14 M
// instructions and ~0.4 MB at start-up). While no reader is active the name waits here; the
// moment one becomes active every waiting name is given to its control, before the reader
// can ask for it. Once given, a control's name goes to it at once.
void SetAccessibleName(QWidget* control, const QString& name);

// Whether a reader is active, as the waiting names see it.
bool ReaderActive();

// The name given to control, waiting or given: for texts that build on a control's name.
QString AccessibleName(const QWidget* control);

}  // namespace vantrel
