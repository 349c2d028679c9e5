#pragma once

#include <QString>

class QWidget;

namespace vantrel {

class ParameterModel;
struct DeviceTexts;

// The name part of a mode list item: "3-Party" gives "Party", "12-Live" gives "Live".
QString ModeNameOfItem(int index, const QString& text);

// The mode list of the System page: the fifteen names, the unit's current mode chosen, its
// name in the name field and the current-mode label.
class ModeList {
  public:
    // SysModeBox, PresetModeEdit and CurrentModeLabel are found under root.
    explicit ModeList(QWidget* root) : root_(root) {}
    // Connects the list's choice to SysModeBoxChange; run once the controls exist.
    void ConnectHandlers();

    void RebuildModeList(const DeviceTexts& texts, const ParameterModel& model);
    // The operator chose an item: its name goes into the name field.
    void SysModeBoxChange();

  private:
    QWidget* root_;
};

}  // namespace vantrel
