#pragma once

#include <QString>
#include <QTcpSocket>
#include <functional>
#include <optional>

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
class QtTcpPort : public SerialPort {
  public:
    QtTcpPort();
    ~QtTcpPort() override;

    bool Open(const std::string& name) override;
    void Close() override;
    bool IsOpen() const override;
    bool Write(const Bytes& bytes, std::string* error) override;
    std::size_t BytesWaiting() const override;
    Bytes Read(std::size_t n) override;
    void Poll() override;
    std::string OpenFailureCause() const override;

    // The server refused or could not be reached; the port has been closed.
    std::function<void(const std::string& name, const std::string& cause)> onConnectFailed;
    // An established connection went away; the port has been closed.
    std::function<void(const std::string& name)> onVanished;

  private:
    void OnError(QAbstractSocket::SocketError error);

    QTcpSocket socket_;
    std::string name_;
    std::string openFailure_;
    bool established_ = false;
};

// Why a connection to a device server failed, in words an installer can act on.
std::string DescribeConnectFailure(QAbstractSocket::SocketError error, const QString& errorText);

}  // namespace vantrel
