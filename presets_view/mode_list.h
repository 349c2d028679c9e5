#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "params/param_address.h"
#include "presets_view/preset_groups.h"

class QObject;

namespace vantrel {

class ParameterModel;
struct DeviceTexts;

// The name part of a mode list item: "3-Party" gives "Party", "12-Live" gives "Live".
QString ModeNameOfItem(int index, const QString& text);

// The mode list of the System page: the fifteen names, the unit's current mode chosen, its
// name in the name field and the current-mode label.
class ModeList {
  public:
    // The window hands over its controls once they are built; what the list was asked to
    // show before that, they show now.
    void setControls(const ModeControls& controls);
    // Connects the list's choice to SysModeBoxChange and the two buttons.
    void ConnectHandlers();

    void RebuildModeList(const DeviceTexts& texts, const ParameterModel& model);
    // New names (after a save), keeping the operator's choice.
    void ShowItems(const std::vector<std::string>& items);
    // The operator chose an item: its name goes into the name field.
    void SysModeBoxChange();
    // "Call Equipment Mode" and "Save Equipment Mode".
    void CallModeClick();
    void SaveModeClick();

    // Wired by the window: the boxes titled "prompt", the write path and the link's save.
    std::function<bool(const QString& text)> ask;
    // The save's question, with what it replaces under it; ask when not set.
    std::function<bool(const QString& text, const QString& details)> askToReplace;
    std::function<void(const QString& text)> inform;
    std::function<void(ParamAddress address, int value)> writeParam;
    std::function<bool(int index, const std::string& name)> saveMode;
    std::function<int()> userLevel;

  private:
    void fill(const std::vector<std::string>& items, int selected);

    ModeControls c_;
    // The last items and label asked for while there were no controls to show them.
    bool waiting_ = false;
    std::vector<std::string> items_;
    int selected_ = -1;
    QString modeLabel_;
};

}  // namespace vantrel
