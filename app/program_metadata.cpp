#include "app/program_metadata.h"

#include <QDir>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <algorithm>

#include "program_info.h"

namespace vantrel {

void SetProgramMetadata() {
    QCoreApplication::setOrganizationName(QString::fromUtf8(OrganizationName));
    QCoreApplication::setOrganizationDomain(QString::fromUtf8(OrganizationDomain));
    QCoreApplication::setApplicationName(QString::fromUtf8(ProgramName));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(ProgramVersion));
    QGuiApplication::setApplicationDisplayName(QString::fromUtf8(ProgramName));
    // Lets a Wayland desktop match the window to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(DesktopId));
}

namespace {

// The icon's sizes as the window system takes them: the pictures' pixels, made from the
// installed PNGs at build time ("vantrel-en-48.runs", dist/icon_pixels.cpp) and kept as runs
// (64 KB of pages instead of 360 KB). A size is unpacked only when it is asked for, and not
// kept: the window system takes a copy of each.
class ProgramIconEngine : public QIconEngine {
  public:
    ProgramIconEngine() {
        const QDir icons(QStringLiteral(":/icons"));
        for (const QString& file : icons.entryList(QDir::Files)) {
            const int side =
                file.section(QLatin1Char('-'), -1).section(QLatin1Char('.'), 0, 0).toInt();
            if (side > 0) sizes_.append({side, icons.filePath(file)});
        }
        std::sort(sizes_.begin(), sizes_.end(),
                  [](const Size& a, const Size& b) { return a.side < b.side; });
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const Size& s : sizes_) sizes.append(QSize(s.side, s.side));
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const QSize side = picked(size);
        return side.isEmpty() ? QSize() : side.scaled(size, Qt::KeepAspectRatio).boundedTo(side);
    }

    // The smallest size that covers the one asked for (else the largest), scaled down to it.
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const Size* best = nullptr;
        for (const Size& s : sizes_) {
            best = &s;
            if (s.side >= size.width() && s.side >= size.height()) break;
        }
        if (!best) return {};
        QPixmap pixmap = QPixmap::fromImage(unpacked(*best));
        if (pixmap.isNull() || pixmap.size() == size) return pixmap;
        const QSize fitted = pixmap.size().scaled(size, Qt::KeepAspectRatio);
        if (fitted.width() >= pixmap.width()) return pixmap;
        return pixmap.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const QPixmap p = pixmap(rect.size(), mode, state);
        const QSize shown = p.size().scaled(rect.size(), Qt::KeepAspectRatio);
        painter->drawPixmap(QRect(rect.topLeft() + QPoint((rect.width() - shown.width()) / 2,
                                                          (rect.height() - shown.height()) / 2),
                                  shown),
                            p);
    }

    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("vantrel-program-icon"); }

  private:
    struct Size {
        int side;
        QString path;
    };

    QSize picked(const QSize& size) const {
        QSize side;
        for (const Size& s : sizes_) {
            side = QSize(s.side, s.side);
            if (s.side >= size.width() && s.side >= size.height()) break;
        }
        return side;
    }

    // A word with the top bit set: that many copies of the next word; any other word n: n
    // pixels as they are.
    static QImage unpacked(const Size& s) {
        const QResource resource(s.path);
        const auto* word = reinterpret_cast<const quint32*>(resource.data());
        const qsizetype words = resource.size() / qsizetype{sizeof(quint32)};
        QImage image(s.side, s.side, QImage::Format_ARGB32_Premultiplied);
        if (!word || image.isNull()) return {};
        auto* out = reinterpret_cast<quint32*>(image.bits());
        const qsizetype pixels = qsizetype{s.side} * s.side;
        qsizetype at = 0;
        for (qsizetype i = 0; i < words;) {
            const quint32 head = word[i++];
            const qsizetype count = head & 0x7fffffffU;
            const bool run = (head & 0x80000000U) != 0;
            if (count > pixels - at || (run ? i + 1 : i + count) > words) return {};
            if (run) {
                std::fill_n(out + at, count, word[i++]);
            } else {
                std::copy_n(word + i, count, out + at);
                i += count;
            }
            at += count;
        }
        return at == pixels ? image : QImage();
    }

    QList<Size> sizes_;
};

}  // namespace

QIcon ProgramIcon() {
    return QIcon(new ProgramIconEngine);
}

}  // namespace vantrel
