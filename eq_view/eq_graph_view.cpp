#include "eq_view/eq_graph_view.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <utility>

#include "eq/graph_geometry.h"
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
// Room around a segment's control points for the pen, its round joins and square caps,
// and the antialiasing.
constexpr double InkMargin = CurvePenWidth + 2.0;
// A partial repaint strokes one segment more at each end of a run it shows, so that the
// ends of the part it strokes fall outside the repainted area.
constexpr qsizetype SpareSegments = 1;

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
    setAccessibleName(QStringLiteral("EQ response graph"));
}

void EqGraphPicture::DrawGrid(QWidget* labelParent) {
    const int w = qMax(2, width());
    const int h = qMax(2, height());
    const GraphGeometry g(w, h);
    const qreal ratio = devicePixelRatioF();
    background_ = QPixmap();  // the old grid goes before the new one is made
    background_ = QPixmap(QSize(w, h) * ratio);
    background_.setDevicePixelRatio(ratio);
    background_.fill(Qt::black);
    QPainter painter(&background_);

    auto horizontal = [&](int db, const QColor& colour) {
        const int y = RoundHalfEven(g.YOfGain(db));
        painter.setPen(colour);
        painter.drawLine(0, y, w, y);
    };
    auto vertical = [&](double x, const QColor& colour) {
        painter.setPen(colour);
        const int xi = RoundHalfEven(x);
        painter.drawLine(xi, 0, xi, h);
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
    painter.end();

    if (labelParent) placeLabels(labelParent);
    update();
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
    const qreal ratio = background_.devicePixelRatio();
    painter.drawPixmap(dirty, background_,
                       QRectF(QPointF(dirty.topLeft()) * ratio, QSizeF(dirty.size()) * ratio));
    if (curve_.size() < 2) return;
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(curveColour_, CurvePenWidth);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);

    // Stroke only the runs of segments that reach the repainted area, each with spare
    // segments at both ends; the painter is clipped to that area, so what it shows is
    // what a stroke of the whole curve would show there.
    const QRegion& region = event->region();
    const qsizetype segments = curve_.size() - 1;
    qsizetype runStart = -1;
    qsizetype runEnd = -1;
    auto strokeRun = [&] {
        if (runStart >= 0) painter.drawPath(CardinalSpline(curve_, CurveTension, runStart, runEnd));
    };
    const QRect bound = region.boundingRect();
    for (qsizetype i = 0; i < segments; ++i) {
        const QRect& ink = ink_[size_t(i)];
        if (!ink.intersects(bound) || !region.intersects(ink)) continue;
        const qsizetype from = qMax<qsizetype>(0, i - SpareSegments);
        const qsizetype to = qMin(segments, i + 1 + SpareSegments);
        if (runStart >= 0 && from <= runEnd) {
            runEnd = qMax(runEnd, to);
        } else {
            strokeRun();
            runStart = from;
            runEnd = to;
        }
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
