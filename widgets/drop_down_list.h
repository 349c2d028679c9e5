#pragma once

#include <QComboBox>

#include "widgets/tagged_control.h"

namespace vantrel {

// A drop-down list that cannot be typed into.
class DropDownList : public QComboBox, public TaggedControl {
    Q_OBJECT
  public:
    DropDownList(const QString& name, const QStringList& items, QWidget* parent = nullptr);

    // The list opens at least as wide as its longest item, so no item is cut short.
    void showPopup() override;

  protected:
    static constexpr int DropDownWidth = 14;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vantrel
