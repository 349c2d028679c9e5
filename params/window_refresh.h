#pragma once

#include <QHash>
#include <QVector>
#include <functional>

#include "params/param_address.h"

class QWidget;

namespace vantrel {

class BindingTable;
class BitmapButton;
class ControlLooks;
class ParameterModel;
class TrackBar;
class ValueEntry;
struct EqFocusState;

// Brings the window up to date with the mirror in one pass, by running the window's own
// handlers with sending suppressed; and resets EQ bands to their defaults.
//
// The handlers of the channel buttons, the volume sliders, the operating mode, the mode
// list, the graph and the key lock are hooks. Each starts as a stand-in that shows and
// stores the value with the looks that exist (or does nothing); the full handler replaces it.
class WindowRefresh {
  public:
    WindowRefresh(BindingTable& bindings, EqFocusState& focus, ControlLooks& looks,
                  ValueEntry& entry, ParameterModel& model);

    // selector: a block 0..9, or AllBlocks; 2 (MicB) refreshes the MIC tab, bound to block 1.
    void RefreshFromMirror(int selector);
    // selector: a block 0..8 or AllBlocks. A single block's bands are sent to the unit;
    // AllBlocks sends nothing.
    void ResetEqBands(int selector);
    // "EQ reset": the bands of the tab on show (MicB while MIC group B is chosen).
    void EQResetBtnClick();

    // Connects EQResetBtn and the volume sliders under root. Run once the bindings exist.
    void ConnectHandlers(QWidget* root);

    std::function<int()> currentTabAddress;

    std::function<void(BitmapButton*)> phaseClick;         // EchoEffPhaseBtnClick
    std::function<void(BitmapButton*)> muteClick;          // MainLmuteBtnClick
    std::function<void(BitmapButton*)> radioGroupClick;    // SysMusInputLevelClick
    std::function<void(TrackBar*)> volumeBarChange;        // SysMusNormalVolBarChange
    std::function<void(BitmapButton*)> autoModeClick;      // AutoModeBtnClick
    std::function<void()> rebuildModeList;                 // RebuildModeList
    std::function<void(int band, int block)> drawEqCurve;  // DrawEqCurve; band AllBlocks: all
    std::function<void()> showUnlockPanelIfDue;            // ShowUnlockPanelIfDue

    // The stand-ins.
    void ShowPhaseClick(BitmapButton* button);
    void ShowMuteClick(BitmapButton* button);
    void ShowRadioGroupClick(BitmapButton* button);
    // Shows the position on the pane; stores it only while sending is suppressed, so a drag
    // by the operator sends nothing before the handler with its step limit is in.
    void ShowVolumeBarChange(TrackBar* bar);
    void ShowAutoModeClick(BitmapButton* button);

    // The buttons of the radio group at an address, in value order (empty: no group).
    QVector<BitmapButton*> RadioGroup(ParamAddress address) const;

  private:
    enum class Role { Other, Phase, Mute };

    void buildButtonTables();
    void refreshBlock(int block);
    void refreshButton(BitmapButton* button, ParamAddress address, int v);
    void applyAdminGate();
    void fillRadioGroupButtons(ParamAddress address);
    void paintRadioGroup(ParamAddress address, int v);
    ParamAddress commonEditorAddress() const;
    int blockOnShow() const;

    BindingTable& bindings_;
    EqFocusState& focus_;
    ControlLooks& looks_;
    ValueEntry& entry_;
    ParameterModel& model_;

    QHash<const BitmapButton*, Role> roles_;
    QHash<ParamAddress, QVector<BitmapButton*>> radioGroups_;
};

}  // namespace vantrel
