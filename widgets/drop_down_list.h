#pragma once

#include <QComboBox>

#include "widgets/tagged_control.h"

namespace vantrel {

// A drop-down list that cannot be typed into.
class DropDownList : public QComboBox, public TaggedControl {
    Q_OBJECT
  public:
    DropDownList(const QString& name, const QStringList& items, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vantrel
