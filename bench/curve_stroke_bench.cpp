// The graph's curve stroked as the window strokes it (a cardinal spline of tension 0.4 under
// a 1.8-pixel antialiased pen) beside the same spline flattened into polylines of 1 to 16
// pieces a segment and stroked with each join: CPU time a stroke, and how many pixels
// differ from the spline's and by how much at most (of 255), on three curves (a narrow, a
// middle and a broad peak with a notch and a shelf) at the design and a maximised size.
//   curve_stroke_bench [REPEATS]
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "eq_view/eq_graph_view.h"

namespace {

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// 463 whole-pixel points, as the graph makes them.
QPolygonF Curve(int w, int h, double width) {
    QPolygonF p;
    const double s = double(w) / 462;
    for (int c = 0; c <= 462; ++c) {
        const double db = 8 * std::exp(-std::pow((c - 200) / width, 2)) -
                          10 * std::exp(-std::pow((c - 330) / 6.0, 2)) +
                          3 * std::tanh((c - 60) / 20.0);
        p << QPointF(std::round(c * s), std::round((12 - db) / 36 * (h - 1)));
    }
    return p;
}

QPainterPath Flattened(const QPainterPath& spline, int pieces) {
    QPainterPath out;
    out.moveTo(spline.elementAt(0));
    for (int i = 1; i + 2 < spline.elementCount(); i += 3) {
        const QPointF p0 = spline.elementAt(i - 1), c1 = spline.elementAt(i),
                      c2 = spline.elementAt(i + 1), p3 = spline.elementAt(i + 2);
        for (int k = 1; k <= pieces; ++k) {
            const double t = double(k) / pieces, u = 1 - t;
            out.lineTo(p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) +
                       p3 * (t * t * t));
        }
    }
    return out;
}

QImage Stroke(const QPainterPath& path, QSize size, Qt::PenJoinStyle join, int repeats,
              double* ms) {
    QImage image(size, QImage::Format_RGB32);
    const double t0 = CpuMs();
    for (int r = 0; r < repeats; ++r) {
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(QColor(0, 204, 255), 1.8);
        pen.setJoinStyle(join);
        painter.setPen(pen);
        painter.drawPath(path);
    }
    *ms = (CpuMs() - t0) / repeats;
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    for (const QSize size : {QSize(1078, 297), QSize(3787, 1208)}) {
        for (const double width : {5.0, 30.0, 120.0}) {
            const QPainterPath spline =
                vantrel::CardinalSpline(Curve(size.width(), size.height(), width), 0.4);
            double splineMs = 0;
            const QImage reference = Stroke(spline, size, Qt::RoundJoin, repeats, &splineMs);
            std::printf("%dx%d, peak %g columns wide: spline %.3f ms\n", size.width(),
                        size.height(), width, splineMs);
            for (const int pieces : {1, 2, 4, 16}) {
                for (const auto join : {Qt::RoundJoin, Qt::BevelJoin}) {
                    double ms = 0;
                    const QImage image =
                        Stroke(Flattened(spline, pieces), size, join, repeats, &ms);
                    int differ = 0, most = 0;
                    for (int y = 0; y < size.height(); ++y)
                        for (int x = 0; x < size.width(); ++x) {
                            const QRgb a = reference.pixel(x, y), b = image.pixel(x, y);
                            const int d = std::max({std::abs(qRed(a) - qRed(b)),
                                                    std::abs(qGreen(a) - qGreen(b)),
                                                    std::abs(qBlue(a) - qBlue(b))});
                            differ += d != 0;
                            most = std::max(most, d);
                        }
                    std::printf(
                        "  polyline, %2d a segment, %s join: %.3f ms, %d pixels "
                        "differ, by up to %d\n",
                        pieces, join == Qt::RoundJoin ? "round" : "bevel", ms, differ, most);
                }
            }
        }
    }
    return 0;
}
