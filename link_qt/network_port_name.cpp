#include "link_qt/network_port.h"

#include <QUrl>

namespace vantrel {

namespace {
constexpr char Scheme[] = "tcp://";
}

bool IsNetworkPortName(const std::string& name) {
    return name.starts_with(Scheme);
}

std::optional<NetworkPortAddress> ParseNetworkPortName(const std::string& name) {
    if (!IsNetworkPortName(name)) return std::nullopt;
    const QUrl url(QString::fromStdString(name), QUrl::StrictMode);
    // Nothing but a host and a port: a path, a user or a query is a mistyped name.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() ||
        !url.path().isEmpty() || url.hasQuery() || url.hasFragment())
        return std::nullopt;
    const int port = url.port(-1);
    if (port < 1 || port > 65535) return std::nullopt;
    return NetworkPortAddress{url.host(), static_cast<quint16>(port)};
}

}  // namespace vantrel
