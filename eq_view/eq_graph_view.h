#pragma once

#include <QColor>
#include <QPixmap>
#include <QPolygonF>
#include <QWidget>
#include <array>
#include <vector>

class QLabel;
class QPainter;
class QPainterPath;

namespace vantrel {

// A smooth curve through every point, as a cardinal spline of the given tension.
QPainterPath CardinalSpline(const QPolygonF& points, double tension);
// Segments first .. last - 1 of that spline (segment i runs from point i to point i + 1).
QPainterPath CardinalSpline(const QPolygonF& points, double tension, qsizetype first,
                            qsizetype last);

// GraphPicture: the graph picture. It paints the bare grid of the size it was laid out for
// (a few filled lines, as cheap as copying a kept picture and without its megabyte) and the
// curve over it. A new curve repaints only the part of the picture where it differs from the
// old one.

class EqGraphPicture : public QWidget {
    Q_OBJECT
  public:
    explicit EqGraphPicture(QWidget* parent = nullptr);

    // Lays the grid out for the current size. The axis labels are children of labelParent,
    // placed around the picture's parent panel (mode 0 creates them, later calls move them).
    void DrawGrid(QWidget* labelParent);

    // The bare grid as a picture at the screen's pixel ratio.
    QPixmap background() const;
    // The size, in the widget's pixels, that the grid was laid out for.
    QSize gridSize() const { return gridSize_; }

    // The channel curve over the grid: points through which a cardinal spline is drawn.
    void setCurve(const QPolygonF& points, const QColor& colour);
    const QPolygonF& curve() const { return curve_; }
    QColor curveColour() const { return curveColour_; }
    const std::array<QLabel*, 7>& gainLabels() const { return gainLabels_; }
    const std::array<QLabel*, 10>& frequencyLabels() const { return frequencyLabels_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void placeLabels(QWidget* labelParent);
    // The segments whose ink reaches the area, in order.
    std::vector<qsizetype> reachingSegments(const QRegion& area) const;
    // Those segments in runs, over what the painter holds.
    void strokeSegments(QPainter& painter, const std::vector<qsizetype>& reaching) const;
    // The grid where it meets area (the painter clips to the repainted part).
    void paintGrid(QPainter& painter, const QRegion& area) const;
    // Where segment i of a curve through points may leave ink.
    static QRect SegmentInk(const QPolygonF& points, qsizetype i);

    QSize gridSize_;
    QPolygonF curve_;
    std::vector<QRect> ink_;  // of each segment of curve_
    QColor curveColour_;
    std::array<QLabel*, 7> gainLabels_{};
    std::array<QLabel*, 10> frequencyLabels_{};
};

}  // namespace vantrel
