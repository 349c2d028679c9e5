#pragma once

#include <functional>

class QWidget;

namespace vantrel {

class BindingTable;
class BitmapButton;
class ButtonRoles;
class ControlLooks;
class DropDownList;
class EqGraph;
class ParameterModel;
class TrackBar;
class ValueEntry;
class WindowRefresh;
struct EqFocusState;

// The shared handlers of the channel controls outside the equalisers: volume sliders, phase,
// mute and radio buttons, and the controls that change what the window edits (Auto/Manual,
// Sing/Disco, MIC group, the SUB filter types and the music gain list).
class ChannelHandlers {
  public:
    struct Parts {
        BindingTable& bindings;
        const ButtonRoles& roles;
        ControlLooks& looks;
        ValueEntry& entry;
        WindowRefresh& refresh;
        EqGraph& graph;
        EqFocusState& focus;
        ParameterModel& model;
    };
    explicit ChannelHandlers(Parts parts) : p_(parts) {}

    std::function<int()> currentTabAddress;

    // Connects every control of these kinds under root and hands the refresh its hooks.
    void ConnectHandlers(QWidget* root);

    void SysMusNormalVolBarChange(TrackBar* bar);
    void EchoEffPhaseBtnClick(BitmapButton* button);
    void MainLmuteBtnClick(BitmapButton* button);
    void SysMusInputLevelClick(BitmapButton* button);
    void AutoModeBtnClick(BitmapButton* button);
    void SingModeBtnClick(BitmapButton* button);
    void MicABtnClick(BitmapButton* button);
    void SubMusHPTypeChange(DropDownList* list);

  private:
    void applyAdminGate();
    void redrawOpenTab();
    int tabAddress() const;

    Parts p_;
};

}  // namespace vantrel
