#pragma once

#include <QString>

class QWidget;

namespace vantrel::look {

// The look of every control of the main window, as one style sheet that the window sets
// once: one parse and one shared style, instead of a sheet and a style per control.
// Controls pick their rules by class, by object name or by the property "look".
QString WindowStyleSheet();

// Names the rule a plain widget takes (a value of the property "look"), at once.
void SetLook(QWidget* widget, const char* look);

// Re-applies the sheet to a widget after a property its rules test has changed.
void Restyle(QWidget* widget);

}  // namespace vantrel::look
