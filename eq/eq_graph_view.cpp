#include "eq/eq_graph_view.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "eq/graph_geometry.h"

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
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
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
    background_ = QPixmap(w, h);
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

void EqGraphPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (background_.size() != size()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    painter.drawPixmap(0, 0, background_);
    if (curve_.size() < 2) return;
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(curveColour_, CurvePenWidth);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawPath(CardinalSpline(curve_, CurveTension));
}

void EqGraphPicture::setCurve(const QPolygonF& points, const QColor& colour) {
    curve_ = points;
    curveColour_ = colour;
    update();
}

QPainterPath CardinalSpline(const QPolygonF& points, double tension) {
    QPainterPath path;
    if (points.isEmpty()) return path;
    path.moveTo(points.first());
    // Each segment is a cubic whose handles follow the neighbours' chord, scaled by tension/3
    // (tension 0.5 is the Catmull-Rom curve); the ends use themselves as neighbours.
    const double k = tension / 3.0;
    const qsizetype last = points.size() - 1;
    for (qsizetype i = 0; i < last; ++i) {
        const QPointF& p0 = points[i == 0 ? 0 : i - 1];
        const QPointF& p1 = points[i];
        const QPointF& p2 = points[i + 1];
        const QPointF& p3 = points[i + 1 == last ? last : i + 2];
        path.cubicTo(p1 + (p2 - p0) * k, p2 - (p3 - p1) * k, p2);
    }
    return path;
}

}  // namespace vantrel
