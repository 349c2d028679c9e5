#pragma once

#include <QColor>
#include <QPoint>
#include <array>

#include "eq/band_set.h"

class QLabel;
class QWidget;

namespace vantrel {

class EqGraphPicture;
class ParameterModel;
class Picture;

// The EQ graph of the tab on show: the channel curve over the grid, one marker per band and
// pass filter, and EQlabel with the values of the selected band.
class EqGraph {
  public:
    // markerParent: the panel that holds the picture (GraphFrame).
    EqGraph(EqGraphPicture* picture, QWidget* markerParent, const ParameterModel& model);

    // band 0..16 redraws with that band recomputed and shown in EQlabel; WholeGroup
    // recomputes every band and shows the group's markers.
    void DrawEqCurve(int band, int group);

    // The tab switch and the microphone group choose the colour of the curve and EQlabel.
    void ChooseCurveColour(bool micGroupB, int group);

    QColor curveColour() const { return curveColour_; }
    EqGraphPicture* picture() const { return picture_; }
    // While a marker is dragged, redraws leave the markers where the mouse put them.
    void setDragInProgress(bool dragging) { dragInProgress_ = dragging; }
    const EqBandSet& bandSet() const { return set_; }
    Picture* marker(int index) const { return markers_[index]; }
    QLabel* EQlabel() const { return label_; }
    // Entries in use: the group's bands, then its pass filters.
    int usedEntries() const { return usedEntries_; }

  private:
    int markerOf(int index) const;
    void setMarkerVisible(int index, bool visible);
    void placeMarker(Picture* marker, const EqBandEntry& entry);
    void showLabel(const EqBandEntry& entry, int index);

    EqGraphPicture* picture_;
    const ParameterModel& model_;
    EqBandSet set_{};
    std::array<Picture*, EqBandSetSize> markers_{};
    QLabel* label_ = nullptr;
    int usedEntries_ = 0;
    int bands_ = 0;
    int labelEntry_ = -1;  // the entry EQlabel shows
    // Where EQlabel goes instead of `wanted` when a marker other than its own is in the way.
    QPoint clearOfMarkers(QPoint wanted, int otherTop, const Picture* own) const;
    bool dragInProgress_ = false;
    QColor curveColour_{0, 204, 255};
};

}  // namespace vantrel
