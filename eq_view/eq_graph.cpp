#include "eq_view/eq_graph.h"

#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "eq/graph_geometry.h"
#include "eq_view/eq_graph_view.h"
#include "params/format_float.h"
#include "params/parameter_model.h"
#include "widgets/accessible_names.h"
#include "widgets/picture.h"
#include "widgets/window_style.h"

namespace vantrel {

namespace {

constexpr int BandMarkerSize = 14;
constexpr int PassMarkerSize = 24;
const QColor GroupBColour{255, 102, 0};
const QColor CurveColour{0, 204, 255};
const QColor OutputCurveColour{153, 255, 255};

QString Text(double value, int decimals) {
    return QString::fromStdString(FormatFloat(value, decimals));
}

// What adjustSize gives EQlabel (no frame, margin, indent or minimum): the text's bounding
// box. QLabel's size hint lays the text out three times to find it; this lays it out once.
QSize ReadoutSize(const QLabel& label) {
    label.ensurePolished();  // as adjustSize does: the style may still set the font
    return label.fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), 0, label.text()).size();
}

// A band marker: a ring with the band's number; a pass filter: a rounded square with H or L.
QPixmap MarkerPixmap(int index) {
    const bool pass = index >= HighPassMarker;
    const int size = pass ? PassMarkerSize : BandMarkerSize;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0.75, 0.75, size - 1.5, size - 1.5);
    painter.setPen(QPen(QColor(255, 236, 120), 1.5));
    painter.setBrush(QColor(20, 40, 90, 220));
    if (pass)
        painter.drawRoundedRect(box.adjusted(3, 3, -3, -3), 3, 3);
    else
        painter.drawEllipse(box);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pass ? 11 : 8);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QString text = index == HighPassMarker  ? QStringLiteral("H")
                         : index == LowPassMarker ? QStringLiteral("L")
                                                  : QString::number(index + 1);
    painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, text);
    return pixmap;
}

}  // namespace

EqGraph::EqGraph(EqGraphPicture* picture, QWidget* markerParent, const ParameterModel& model)
    : picture_(picture), model_(model) {
    for (int i = 0; i < EqBandSetSize; ++i) {
        const QString name = i == HighPassMarker  ? QStringLiteral("HPF")
                             : i == LowPassMarker ? QStringLiteral("LPF")
                                                  : QStringLiteral("EP%1").arg(i + 1);
        auto* marker = new Picture(name, markerParent);
        marker->setTag(i);
        const int size = i >= HighPassMarker ? PassMarkerSize : BandMarkerSize;
        marker->resize(size, size);
        const QString title = i == HighPassMarker  ? QStringLiteral("High-pass marker")
                              : i == LowPassMarker ? QStringLiteral("Low-pass marker")
                                                   : QStringLiteral("EQ band %1 marker").arg(i + 1);
        SetAccessibleName(marker, title);
        marker->setToolTip(i >= HighPassMarker
                               ? title + QStringLiteral(": drag sideways for the filter's frequency")
                               : title + QStringLiteral(": drag with the left button for frequency "
                                                        "and gain, with the right button for Q"));
        marker->hide();
        markers_[i] = marker;
    }
    label_ = new QLabel(markerParent);
    label_->setObjectName(QStringLiteral("EQlabel"));
    label_->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    font.setBold(true);
    label_->setFont(font);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Under the markers, so a marker the label covers can still be seen and gripped.
    label_->stackUnder(markers_[0]);
    label_->hide();
    ChooseCurveColour(false, 0);
}

void EqGraph::ChooseCurveColour(bool micGroupB, int group) {
    curveColour_ = micGroupB ? GroupBColour : group >= Main ? OutputCurveColour : CurveColour;
    look::SetTextColours(label_, micGroupB ? look::GraphLabelGroupB : look::GraphLabel);
}

// A marker's picture is drawn when it is first shown: the first page shows neither the
// pass markers, whose lettering no other control's font shares, nor the upper bands.
void EqGraph::setMarkerVisible(int index, bool visible) {
    Picture* marker = markers_[index];
    if (visible && marker->pixmap().isNull()) marker->setPixmap(MarkerPixmap(index));
    marker->setVisible(visible);
}

int EqGraph::markerOf(int index) const {
    // The group's bands first, then its pass filters: the high-pass, then the low-pass.
    return index < bands_ ? index : HighPassMarker + (index - bands_);
}

void EqGraph::placeMarker(Picture* marker, const EqBandEntry& entry) {
    const GraphGeometry g(picture_->width(), picture_->height());
    const int half = marker->height() / 2;
    marker->move(RoundHalfEven(g.XOfFrequency(entry.frequency) - half),
                 RoundHalfEven(g.YOfGain(entry.gain) - half));
}

void EqGraph::showLabel(const EqBandEntry& entry, int index) {
    const Picture* marker = markers_[markerOf(index)];
    QString text;
    if (entry.kind < 100) {
        text = Text(entry.gain, 1) + QStringLiteral("dB\nQ:") + Text(entry.q, 2) +
               QLatin1Char('\n') + Text(entry.frequency, 2) + QStringLiteral("Hz");
    } else if (entry.kind == 100 || entry.kind == 200) {
        text = QStringLiteral("OFF");
    } else {
        text = Text(entry.frequency, 2) + QStringLiteral("Hz");
    }
    labelEntry_ = index;
    label_->setText(text);
    label_->resize(ReadoutSize(*label_));
    const int left = marker->x() + marker->width() / 2 - label_->width() / 2;
    const int below = marker->y() + marker->height();
    const int above = marker->y() - label_->height() - 1;
    int top = below;
    if (entry.kind >= 100)
        top -= 5;
    else if (entry.gain < 0)
        top = above;
    const QPoint at = clearOfMarkers(QPoint(left, top), top == below ? above : below, marker);
    if (label_->pos() != at) label_->move(at);
    label_->show();
}

QPoint EqGraph::clearOfMarkers(QPoint wanted, int otherTop, const Picture* own) const {
    // The label stays inside the picture, and off every other marker (the high-pass "H"
    // sits beside the lowest band): the other side of its own marker, else beside the
    // markers in its way.
    const QSize size = label_->size();
    const int widest = std::max(0, picture_->width() - size.width());
    const auto inside = [widest](QPoint p) { return QPoint(std::clamp(p.x(), 0, widest), p.y()); };
    const auto inTheWay = [&](QPoint p) {
        QRect blocking;
        const QRect r(p, size);
        for (const Picture* m : markers_)
            if (m != own && !m->isHidden() && m->geometry().intersects(r))
                blocking |= m->geometry();
        return blocking;
    };
    std::vector<QPoint> tries{inside(wanted), inside(QPoint(wanted.x(), otherTop))};
    for (const int top : {wanted.y(), otherTop}) {
        const QRect blocking = inTheWay(inside(QPoint(wanted.x(), top)));
        if (blocking.isNull()) continue;
        tries.push_back(inside(QPoint(blocking.right() + 2, top)));
        tries.push_back(inside(QPoint(blocking.left() - size.width() - 2, top)));
    }
    for (const QPoint& p : tries)
        if (inTheWay(p).isNull() && !QRect(p, size).intersects(own->geometry())) return p;
    return tries.front();
}

void EqGraph::DrawEqCurve(int band, int group) {
    if (band > WholeGroup || group >= AudioBlockCount || group < 0 || model_.refreshInProgress)
        return;
    const int code = LoadBandSet(set_, model_, band, group);
    if (code < 0) return;
    const int lastBand = code % 100;
    const int passFilters = code / 100;
    bands_ = lastBand + 1;
    usedEntries_ = lastBand + passFilters + 1;
    if (band == WholeGroup) {
        for (int i = 0; i < HighPassMarker; ++i) setMarkerVisible(i, i <= lastBand);
        setMarkerVisible(HighPassMarker, passFilters >= 1);
        setMarkerVisible(LowPassMarker, passFilters == 2);
    }
    for (int i = 0; i < usedEntries_; ++i) {
        if (band != WholeGroup && band != i) continue;
        EqBandEntry& e = set_[i];
        BandResponse(e.curve, RoundHalfEven(e.frequency), e.gain, e.q, e.kind);
        if (!dragInProgress_) placeMarker(markers_[markerOf(i)], e);
    }
    // A whole redraw (a download, a reset) brings the label's values up to date too.
    const int labelled = band == WholeGroup ? labelEntry_ : band;
    if (labelled >= 0 && labelled < usedEntries_) showLabel(set_[labelled], labelled);

    const float s = float(picture_->width()) / float(EqModelWidth);
    const GraphGeometry g(picture_->width(), picture_->height());
    QPolygonF points;
    points.reserve(EqModelWidth + 1);
    for (int c = 0; c <= EqModelWidth; ++c) {
        float sum = 0;
        for (int i = 0; i < usedEntries_; ++i) sum += set_[i].curve[c];
        points << QPointF(RoundHalfEven(c * s), RoundHalfEven(g.YOfGain(sum)));
    }
    picture_->setCurve(points, curveColour_);
}

}  // namespace vantrel
