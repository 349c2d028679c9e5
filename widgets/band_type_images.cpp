#include "widgets/band_type_images.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include "widgets/palette.h"

namespace vantrel {

QPixmap BandTypeImage(int type, bool on, const QSize& size) {
    // Every band column shows the same few pictures: draw each once.
    const QString key = QStringLiteral("vantrel-band-type-%1-%2-%3x%4")
                            .arg(type)
                            .arg(on ? 1 : 0)
                            .arg(size.width())
                            .arg(size.height());
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) return cached;
    const qreal ratio = 2.0;  // sharp on high-density screens too
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(0, 0, size.width(), size.height()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(on ? look::Accent : look::PanelEdge.darker(120), 1));
    painter.setBrush(on ? look::FaceDownBottom : look::GrooveDark);
    painter.drawRoundedRect(box, 3, 3);

    // The response shape of the type: a bell, a step up on the left, a step up on the right.
    const qreal l = box.left() + 3;
    const qreal r = box.right() - 3;
    const qreal top = box.top() + 3.5;
    const qreal bottom = box.bottom() - 3.5;
    const qreal mid = (l + r) / 2;
    QPainterPath path;
    switch (type) {
        case 0:
            path.moveTo(l, bottom);
            path.cubicTo(mid - 3, bottom, mid - 3, top, mid, top);
            path.cubicTo(mid + 3, top, mid + 3, bottom, r, bottom);
            break;
        case 1:
            path.moveTo(l, top);
            path.lineTo(mid - 3, top);
            path.cubicTo(mid, top, mid, bottom, mid + 3, bottom);
            path.lineTo(r, bottom);
            break;
        default:
            path.moveTo(l, bottom);
            path.lineTo(mid - 3, bottom);
            path.cubicTo(mid, bottom, mid, top, mid + 3, top);
            path.lineTo(r, top);
            break;
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(on ? look::TextLight : look::FaceDisabled, 1.6, Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    painter.drawPath(path);
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

}  // namespace vantrel
