#include "app/program_metadata.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QResource>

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

QIcon ProgramIcon() {
    // Each size is the picture's pixels as the window system takes them, made from the
    // installed PNGs at build time ("vantrel-en-48.argb"): wrapped, not decoded.
    QIcon icon;
    const QDir icons(QStringLiteral(":/icons"));
    for (const QString& file : icons.entryList(QDir::Files)) {
        const int side = file.section(QLatin1Char('-'), -1).section(QLatin1Char('.'), 0, 0).toInt();
        const QResource pixels(icons.filePath(file));
        if (side <= 0 || pixels.size() != qint64{side} * side * 4 || !pixels.data()) continue;
        const qsizetype bytesPerLine = qsizetype{side} * 4;
        const QImage image(pixels.data(), side, side, bytesPerLine,
                           QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace vantrel
