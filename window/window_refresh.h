#pragma once

#include <functional>
#include <vector>

#include "params/param_address.h"

class QWidget;

namespace vantrel {

class BindingTable;
class ButtonRoles;
class BitmapButton;
class ControlLooks;
class ParameterModel;
class TrackBar;
class ValueEntry;
struct EqFocusState;

// Brings the window up to date with the mirror in one pass, by running the window's own
// handlers with sending suppressed; and resets EQ bands to their defaults.
//
// The handlers that live elsewhere (channel buttons, volume sliders, operating mode, mode
// list, graph, key lock) are hooks that the window assigns; an empty hook does nothing.
class WindowRefresh {
  public:
    WindowRefresh(BindingTable& bindings, const ButtonRoles& roles, EqFocusState& focus,
                  ControlLooks& looks, ValueEntry& entry, ParameterModel& model);

    // What asked for the refresh: only a completed download may end in the key lock's prompt.
    enum class Cause { Window, Download };
    // selector: a block 0..9, or AllBlocks; 2 (MicB) refreshes the MIC tab, bound to block 1.
    void RefreshFromMirror(int selector, Cause cause = Cause::Window);
    // Controls made after the first showing, under `roots`: the mirror's values on them and
    // the operating mode's enabled state. The rest of the window, and what a refresh also
    // sets (the user-level group, the administrator gate, the mode list), stay as the
    // operator may have set them.
    void ShowMirrorOnNewControls(const std::vector<QWidget*>& roots);
    // selector: a block 0..8 or AllBlocks. A single block's bands are sent to the unit;
    // AllBlocks sends nothing.
    void ResetEqBands(int selector);
    // "EQ reset": the bands of the tab on show (MicB while MIC group B is chosen).
    void EQResetBtnClick();

    // Connects EQResetBtn under root.
    void ConnectHandlers(QWidget* root);

    std::function<int()> currentTabAddress;

    std::function<void(BitmapButton*)> phaseClick;         // EchoEffPhaseBtnClick
    std::function<void(BitmapButton*)> muteClick;          // MainLmuteBtnClick
    std::function<void(BitmapButton*)> radioGroupClick;    // SysMusInputLevelClick
    std::function<void(BitmapButton*)> autoModeClick;      // AutoModeBtnClick
    std::function<void()> rebuildModeList;                 // RebuildModeList
    std::function<void(int band, int block)> drawEqCurve;  // DrawEqCurve; band AllBlocks: all
    std::function<void()> showUnlockPanelIfDue;            // ShowUnlockPanelIfDue

  private:
    // Only the controls that `take` accepts, where it is given.
    void refreshBlock(int block, const std::function<bool(const QWidget*)>& take = {});
    void refreshButton(BitmapButton* button, ParamAddress address, int v);
    // The Auto or Manual button of the mirror's operating mode, clicked: its look and the
    // enabled state of the scene-doubled controls.
    void applyOperatingMode();
    void applyAdminGate();
    ParamAddress commonEditorAddress() const;
    int blockOnShow() const;

    BindingTable& bindings_;
    const ButtonRoles& roles_;
    EqFocusState& focus_;
    ControlLooks& looks_;
    ValueEntry& entry_;
    ParameterModel& model_;
};

}  // namespace vantrel
