#pragma once

#include <QColor>
#include <QPixmap>
#include <QPolygonF>
#include <QWidget>
#include <array>

class QLabel;
class QPainterPath;

namespace vantrel {

// Image1: the graph picture. It keeps the bare grid of its current size as a background
// pixmap, drawn once per size; the curve is painted over it.
// A smooth curve through every point, as a cardinal spline of the given tension.
QPainterPath CardinalSpline(const QPolygonF& points, double tension);

class EqGraphPicture : public QWidget {
    Q_OBJECT
  public:
    explicit EqGraphPicture(QWidget* parent = nullptr);

    // Rebuilds the grid at the current size. The axis labels are children of labelParent,
    // placed around the picture's parent panel (mode 0 creates them, later calls move them).
    void DrawGrid(QWidget* labelParent);

    const QPixmap& background() const { return background_; }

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

    QPixmap background_;
    QPolygonF curve_;
    QColor curveColour_;
    std::array<QLabel*, 7> gainLabels_{};
    std::array<QLabel*, 10> frequencyLabels_{};
};

}  // namespace vantrel
