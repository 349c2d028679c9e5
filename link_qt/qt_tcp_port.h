#pragma once

#include <QString>
#include <QTcpSocket>

#include "link_qt/network_port.h"

namespace vantrel {

// The network port on Qt Network; built into the module that LoadNetworkPort loads.
class QtTcpPort : public NetworkPort {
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
