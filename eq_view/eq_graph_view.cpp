#include "eq_view/eq_graph_view.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <utility>

#include "eq/graph_geometry.h"
#include "widgets/accessible_names.h"
#include "widgets/window_style.h"

namespace vantrel {

namespace {

const QColor GridBright{0, 200, 0};
const QColor GridMiddle{0, 103, 51};
const QColor GridDark{0, 18, 9};

constexpr double BrightFrequencies[] = {100, 1000, 10000};
constexpr double MiddleFrequencies[] = {20,   30,   40,   50,   60,   70,   80,   90,   200,
                                        300,  400,  500,  600,  700,  800,  900,  2000, 3000,
                                        4000, 5000, 6000, 7000, 8000, 9000, 20000};

struct AxisMark {
    double hz;
    const char* text;
};
constexpr AxisMark FrequencyMarks[] = {
    {20, "20Hz"},   {50, "50Hz"},   {100, "100Hz"}, {200, "200Hz"},   {500, "500Hz"},
    {1000, "1KHz"}, {2000, "2KHz"}, {5000, "5KHz"}, {10000, "10KHz"}, {20000, "20KHz"},
};

constexpr double CurvePenWidth = 1.8;
constexpr double CurveTension = 0.4;
// Room around a segment's control points for the pen: a square cap's corner lies 0.9 * sqrt 2
// from its end, the stroker offsets a curve within a quarter pixel, and the rest is spare
// (an antialiased pixel is one the outline touches: the rectangle is widened to whole pixels).
constexpr double InkMargin = 2.0;
// A repaint of this many rows or more strokes the curve in strips (see paintEvent), each
// about this many segments wide and no narrower than the minimum.
constexpr int StripsFromRows = 48;
constexpr int StripSegments = 32;
constexpr int MinimumStripWidth = 128;

// The four control points of segment i of a cardinal spline with handles scaled by k.
struct Segment {
    QPointF p1, c1, c2, p2;
};
Segment SegmentAt(const QPolygonF& points, qsizetype i, double k) {
    const qsizetype last = points.size() - 1;
    const QPointF& p0 = points[i == 0 ? 0 : i - 1];
    const QPointF& p1 = points[i];
    const QPointF& p2 = points[i + 1];
    const QPointF& p3 = points[i + 1 == last ? last : i + 2];
    return {p1, p1 + (p2 - p0) * k, p2 - (p3 - p1) * k, p2};
}

// A step's area is a few dozen rectangles and the curve a few hundred segments: their edges
// compared in place, without QRegion::intersects's call for every segment.
bool Meet(const QRect& a, const QRect& b) {
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() &&
           b.top() <= a.bottom();
}
bool Reaches(const QRect* first, const QRect* last, const QRect& ink) {
    return std::any_of(first, last, [&](const QRect& r) { return Meet(ink, r); });
}

constexpr int GainLabelWidth = 32;
constexpr int FrequencyLabelWidth = 36;
constexpr int AxisLabelHeight = 13;

QLabel* MakeAxisLabel(const QString& name, const QString& text, Qt::Alignment align,
                      QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(align | Qt::AlignVCenter);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(10);
    font.setBold(true);
    label->setFont(font);
    look::SetTextColours(label, look::CaptionText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->show();
    return label;
}

}  // namespace

EqGraphPicture::EqGraphPicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Image1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetAccessibleName(this, QStringLiteral("EQ response graph"));
}

void EqGraphPicture::DrawGrid(QWidget* labelParent) {
    gridSize_ = QSize(qMax(2, width()), qMax(2, height()));
    if (labelParent) placeLabels(labelParent);
    update();
}

QPixmap EqGraphPicture::background() const {
    const qreal ratio = devicePixelRatioF();
    QPixmap grid(gridSize_ * ratio);
    grid.setDevicePixelRatio(ratio);
    QPainter painter(&grid);
    paintGrid(painter, QRegion(QRect(QPoint(0, 0), gridSize_)));
    return grid;
}

void EqGraphPicture::paintGrid(QPainter& painter, const QRegion& area) const {
    const int w = gridSize_.width();
    const int h = gridSize_.height();
    const GraphGeometry g(w, h);
    const QRect bound = area.boundingRect();
    painter.fillRect(bound, Qt::black);
    // One-pixel lines as filled rectangles: the same pixels as a one-pixel pen, without the
    // line drawer's work for every pixel. A line that meets none of the area's rectangles
    // would be clipped away whole: it is left out.
    auto line = [&](const QRect& r, const QColor& colour) {
        if (Meet(r, bound) && Reaches(area.begin(), area.end(), r)) painter.fillRect(r, colour);
    };
    auto horizontal = [&](int db, const QColor& colour) {
        line(QRect(0, RoundHalfEven(g.YOfGain(db)), w, 1), colour);
    };
    auto vertical = [&](double x, const QColor& colour) {
        line(QRect(RoundHalfEven(x), 0, 1, h), colour);
    };
    for (int db = EqGainMin; db <= EqGainMax; ++db) {
        const bool bright = db == EqGainMin || db == 0 || db == EqGainMax;
        horizontal(db, db % 3 != 0 ? GridDark : bright ? GridBright : GridMiddle);
    }
    for (double hz : MiddleFrequencies) vertical(g.XOfFrequency(hz), GridMiddle);
    vertical(0, GridBright);
    for (double hz : BrightFrequencies) vertical(g.XOfFrequency(hz), GridBright);
    vertical(EqModelWidth * g.pixelScale() - 1, GridBright);
    horizontal(EqGainMax, GridBright);
    horizontal(EqGainMin, GridBright);
}

void EqGraphPicture::placeLabels(QWidget* labelParent) {
    const GraphGeometry g(qMax(2, width()), qMax(2, height()));
    const QPoint origin = parentWidget() ? parentWidget()->mapTo(labelParent, QPoint(0, 0))
                                         : mapTo(labelParent, QPoint(0, 0));
    for (int n = 0; n < 7; ++n) {
        const int db = n * 6 - 24;
        if (!gainLabels_[n])
            gainLabels_[n] =
                MakeAxisLabel(QStringLiteral("EQLabelY%1").arg(n), QStringLiteral("%1dB").arg(db),
                              Qt::AlignRight, labelParent);
        gainLabels_[n]->setGeometry(origin.x() - GainLabelWidth - 2,
                                    RoundHalfEven(g.YOfGain(db)) + origin.y() - AxisLabelHeight / 2,
                                    GainLabelWidth, AxisLabelHeight);
    }
    for (int n = 0; n < 10; ++n) {
        const AxisMark& mark = FrequencyMarks[n];
        if (!frequencyLabels_[n])
            frequencyLabels_[n] =
                MakeAxisLabel(QStringLiteral("EQLabelX%1").arg(n + 11),
                              QString::fromLatin1(mark.text), Qt::AlignHCenter, labelParent);
        frequencyLabels_[n]->setGeometry(
            RoundHalfEven(g.XOfFrequency(mark.hz)) + origin.x() - FrequencyLabelWidth / 2,
            origin.y() + height(), FrequencyLabelWidth, AxisLabelHeight);
    }
}

void EqGraphPicture::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (gridSize() != size()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    const QRect dirty = event->rect();
    const QRegion& region = event->region();
    paintGrid(painter, region);
    if (curve_.size() < 2) return;
    if (dirty.height() < StripsFromRows) {
        strokeSegments(painter, reachingSegments(region));
        return;
    }
    // Qt's antialiasing rasteriser walks a stroke's whole outline once for every few rows
    // it covers, so a long stroke over many rows costs their product. In strips, each clipped
    // to its part of the area and stroked with every segment that reaches that part, each
    // pixel comes out as one stroke of the whole curve would make it.
    const qsizetype segments = curve_.size() - 1;
    const qsizetype widthOfSegments =
        qsizetype(StripSegments) * width() / qMax<qsizetype>(1, segments);
    const int stripWidth = qMax(MinimumStripWidth, int(widthOfSegments));
    const int strips = (dirty.width() + stripWidth - 1) / stripWidth;
    std::vector<std::vector<qsizetype>> reaching(static_cast<size_t>(strips));
    for (const qsizetype i : reachingSegments(region)) {
        const QRect& ink = ink_[size_t(i)];
        const int left = qMax(0, (ink.left() - dirty.left()) / stripWidth);
        const int right = qMin(strips - 1, (ink.right() - dirty.left()) / stripWidth);
        for (int k = left; k <= right; ++k) reaching[size_t(k)].push_back(i);
    }
    for (int k = 0; k < strips; ++k) {
        const QRegion part =
            region & QRect(dirty.left() + k * stripWidth, dirty.top(), stripWidth, dirty.height());
        std::vector<qsizetype>& list = reaching[size_t(k)];
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](qsizetype i) { return !part.intersects(ink_[size_t(i)]); }),
                   list.end());
        if (list.empty()) continue;
        painter.setClipRegion(part);
        strokeSegments(painter, list);
    }
}

std::vector<qsizetype> EqGraphPicture::reachingSegments(const QRegion& area) const {
    std::vector<qsizetype> reaching;
    reaching.reserve(ink_.size());
    const QRect bound = area.boundingRect();
    const QRect* const first = area.begin();
    const QRect* const last = area.end();
    for (qsizetype i = 0; i + 1 < curve_.size(); ++i) {
        const QRect& ink = ink_[size_t(i)];
        if (Meet(ink, bound) && Reaches(first, last, ink)) reaching.push_back(i);
    }
    return reaching;
}

void EqGraphPicture::strokeSegments(QPainter& painter,
                                    const std::vector<qsizetype>& reaching) const {
    if (reaching.empty()) return;
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(curveColour_, CurvePenWidth);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);

    // Only the runs of segments that reach the painter's clip: what the clip shows is what a
    // stroke of the whole curve would show there. A run's ends, square caps where the whole
    // curve has round joins, lie in the ink of the segments beyond, which does not reach it.
    qsizetype runStart = -1;
    qsizetype runEnd = -1;
    auto strokeRun = [&] {
        if (runStart >= 0) painter.drawPath(CardinalSpline(curve_, CurveTension, runStart, runEnd));
    };
    for (const qsizetype i : reaching) {
        if (i != runEnd) {
            strokeRun();
            runStart = i;
        }
        runEnd = i + 1;
    }
    strokeRun();
}

QRect EqGraphPicture::SegmentInk(const QPolygonF& points, qsizetype i) {
    const Segment s = SegmentAt(points, i, CurveTension / 3.0);
    const double left = std::min({s.p1.x(), s.c1.x(), s.c2.x(), s.p2.x()});
    const double right = std::max({s.p1.x(), s.c1.x(), s.c2.x(), s.p2.x()});
    const double top = std::min({s.p1.y(), s.c1.y(), s.c2.y(), s.p2.y()});
    const double bottom = std::max({s.p1.y(), s.c1.y(), s.c2.y(), s.p2.y()});
    return QRectF(QPointF(left, top), QPointF(right, bottom))
        .adjusted(-InkMargin, -InkMargin, InkMargin, InkMargin)
        .toAlignedRect();
}

void EqGraphPicture::setCurve(const QPolygonF& points, const QColor& colour) {
    const QPolygonF old = std::exchange(curve_, points);
    const bool recoloured = std::exchange(curveColour_, colour) != colour;
    const qsizetype count = points.size();
    if (recoloured || old.size() != count || count < 2) {
        ink_.clear();
        for (qsizetype i = 0; i + 1 < count; ++i) ink_.push_back(SegmentInk(points, i));
        update();
        return;
    }
    // Segment i bends with points i - 1 .. i + 2: those next to a moved point move too.
    // Moved points close together make one area; the rounding of the points leaves most of
    // a broad band's skirt unmoved, with a few points moved here and there.
    QRegion dirty;
    qsizetype i = 0;
    while (i < count) {
        if (old[i] == points[i]) {
            ++i;
            continue;
        }
        qsizetype last = i;
        for (qsizetype j = i + 1; j < count && j <= last + 12; ++j)
            if (old[j] != points[j]) last = j;
        QRect area;
        for (qsizetype s = qMax<qsizetype>(0, i - 2); s < qMin(count - 1, last + 2); ++s) {
            QRect& ink = ink_[size_t(s)];
            area |= ink;
            ink = SegmentInk(points, s);
            area |= ink;
        }
        dirty += area;
        i = last + 1;
    }
    if (!dirty.isEmpty()) update(dirty);  // nothing moved: the same picture
}

QPainterPath CardinalSpline(const QPolygonF& points, double tension) {
    return CardinalSpline(points, tension, 0, points.size() - 1);
}

QPainterPath CardinalSpline(const QPolygonF& points, double tension, qsizetype first,
                            qsizetype last) {
    QPainterPath path;
    if (points.isEmpty() || first < 0 || first >= points.size()) return path;
    path.moveTo(points[first]);
    // Each segment is a cubic whose handles follow the neighbours' chord, scaled by tension/3
    // (tension 0.5 is the Catmull-Rom curve); the ends use themselves as neighbours.
    const double k = tension / 3.0;
    last = qMin(last, points.size() - 1);
    for (qsizetype i = first; i < last; ++i) {
        const Segment s = SegmentAt(points, i, k);
        path.cubicTo(s.c1, s.c2, s.p2);
    }
    return path;
}

}  // namespace vantrel
