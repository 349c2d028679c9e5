#pragma once

#include <functional>

#include "params/param_address.h"

class QObject;

namespace vantrel {

class BindingTable;
class BitmapButton;
class ParameterModel;
class StatusPane;
class TrackBar;
struct EqFocusState;

// Codes of ApplyControlLook beyond the band-focus codes 0..6 (an EqChannel).
namespace lookcode {
constexpr int TabButtons = 10;
constexpr int TwoState = 11;  // mutes, EQ pass
constexpr int Phase = 14;
constexpr int AutoManual = 16;
constexpr int SingDisco = 17;
constexpr int RadioGroup = 18;
constexpr int MicGroup = 19;
constexpr int Connect = 20;
constexpr int BandTypePicture = 21;
}  // namespace lookcode

// A pair of buttons of which one is chosen: the chosen shows its down face, the other its
// disabled face. Returns 1 when `control` is `second`, 0 otherwise.
int ApplyPairLook(BitmapButton* first, BitmapButton* second, const QObject* control);

// The connect-button look (LinkBtn down while searching or connected, UnLinkBtn otherwise).
inline int ApplyConnectLook(BitmapButton* linkBtn, BitmapButton* unLinkBtn,
                            const QObject* control) {
    return ApplyPairLook(linkBtn, unLinkBtn, control);
}

// Button faces, radio groups, tab looks, band-type pictures and the marking of the EQ band
// in focus; the common band editor; the volume ordering rule on the sliders.
class ControlLooks {
  public:
    ControlLooks(BindingTable& bindings, EqFocusState& focus, ParameterModel& model)
        : bindings_(bindings), focus_(focus), model_(model) {}

    // The open tab's address (page in the low byte, block in the high byte).
    std::function<int()> currentTabAddress;

    int ApplyControlLook(QObject* control, int code);
    ParamAddress FocusCommonEqEditor(ParamAddress address);
    // changed: 0 normal, 1 start, 2 limit; pane: the changed slider's pane.
    void ApplyVolumeLimits(TrackBar* normalBar, TrackBar* startBar, TrackBar* limitBar, int changed,
                           StatusPane* pane);

  private:
    int markBandInFocus(QObject* control, int channel);
    int applyTabLook(QObject* control);
    int applyRadioLook(QObject* control);
    int applyPictureLook(QObject* control);

    BindingTable& bindings_;
    EqFocusState& focus_;
    ParameterModel& model_;
};

}  // namespace vantrel
