#pragma once

#include <QPoint>
#include <functional>

#include "params/param_address.h"

class QMouseEvent;
class QWidget;

namespace vantrel {

class BindingTable;
class EqGraph;
class ParameterModel;
class Picture;
class ValueEntry;
struct EqFocusState;

// Editing the EQ on the graph: a marker dragged with the left button sets its band's
// frequency and gain (a pass filter's frequency), dragged sideways with the right button its
// Q; a band's number selects it. Every change takes the path of typing into the band's boxes.
class EqGraphEditor {
  public:
    EqGraphEditor(EqGraph& graph, BindingTable& bindings, EqFocusState& focus, ValueEntry& entry,
                  ParameterModel& model);

    std::function<int()> currentTabAddress;

    // Connects the markers and the band-number labels under root; run once the bindings
    // exist.
    void ConnectHandlers(QWidget* root);
    // Set at the end of the window's first showing; until then the markers ignore the mouse.
    void setReady() { ready_ = true; }

    void MarkerMouseDown(Picture* marker, QMouseEvent* event);
    void MarkerMouseMove(Picture* marker, QMouseEvent* event);
    void MarkerMouseUp(Picture* marker, QMouseEvent* event);
    // The picture under the markers during a Q drag; the marker holding the mouse passes
    // on what happens over the picture.
    void GraphMouseMove(Picture* marker, QPoint position, Qt::MouseButtons buttons);
    void GraphMouseUp(Picture* marker);
    void BandLabelClick(int block, int band);
    // Writes what a drag moved and redraws after any change; the window's 15 ms tick.
    void FlushEqEdit();
    // A flush would write or redraw something.
    bool flushWaiting() const;

    bool dragging() const { return dragging_; }
    bool qMode() const { return qMode_; }

  private:
    bool selectSlot(int band, int slot);
    void setDragging(bool dragging);
    void dragFrequencyAndGain(Picture* marker, QPoint position);
    void stepQ(QPoint position);
    // Off the marker and over the picture (position in the marker's coordinates).
    bool overPictureOnly(const Picture* marker, QPoint position) const;
    void writeDrag();
    // The controls a drag writes through, when it has moved past what was sent.
    struct DragTargets {
        QWidget* frequency = nullptr;
        QWidget* gain = nullptr;
    };
    DragTargets dragTargets() const;
    void redraw();
    bool musicInAuto() const;
    int page() const;
    int block() const;

    EqGraph& graph_;
    BindingTable& bindings_;
    EqFocusState& focus_;
    ValueEntry& entry_;
    ParameterModel& model_;

    bool ready_ = false;
    bool dragging_ = false;
    bool qMode_ = false;
    int dragTag_ = -1;
    QPoint grab_;
    int dragEntry_ = 0;
    float dragFrequency_ = 0;
    float dragGain_ = 0;
    float sentFrequency_ = 0;
    float sentGain_ = 0;
    ParamAddress drawnAddress_ = 0;
    int drawnValue_ = 0;
};

}  // namespace vantrel
