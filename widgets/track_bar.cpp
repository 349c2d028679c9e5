#include "widgets/track_bar.h"

#include <QAccessible>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionSlider>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "widgets/accessible_controls.h"
#include "widgets/palette.h"

namespace vantrel {

namespace {
constexpr int GrooveWidth = 4;
constexpr int ThumbLength = 10;
constexpr int ThumbThickness = 14;
constexpr double GrooveRadius = 2;

bool WholePixels(const QRectF& r) {
    return r.left() == std::floor(r.left()) && r.top() == std::floor(r.top()) &&
           r.width() == std::floor(r.width()) && r.height() == std::floor(r.height());
}

// Paints part of the groove (a rounded rectangle of the painter's brush) where it meets the
// area of a partial repaint. With whole-pixel edges its straight middle covers every pixel
// fully, so there a plain fill paints the same pixels as the rounded rectangle; only its
// rounded ends blend. Nothing of it shows across the thumb's stretch, whose face and frame
// cover the groove's width: the thumb is drawn after it. A whole repaint draws it whole.
void PaintGroove(QPainter& painter, const QRectF& shape, const QRect& area, bool partial,
                 bool horizontal, double thumbFrom, double thumbTo) {
    const QRectF shown = shape & QRectF(area);
    if (shown.isEmpty()) return;
    const double start = horizontal ? shape.left() : shape.top();
    const double end = horizontal ? shape.right() : shape.bottom();
    const double from = horizontal ? shown.left() : shown.top();
    const double to = horizontal ? shown.right() : shown.bottom();
    if (partial && WholePixels(shape)) {
        const std::pair<double, double> pieces[] = {{from, std::min(to, thumbFrom)},
                                                    {std::max(from, thumbTo), to}};
        const bool straight = std::all_of(std::begin(pieces), std::end(pieces), [&](auto piece) {
            return piece.first >= piece.second ||
                   (piece.first >= start + GrooveRadius && piece.second <= end - GrooveRadius);
        });
        if (straight) {
            for (const auto& [a, b] : pieces) {
                if (a >= b) continue;
                painter.fillRect(horizontal ? QRectF(a, shape.top(), b - a, shape.height())
                                            : QRectF(shape.left(), a, shape.width(), b - a),
                                 painter.brush());
            }
            return;
        }
    }
    painter.drawRoundedRect(shape, GrooveRadius, GrooveRadius);
}
}  // namespace

TrackBar::TrackBar(const QString& name, Qt::Orientation orientation, int maximum, QWidget* parent)
    : QSlider(orientation, parent) {
    InstallAccessibleControls();
    setObjectName(name);
    setRange(0, maximum);
    setSingleStep(1);
    setPageStep(qMax(1, maximum / 10));
    setFocusPolicy(Qt::StrongFocus);
    // A vertical bar counts up towards the top, like a fader.
    setInvertedAppearance(false);
}

// Painted by hand: a dark groove, the filled part in the accent blue and a rectangular thumb,
// so that every bar of the window looks alike whatever the platform style.
int TrackBar::thumbStart(int position) const {
    const bool horizontal = orientation() == Qt::Horizontal;
    const int span = (horizontal ? width() : height()) - ThumbLength;
    const int range = maximum() - minimum();
    const double fraction = range > 0 ? double(position - minimum()) / range : 0.0;
    const int offset = int(std::lround(fraction * span));
    return horizontal ? offset : height() - ThumbLength - offset;
}

void TrackBar::sliderChange(SliderChange change) {
    if (change == SliderValueChange && QAccessible::isActive()) {
        // Readers keep the value text as the description: tell them it changed.
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (change != SliderValueChange || !isVisible()) {
        shownValue_ = value();
        QSlider::sliderChange(change);
        return;
    }
    // The filled part ends at the thumb, so only what lies between the two thumbs changes.
    const int from = thumbStart(shownValue_);
    const int to = thumbStart(value());
    shownValue_ = value();
    const int first = qMin(from, to) - 1;
    const int length = qAbs(to - from) + ThumbLength + 2;
    if (orientation() == Qt::Horizontal)
        update(first, 0, length, height());
    else
        update(0, first, width(), length);
}

void TrackBar::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool horizontal = orientation() == Qt::Horizontal;
    const int span = (horizontal ? width() : height()) - ThumbLength;
    const int range = maximum() - minimum();
    const double fraction = range > 0 ? double(value() - minimum()) / range : 0.0;
    const int offset = int(std::lround(fraction * span));

    QRectF groove;
    QRectF filled;
    QRectF thumb;
    if (horizontal) {
        const double cy = height() / 2.0;
        groove = QRectF(ThumbLength / 2.0, cy - GrooveWidth / 2.0, span, GrooveWidth);
        filled = QRectF(groove.left(), groove.top(), offset, GrooveWidth);
        thumb = QRectF(offset, cy - ThumbThickness / 2.0, ThumbLength, ThumbThickness);
    } else {
        const double cx = width() / 2.0;
        groove = QRectF(cx - GrooveWidth / 2.0, ThumbLength / 2.0, GrooveWidth, span);
        const double top = height() - ThumbLength - offset;
        filled = QRectF(groove.left(), top + ThumbLength / 2.0, GrooveWidth,
                        groove.bottom() - top - ThumbLength / 2.0);
        thumb = QRectF(cx - ThumbThickness / 2.0, top, ThumbThickness, ThumbLength);
    }
    const bool enabled = isEnabled();
    painter.setPen(Qt::NoPen);
    const bool partial = event->rect() != rect();
    const double thumbFrom = horizontal ? thumb.left() : thumb.top();
    const double thumbTo = horizontal ? thumb.right() : thumb.bottom();
    painter.setBrush(look::GrooveDark);
    PaintGroove(painter, groove, event->rect(), partial, horizontal, thumbFrom, thumbTo);
    painter.setBrush(enabled ? look::GrooveFill : look::FaceDisabled);
    PaintGroove(painter, filled, event->rect(), partial, horizontal, thumbFrom, thumbTo);

    QLinearGradient face(thumb.topLeft(), horizontal ? thumb.bottomLeft() : thumb.topRight());
    if (enabled) {
        face.setColorAt(0, look::FaceUpTop);
        face.setColorAt(1, look::FaceUpBottom);
    } else {
        face.setColorAt(0, look::FaceDisabled.lighter(115));
        face.setColorAt(1, look::FaceDisabled);
    }
    painter.setBrush(face);
    painter.setPen(QPen(hasFocus() ? look::Accent : look::PanelEdge.darker(150), 1));
    painter.drawRoundedRect(thumb.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter.setPen(QPen(look::PanelEdge.darker(130), 1));
    const QPointF c = thumb.center();
    if (horizontal)
        painter.drawLine(QPointF(c.x(), thumb.top() + 3), QPointF(c.x(), thumb.bottom() - 3));
    else
        painter.drawLine(QPointF(thumb.left() + 3, c.y()), QPointF(thumb.right() - 3, c.y()));
}

}  // namespace vantrel
