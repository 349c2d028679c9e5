/*
 * Turns mouse gestures on the EQ graph's markers and band labels into parameter edits, then has
 * the curve redrawn. A press stores the grab point and the marker's tag and selects an edit box.
 * Moves then either step Q through the value entry, while qMode_ is set, or convert the marker's
 * position to frequency and gain indexes. FlushEqEdit writes the indexes that differ from the last
 * ones sent, and redraws only if the last address or value in focus_ differs from the pair last
 * drawn. A press has to come before the moves, which measure from its grab point.
 */
#include "eq_view/eq_graph_editor.h"

#include <QMouseEvent>
#include <QSlider>
#include <algorithm>
#include <cmath>

#include "eq/graph_geometry.h"
#include "eq/value_to_index.h"
#include "eq_view/eq_graph.h"
#include "eq_view/eq_graph_view.h"
#include "params/block_table.h"
#include "params/music_words.h"
#include "params/parameter_model.h"
#include "params/value_kinds.h"
#include "widgets/edit_box.h"
#include "widgets/picture.h"
#include "window/binding_table.h"
#include "window/eq_focus_state.h"
#include "window/value_entry.h"

namespace vantrel {

namespace {

// Tab numbers as page() returns them; the drag code treats a tab above EffectPage as an output.
constexpr int MusicPage = 0;
constexpr int EffectPage = 2;
constexpr int SubPage = 5;
// The band-marker limit and the pins of the pass-filter markers.
constexpr double LowestMarkerHz = 19.5;
constexpr double HighestMarkerHz = 20600;
// A pin is a pair: the index at which a drag is stopped and the frequency at which the marker is
// then placed. Change both together, or the marker jumps when it reaches the stop.
constexpr double HighPassPinHz = 309;  // the top of the outputs' and MIC's high-pass
constexpr int HighPassTopIndex = 143;
// On the effect tab the high-pass is held from index 241 upwards and the low-pass from index 168
// downwards, so the two stops work in opposite directions.
constexpr double EffectHighPassPinHz = 2000;
constexpr int EffectHighPassTopIndex = 241;
constexpr double EffectLowPassPinHz = 500;
constexpr int EffectLowPassFirstEntry = 168;

// A Q drag over the picture steps once per this many pixels sideways.
constexpr int QPixelsPerStep = 3;

// Bands whose markers move on both axes, per tab.
constexpr int FreeMarkers[] = {15, 15, 3, 5, 5, 3, 5};

}  // namespace

EqGraphEditor::EqGraphEditor(EqGraph& graph, BindingTable& bindings, EqFocusState& focus,
                             ValueEntry& entry, ParameterModel& model)
    : graph_(graph), bindings_(bindings), focus_(focus), entry_(entry), model_(model) {}

// Connects only the markers and labels below root. A second call with the same root would connect
// them again, and one press would then run its handler twice. The widget is the context object, so
// a connection ends with the widget and not with this editor, which must therefore outlive their
// signals.
void EqGraphEditor::ConnectHandlers(QWidget* root) {
    for (int i = 0; i < EqBandSetSize; ++i) {
        Picture* m = graph_.marker(i);
        if (!root->isAncestorOf(m)) continue;
        QObject::connect(m, &Picture::mousePressed, m,
                         [this, m](QMouseEvent* e) { MarkerMouseDown(m, e); });
        QObject::connect(m, &Picture::mouseMoved, m,
                         [this, m](QMouseEvent* e) { MarkerMouseMove(m, e); });
        QObject::connect(m, &Picture::mouseReleased, m,
                         [this, m](QMouseEvent* e) { MarkerMouseUp(m, e); });
    }
    for (int channel = 0; channel < EqChannelCount; ++channel) {
        for (int b = 0; b < BindingTable::MaxPointLabels; ++b) {
            TextLabel* label = bindings_.EqPointLabels[channel][b];
            if (!label || !root->isAncestorOf(label)) continue;
            const int block = BlockOfEqChannel(channel);
            QObject::connect(label, &TextLabel::clicked, label,
                             [this, block, b] { BandLabelClick(block, b + 1); });
        }
    }
}

// The tab address packs the tab in the low byte and the block above it: 0x0302 is tab 2, block 3.
// Without a currentTabAddress callback both read as 0.
int EqGraphEditor::page() const {
    return (currentTabAddress ? currentTabAddress() : 0) & 0xFF;
}

int EqGraphEditor::block() const {
    return (currentTabAddress ? currentTabAddress() : 0) >> 8;
}

bool EqGraphEditor::musicInAuto() const {
    return entry_.musicInAuto();
}

// Takes the band counted from 1, while the word index counts from 0. The result tells whether the
// slot has an edit box, not whether it was clicked: a disabled box is left alone and still gives
// true.
bool EqGraphEditor::selectSlot(int band, int slot) {
    const int b = block();
    if (band < 1 || band > EqBandCount(b)) return false;
    const ParamAddress a = MakeAddress(b, EqWordIndex(EqBandStart(b), band - 1, slot));
    auto* edit = qobject_cast<EditBox*>(bindings_.ControlAt(Plane::Primary, a));
    if (!edit) return false;
    if (edit->isEnabled()) entry_.EqFieldClick(edit);
    return true;
}

// Keeps the graph's flag equal to dragging_; while it is set, a redraw does not reposition the
// markers.
void EqGraphEditor::setDragging(bool dragging) {
    dragging_ = dragging;
    graph_.setDragInProgress(dragging);
}

void EqGraphEditor::BandLabelClick(int labelBlock, int band) {
    if (labelBlock != block()) return;  // a hidden tab's label
    selectSlot(band, SlotFrequency);
}

void EqGraphEditor::MarkerMouseDown(Picture* marker, QMouseEvent* event) {
    marker->setCursor(Qt::CrossCursor);
    // In the marker's own coordinates, as are the positions the move handlers compare with it.
    grab_ = event->position().toPoint();
    setDragging(true);
    dragTag_ = marker->tag();
    if (dragTag_ < 0 || !ready_) return;
    qMode_ = false;
    const bool band = dragTag_ < HighPassMarker;
    if (event->button() == Qt::RightButton && band && !musicInAuto()) {
        // Q mode starts only if the band has a Q box; otherwise right-button moves do nothing.
        qMode_ = selectSlot(dragTag_ + 1, SlotPeakQ);
    } else if (event->button() == Qt::LeftButton && !band) {
        // The filter's own entry, so that EQlabel shows its frequency or "OFF".
        graph_.DrawEqCurve(EntryOfMarker(dragTag_, block()), block());
    } else if (event->button() == Qt::LeftButton && !musicInAuto()) {
        selectSlot(dragTag_ + 1, SlotGain);
    }
}

void EqGraphEditor::MarkerMouseUp(Picture* marker, QMouseEvent* event) {
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
    // The marker keeps the mouse while a button is held: a release over the picture is the
    // picture's.
    if (event->button() == Qt::RightButton && qMode_ &&
        overPictureOnly(marker, event->position().toPoint())) {
        GraphMouseUp(marker);
        return;
    }
    qMode_ = false;
    if (!dragging_) return;
    setDragging(false);
    marker->unsetCursor();
    // Re-applied, so the boxes and the label end on the final values.
    if (marker->tag() < HighPassMarker && !musicInAuto()) selectSlot(marker->tag() + 1, SlotGain);
}

void EqGraphEditor::MarkerMouseMove(Picture* marker, QMouseEvent* event) {
    if (qMode_) {
        const QPoint position = event->position().toPoint();
        // Held by the marker, the mouse reports here also when it is over the picture.
        if (overPictureOnly(marker, position))
            GraphMouseMove(marker, position, event->buttons());
        else if (marker->tag() < HighPassMarker)
            stepQ(position);
        return;
    }
    if (!(event->buttons() & Qt::LeftButton) || !dragging_ || !ready_ || dragTag_ < 0) return;
    dragFrequencyAndGain(marker, event->position().toPoint());
}

// True when the pointer has left the marker but is still over the picture. The position is
// relative to the marker, so it goes through global coordinates to be tested against the picture.
bool EqGraphEditor::overPictureOnly(const Picture* marker, QPoint position) const {
    if (marker->rect().contains(position)) return false;
    const EqGraphPicture* picture = graph_.picture();
    return picture->rect().contains(picture->mapFromGlobal(marker->mapToGlobal(position)));
}

void EqGraphEditor::GraphMouseMove(Picture* marker, QPoint position, Qt::MouseButtons buttons) {
    if (!(buttons & Qt::RightButton) || !qMode_ || marker->tag() >= HighPassMarker) return;
    // One step per QPixelsPerStep pixels, counted from the last step.
    const int dx = position.x() - grab_.x();
    // grab_ stays put below the threshold, so slow movement adds up: 2 pixels do nothing, a third
    // makes one step. A jump of 10 pixels is also one step, because grab_ then moves to the new
    // position.
    if (std::abs(dx) < QPixelsPerStep) return;
    entry_.ApplyEditText(dx > 0 ? EditStep::Up : EditStep::Down);
    // Cleared before the redraw, so that the graph may place the marker from the band's values
    // again.
    setDragging(false);
    grab_ = position;
    dragEntry_ = EntryOfMarker(dragTag_, block());
    redraw();
}

void EqGraphEditor::GraphMouseUp(Picture* marker) {
    marker->unsetCursor();
    if (musicInAuto()) return;
    setDragging(false);
    qMode_ = false;
    // The Q drag left the band's Q box selected; this goes back to its gain box.
    if (dragTag_ >= 0 && dragTag_ < HighPassMarker) selectSlot(dragTag_ + 1, SlotGain);
}

// Used while the pointer is still on the marker. Unlike GraphMouseMove it has no pixel threshold:
// a move of one pixel sideways is already a step.
void EqGraphEditor::stepQ(QPoint position) {
    const int dx = position.x() - grab_.x();
    entry_.ApplyEditText(dx > 0 ? EditStep::Up : dx < 0 ? EditStep::Down : EditStep::None);
    grab_ = position;
    dragEntry_ = EntryOfMarker(dragTag_, block());
    redraw();  // the button is still held: show each step
}

// Works out the new position in steps: the mouse offset, the tab's pins, the picture's limits,
// then frequency and gain read back from the marker's centre. grab_ is not updated here, because
// the marker follows the mouse and the offset is measured from its new place each time.
void EqGraphEditor::dragFrequencyAndGain(Picture* marker, QPoint position) {
    const EqGraphPicture* picture = graph_.picture();
    const GraphGeometry g(picture->width(), picture->height());
    const int h = marker->height();
    const int half = h / 2;  // whole pixels: the marker's centre, as the design places it
    const int tag = marker->tag();
    const int tab = page();
    int dx = position.x() - grab_.x();
    int dy = position.y() - grab_.y();
    double left = marker->x();
    double top = marker->y();
    const double p = ValueToIndex(kind::EqFrequency, g.FrequencyOfX(left + dx + half));

    // Clearing dx matters: it is added to left further down and would push the marker off the pin.
    auto pin = [&](double hz) {
        dx = 0;
        left = RoundHalfEven(g.XOfFrequency(hz) - half);
    };
    if (tab == MusicPage) {
        if (musicInAuto()) return;
    } else if (tab < EqChannelCount && tag >= FreeMarkers[tab]) {
        const bool output = tab > EffectPage;
        if (output && model_.Mirror(OperatingModeWord) == 0) return;  // Auto mode
        // Markers from FreeMarkers[tab] upwards slide sideways only. On tab 2 that means tags 3
        // and above.
        dy = 0;
        if (tab == EffectPage) {
            if (tag == HighPassMarker && p >= EffectHighPassTopIndex) pin(EffectHighPassPinHz);
            if (tag == LowPassMarker && p <= EffectLowPassFirstEntry) pin(EffectLowPassPinHz);
        } else if (p >= HighPassTopIndex && (tag == HighPassMarker || tab == SubPage)) {
            pin(HighPassPinHz);
        }
    }
    left += dx;
    top += dy;
    const int W = picture->width();
    const int H = picture->height();
    // Limits the centre, not the edge: a 14 pixel marker in a picture 200 high may have its top
    // from -7 to 193.
    top = std::clamp(top, double(-half), double(H - half));
    if (tag == LowPassMarker) {
        if (left > W - half)
            left = W - half;
        else if (left > W - h)
            left = W - h;
    }
    if (left < g.XOfFrequency(LowestMarkerHz) - half)
        left = RoundHalfEven(g.XOfFrequency(LowestMarkerHz)) - half;

    // Rounded as a double: far right of the picture the frequency is beyond any int.
    double frequency = std::nearbyint(g.FrequencyOfX(left + half));
    double gain = std::clamp(g.GainOfY(top + half), double(EqGainMin), double(EqGainMax));
    if (frequency > HighestMarkerHz) {
        frequency = HighestMarkerHz;
        left = RoundHalfEven(g.XOfFrequency(HighestMarkerHz) - half);
    }
    // Moved even if no index changes, so the marker follows the mouse smoothly between two steps
    // of the value.
    marker->move(int(left), int(top));
    dragEntry_ = EntryOfMarker(tag, block());
    dragFrequency_ = float(ValueToIndex(kind::EqFrequency, frequency));
    dragGain_ = float(ValueToIndex(kind::EqGain, gain));
    // Compared as indexes, so mouse moves that stay within one step write nothing.
    if (dragFrequency_ != sentFrequency_ || dragGain_ != sentGain_) FlushEqEdit();
}

// The write has to come first: redraw works from the last address and value in focus_ and returns
// early if they are unchanged.
void EqGraphEditor::FlushEqEdit() {
    writeDrag();
    redraw();
}

// Tells whether FlushEqEdit has work left: an edit not yet drawn, or a drag index not yet sent. A
// gain difference counts only if the entry has a gain control.
bool EqGraphEditor::flushWaiting() const {
    if (focus_.lastAddress != drawnAddress_ || focus_.lastValue != drawnValue_) return true;
    const DragTargets t = dragTargets();
    return t.frequency && (dragFrequency_ != sentFrequency_ || (t.gain && dragGain_ != sentGain_));
}

// Finds the controls a drag writes to. An entry without a gain word is a pass filter, whose
// frequency control is looked up in the value pane; its gain stays null. Both are null if no entry
// is being dragged or it has no frequency word.
EqGraphEditor::DragTargets EqGraphEditor::dragTargets() const {
    if (dragEntry_ < 0 || dragEntry_ >= EqBandSetSize) return {};
    const EqBandEntry& e = graph_.bandSet()[dragEntry_];
    if (e.frequencyWord == NoWord) return {};
    const bool band = e.gainWord != NoWord;
    return {bindings_.ControlAt(band ? Plane::Primary : Plane::ValuePane, e.frequencyWord),
            band ? bindings_.ControlAt(Plane::Primary, e.gainWord) : nullptr};
}

void EqGraphEditor::writeDrag() {
    if (dragEntry_ < 0 || dragEntry_ >= EqBandSetSize) return;
    const EqBandEntry& e = graph_.bandSet()[dragEntry_];
    if (e.frequencyWord == NoWord) return;
    const auto [frequencyControl, gainControl] = dragTargets();
    // A pass filter has no gain to write.
    if (!gainControl) sentGain_ = dragGain_;
    // With no gain control the gains were just made equal, so only the frequency can lead in here
    // and the branches that use gainControl are not reached with null.
    if (frequencyControl && (dragFrequency_ != sentFrequency_ || dragGain_ != sentGain_)) {
        // The slider's limit below changes only the word. sentFrequency_ keeps the unlimited
        // index, so a marker resting beyond the limit is not sent again.
        double v = FrequencyWordOfIndex(e.coding, int(dragFrequency_));
        // A pinned high-pass stops at its slider's top.
        if (auto* bar =
                qobject_cast<QSlider*>(bindings_.ControlAt(Plane::Primary, e.frequencyWord)))
            v = std::min(v, double(bar->maximum()));
        const bool frequencyMoved = dragFrequency_ != sentFrequency_;
        const bool gainMoved = dragGain_ != sentGain_;
        if (frequencyMoved && gainMoved) {
            // One band write carries both: the frequency is only shown and stored first.
            entry_.ApplyParamValue(frequencyControl, EditStep::None, true, v);
            sentFrequency_ = dragFrequency_;
            sentGain_ = dragGain_;
            entry_.ApplyParamValue(gainControl, EditStep::None, false, dragGain_);
        } else if (frequencyMoved) {
            entry_.ApplyParamValue(frequencyControl, EditStep::None, false, v);
            sentFrequency_ = dragFrequency_;
        } else {
            sentGain_ = dragGain_;
            entry_.ApplyParamValue(gainControl, EditStep::None, false, dragGain_);
        }
    }
}

void EqGraphEditor::redraw() {
    if (focus_.lastAddress == drawnAddress_ && focus_.lastValue == drawnValue_) return;
    drawnAddress_ = focus_.lastAddress;
    drawnValue_ = focus_.lastValue;
    const int r = EqSlotOfAddress(drawnAddress_);
    // The slot number is in the low byte and the band above it: 0x0302 would redraw band entry 3.
    // An address outside the EQ slots draws nothing, but is still remembered as drawn.
    if ((r & 0xFF) != NoEqSlot) graph_.DrawEqCurve(r >> 8, BlockOf(drawnAddress_));
}

}  // namespace vantrel
