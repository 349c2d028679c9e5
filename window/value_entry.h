#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "eq/value_to_index.h"
#include "params/param_address.h"
#include "widgets/control_handler.h"

class QLabel;
class QWidget;

namespace vantrel {

class BindingTable;
class BitmapButton;
class ControlLooks;
class DropDownList;
class EditBox;
class ParameterModel;
class ParamWriter;
class Picture;
class SpinButtons;
class TrackBar;
struct EqFocusState;

// How a value typed, stepped, slid or wheeled reaches its word: shown on its control in its
// kind's scale, stored, and written through the write path. A QObject, so that its
// connections to the controls end with it: the controls outlive it on the window's way out.
// The EQ fields and the type pictures call it as their handler.
class ValueEntry : public ControlHandler {
  public:
    ValueEntry(BindingTable& bindings, EqFocusState& focus, ControlLooks& looks,
               ParameterModel& model);

    void setWriter(ParamWriter* writer) { writer_ = writer; }
    ParamWriter* writer() const { return writer_; }

    // Wired by the window.
    std::function<int()> currentTabAddress;
    std::function<void(const QString&)> showMessage;
    // The last edited EQ or pass-filter word moved: the graph has a redraw waiting.
    std::function<void()> onEqEdit;
    EditBox* NoEqField = nullptr;  // stands for "no EQ field"
    QLabel* EQPassLabel = nullptr;
    BitmapButton* MusEQAllpassBtn = nullptr;

    // Connects the shared handlers to every control of their kind under root.
    void ConnectHandlers(QWidget* root);

    // displayOnly shows and stores without writing.
    void ApplyParamValue(QObject* control, EditStep step, bool displayOnly, double x);
    void ApplyEditText(EditStep step);

    void EqFieldClick(EditBox* edit) override;
    bool EqFieldKeyDown(EditBox* edit, int key) override;
    bool EqFieldKeyPress(EditBox* edit, const QString& text) override;
    void EqFieldExit(EditBox* edit) override;
    void SpinDownClick(SpinButtons* spin);
    void SpinUpClick(SpinButtons* spin);
    void EditBarChange(TrackBar* bar);      // bars bound to edit boxes
    void MicHPFreBarChange(TrackBar* bar);  // bars bound to status panes
    void MusPanScrollBarChange(TrackBar* bar);
    bool FormMouseWheel(int delta);  // true: handled
    void ListChange(DropDownList* list);
    void TypePictureClick(Picture* picture) override;
    void MusEQAllpassBtnClick();

    // Tab switch: the pass button points at the block's pass word and shows its state.
    void PointPassButton(int block);

    // The Music tab on show in Auto mode: its EQ is the unit's, not the operator's.
    bool musicInAuto() const;

  private:
    void spin(SpinButtons* spin, EditStep step);
    void restoreLastGood();

    BindingTable& bindings_;
    EqFocusState& focus_;
    ControlLooks& looks_;
    ParameterModel& model_;
    ParamWriter* writer_ = nullptr;
};

}  // namespace vantrel
