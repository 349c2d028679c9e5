#pragma once

#include <QLabel>

#include "widgets/tagged_control.h"

namespace vantrel {

// A status pane: the framed text beside a slider. Its hint is the value kind (or, on a volume
// pane, the last position shown). The shown text is also its accessible description.
class StatusPane : public QLabel, public TaggedControl {
    Q_OBJECT
  public:
    explicit StatusPane(const QString& name, QWidget* parent = nullptr);

    void setValueText(const QString& text);
};

}  // namespace vantrel
