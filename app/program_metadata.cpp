#include "app/program_metadata.h"

#include <QDir>
#include <QGuiApplication>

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
    // The sizes are the ones dist/CMakeLists.txt puts into the resources.
    QIcon icon;
    const QDir icons(QStringLiteral(":/icons"));
    for (const QString& file : icons.entryList(QDir::Files)) icon.addFile(icons.filePath(file));
    return icon;
}

}  // namespace vantrel
