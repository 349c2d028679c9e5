/*
 * Finds and loads the module that holds the network port, then asks it for a new port on each
 * call. The resolved factory function is kept in a static, so the candidate paths are tried only
 * until one load has succeeded; after a failure the next call tries them again.
 */
#include "link_qt/network_port.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace vantrel {

namespace {

using NewNetworkPort = NetworkPort* (*)();

}  // namespace

QStringList NetworkPortModuleCandidates(const QString& programFolder) {
    const QString file = QStringLiteral(VANTREL_NETWORK_PORT_MODULE);
    QStringList candidates{
        programFolder + QStringLiteral("/" VANTREL_NETWORK_PORT_MODULE_FROM_PROGRAMS "/") + file};
    // The added slash keeps a sibling folder whose name merely begins like the build tree's from
    // matching.
    if (programFolder.startsWith(QStringLiteral(VANTREL_BUILD_TREE "/")))
        candidates << QStringLiteral(VANTREL_NETWORK_PORT_MODULE_BUILD_DIR "/") + file;
    return candidates;
}

std::unique_ptr<NetworkPort> LoadNetworkPort(std::string* error) {
    // Loaded once and kept: the ports it makes may live until the program ends.
    static NewNetworkPort make = nullptr;
    static std::string failure;
    if (!make) {
        failure.clear();
        const QStringList candidates =
            QCoreApplication::instance()
                ? NetworkPortModuleCandidates(QCoreApplication::applicationDirPath())
                : QStringList();
        if (candidates.isEmpty()) failure = "no application to find the module beside";
        for (const QString& path : candidates) {
            // QLibrary's destructor does not unload the library, so make stays valid after module
            // goes out of scope.
            QLibrary module(path);
            make = reinterpret_cast<NewNetworkPort>(module.resolve("VantrelNewNetworkPort"));
            if (make) break;
            if (failure.empty()) failure = module.errorString().toStdString();
        }
    }
    if (!make) {
        if (error) *error = "the network port's module did not load: " + failure;
        return nullptr;
    }
    return std::unique_ptr<NetworkPort>(make());
}

}  // namespace vantrel
