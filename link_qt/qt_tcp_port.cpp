/*
 * Carries the link's bytes over a TCP socket and tells a failed connection attempt from a lost
 * connection. Open only starts connecting; the outcome arrives later through socket signals, so
 * the event loop must run. The flag established_ is the dividing mark: while it is false an error
 * can lead to onConnectFailed, and once it is true a disconnect leads to onVanished.
 */
#include "link_qt/qt_tcp_port.h"

#include <algorithm>

namespace vantrel {

std::string DescribeConnectFailure(QAbstractSocket::SocketError error, const QString& errorText) {
    switch (error) {
        case QAbstractSocket::ConnectionRefusedError:
            return "connection refused (is the device server running on that port?)";
        case QAbstractSocket::HostNotFoundError:
            return "host not found";
        case QAbstractSocket::SocketTimeoutError:
            return "no answer from the host";
        case QAbstractSocket::NetworkError:
            return "network unreachable";
        default:
            return "other: " + errorText.toStdString();
    }
}

QtTcpPort::QtTcpPort() {
    QObject::connect(&socket_, &QTcpSocket::readyRead, &socket_, [this] {
        if (onReceive) onReceive(BytesWaiting());
    });
    QObject::connect(&socket_, &QTcpSocket::connected, &socket_, [this] {
        established_ = true;
        // Frames are a few bytes each and paced by the unit: send each one at once.
        socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    });
    QObject::connect(&socket_, &QTcpSocket::errorOccurred, &socket_,
                     [this](QAbstractSocket::SocketError error) { OnError(error); });
    QObject::connect(&socket_, &QTcpSocket::disconnected, &socket_, [this] {
        // Closed by the server or the network, not by us (Close clears established_ first).
        if (!established_) return;
        // Cleared before the callback, so the connection no longer counts as established while
        // onVanished runs.
        established_ = false;
        if (onVanished) onVanished(name_);
    });
}

QtTcpPort::~QtTcpPort() {
    Close();
}

bool QtTcpPort::Open(const std::string& name) {
    Close();
    name_ = name;
    openFailure_.clear();
    const std::optional<NetworkPortAddress> address = ParseNetworkPortName(name);
    if (!address) {
        openFailure_ = "not a network port (tcp://HOST:PORT)";
        return false;
    }
    socket_.connectToHost(address->host, address->port);
    // True means only that an attempt began; a refusal comes later through onConnectFailed with
    // its cause.
    return true;
}

void QtTcpPort::OnError(QAbstractSocket::SocketError error) {
    if (established_) return;  // a drop: disconnected reports it
    if (socket_.state() == QAbstractSocket::ConnectedState) return;
    // The cause is read now, while the socket still holds the error that raised this signal; the
    // queued call only passes the stored text on.
    openFailure_ = DescribeConnectFailure(error, socket_.errorString());
    // Closed once the signal has returned, as the serial adapter does with a vanished device.
    QMetaObject::invokeMethod(
        &socket_,
        [this] {
            socket_.abort();
            if (onConnectFailed) onConnectFailed(name_, openFailure_);
        },
        Qt::QueuedConnection);
}

void QtTcpPort::Close() {
    established_ = false;
    if (socket_.state() != QAbstractSocket::UnconnectedState) socket_.abort();
}

bool QtTcpPort::IsOpen() const {
    // Looking up the host and connecting count as open, which lets Write queue frames before the
    // connection stands; a closing socket does not count.
    return socket_.state() != QAbstractSocket::UnconnectedState &&
           socket_.state() != QAbstractSocket::ClosingState;
}

bool QtTcpPort::Write(const Bytes& bytes, std::string* error) {
    const QByteArray data(reinterpret_cast<const char*>(bytes.data()),
                          static_cast<qsizetype>(bytes.size()));
    // While the connection is still being made the socket keeps the bytes and sends them
    // once it stands.
    const qint64 written = IsOpen() ? socket_.write(data) : -1;
    if (written != data.size()) {
        if (error) *error = IsOpen() ? socket_.errorString().toStdString() : "The port is not open";
        return false;
    }
    // Frames queued before the connection stands stay in the socket's buffer, so there is nothing
    // to push out yet.
    if (socket_.state() == QAbstractSocket::ConnectedState) socket_.flush();
    return true;
}

std::size_t QtTcpPort::BytesWaiting() const {
    return IsOpen() ? static_cast<std::size_t>(socket_.bytesAvailable()) : 0;
}

Bytes QtTcpPort::Read(std::size_t n) {
    // Asking for 10 bytes with 4 waiting reads 4; a closed port counts as 0 waiting and gives an
    // empty result.
    n = std::min(n, BytesWaiting());
    if (n == 0) return {};
    const QByteArray data = socket_.read(static_cast<qint64>(n));
    return Bytes(data.begin(), data.end());
}

void QtTcpPort::Poll() {
    // A zero wait takes in what has already arrived without blocking; before the connection stands
    // there is nothing to read.
    if (socket_.state() == QAbstractSocket::ConnectedState) socket_.waitForReadyRead(0);
}

std::string QtTcpPort::OpenFailureCause() const {
    return openFailure_;
}

}  // namespace vantrel
