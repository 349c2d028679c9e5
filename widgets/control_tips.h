#pragma once

#include <QString>

#include "params/param_address.h"

class QAbstractScrollArea;

namespace vantrel {

// Tooltips from the word names' table (params/parameter_names.h): the word's name and the
// range of steps its control offers, in the word's unit ("Main output music level: 0 % to
// 200 %"). Empty for a word the table does not name.
QString WordToolTip(ParamAddress address);

// The same for a control that edits whichever band has the focus: name and the kind's range.
QString KindToolTip(const QString& name, int kind, int maximum);

// Names the parts Qt adds to a view after the view's own name: its scroll bars, and a
// table's headers and corner button ("Backup files vertical scroll bar").
void NameViewParts(QAbstractScrollArea* view);

}  // namespace vantrel
