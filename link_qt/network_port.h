#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "link/serial_port.h"

namespace vantrel {

// A unit behind a serial device server (ser2net and the like) is named "tcp://HOST:PORT":
// the server keeps the line at 57600 baud and hands its bytes over a raw TCP stream.
struct NetworkPortAddress {
    QString host;
    quint16 port = 0;
};

bool IsNetworkPortName(const std::string& name);
// The host and port of "tcp://HOST:PORT" ("tcp://[::1]:PORT" for IPv6); nothing when the
// name is not of that form or the port is not 1..65535.
std::optional<NetworkPortAddress> ParseNetworkPortName(const std::string& name);

// The link's line over TCP. Opening starts the connection and never waits; frames written
// before it stands are sent once it does. A refused or unreachable server is reported
// through onConnectFailed, a connection that drops as a vanished device, exactly as a
// pulled adapter is.
class NetworkPort : public SerialPort {
  public:
    // The server refused or could not be reached; the port has been closed.
    std::function<void(const std::string& name, const std::string& cause)> onConnectFailed;
    // An established connection went away; the port has been closed.
    std::function<void(const std::string& name)> onVanished;
};

// The network port lives in a module of its own with Qt Network, loaded the first time a
// tcp:// port is opened: a program that only talks to serial ports never maps it. Nothing
// when the module cannot be loaded; *error then says why.
std::unique_ptr<NetworkPort> LoadNetworkPort(std::string* error);

// Where a program in programFolder looks for the module, in order: beside the installed
// programs, and for a program of the build tree (the tests sit deeper than the programs)
// also the tree's module folder. An installed program loads code only from where the
// package put it, never from a path compiled in.
QStringList NetworkPortModuleCandidates(const QString& programFolder);

}  // namespace vantrel
