#include "link_qt/qt_tcp_port.h"

// The one entry point of the network port's module (see LoadNetworkPort).
extern "C" Q_DECL_EXPORT vantrel::NetworkPort* VantrelNewNetworkPort() {
    return new vantrel::QtTcpPort;
}
