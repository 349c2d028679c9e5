#include "link_qt/network_port.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace vantrel {

namespace {

using NewNetworkPort = NetworkPort* (*)();

// Beside the installed programs (the folder relative to theirs), then in the build tree.
QStringList ModuleCandidates() {
    const QString file = QStringLiteral(VANTREL_NETWORK_PORT_MODULE);
    QStringList candidates;
    if (QCoreApplication::instance())
        candidates << QCoreApplication::applicationDirPath() +
                          QStringLiteral("/" VANTREL_NETWORK_PORT_MODULE_FROM_PROGRAMS "/") + file;
    candidates << QStringLiteral(VANTREL_NETWORK_PORT_MODULE_BUILD_DIR "/") + file;
    return candidates;
}

}  // namespace

std::unique_ptr<NetworkPort> LoadNetworkPort(std::string* error) {
    // Loaded once and kept: the ports it makes may live until the program ends.
    static NewNetworkPort make = nullptr;
    static std::string failure;
    if (!make) {
        failure.clear();
        for (const QString& path : ModuleCandidates()) {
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
