#include "link/qt_serial_port.h"

#include <algorithm>
#include <future>

#include <QFileInfo>
#include <QSerialPortInfo>

namespace vantrel {

namespace {
constexpr qint32 LineBaudRate = 57600;
}

QtSerialPort::QtSerialPort() {
    QObject::connect(&port_, &QSerialPort::readyRead, &port_, [this] {
        if (onReceive) onReceive(BytesWaiting());
    });
    QObject::connect(&port_, &QSerialPort::errorOccurred, &port_,
                     [this](QSerialPort::SerialPortError error) { OnError(error); });
}

void QtSerialPort::OnError(QSerialPort::SerialPortError error) {
    // A vanished device keeps reporting itself readable and every read fails (a pulled
    // adapter gives a resource error, a pseudo-terminal whose other end closed a read
    // error); reading it again and again would spin. The port is closed once the signal has
    // returned; the keep-alive then ends the link as for a silent unit, and the next search
    // lists the ports afresh.
    const bool gone = error == QSerialPort::ResourceError || error == QSerialPort::ReadError;
    if (!gone || !port_.isOpen()) return;
    QMetaObject::invokeMethod(
        &port_,
        [this] {
            if (!port_.isOpen()) return;
            const std::string name = port_.portName().toStdString();
            port_.close();
            if (onVanished) onVanished(name);
        },
        Qt::QueuedConnection);
}

QtSerialPort::~QtSerialPort() {
    Close();
}

bool QtSerialPort::Open(const std::string& name) {
    Close();
    openFailure_.clear();
    port_.setPortName(QString::fromStdString(name));
    port_.setBaudRate(LineBaudRate);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) {
        const QSerialPortInfo info(port_);
        const QString location = info.systemLocation().isEmpty() ? QString::fromStdString(name)
                                                                 : info.systemLocation();
        openFailure_ = DescribeOpenFailure(port_.error(), location, port_.errorString());
        port_.clearError();
        return false;
    }
    // A pseudo-terminal has no modem lines ("Inappropriate ioctl"): the port still works.
    port_.setDataTerminalReady(true);
    port_.setRequestToSend(true);
    port_.clearError();
    return true;
}

void QtSerialPort::Close() {
    if (port_.isOpen()) port_.close();
}

bool QtSerialPort::IsOpen() const {
    return port_.isOpen();
}

bool QtSerialPort::Write(const Bytes& bytes, std::string* error) {
    const QByteArray data(reinterpret_cast<const char*>(bytes.data()),
                          static_cast<qsizetype>(bytes.size()));
    const qint64 written = port_.isOpen() ? port_.write(data) : -1;
    if (written != data.size()) {
        if (error) *error = port_.isOpen() ? ErrorText() : "The port is not open";
        return false;
    }
    // Hand the frame to the driver now rather than on the next turn of the event loop.
    port_.flush();
    return true;
}

std::size_t QtSerialPort::BytesWaiting() const {
    return port_.isOpen() ? static_cast<std::size_t>(port_.bytesAvailable()) : 0;
}

Bytes QtSerialPort::Read(std::size_t n) {
    n = std::min(n, BytesWaiting());
    if (n == 0) return {};
    const QByteArray data = port_.read(static_cast<qint64>(n));
    return Bytes(data.begin(), data.end());
}

std::string QtSerialPort::OpenFailureCause() const {
    return openFailure_;
}

std::string DescribeOpenFailure(QSerialPort::SerialPortError error, const QString& location,
                                const QString& errorText) {
    switch (error) {
        case QSerialPort::NoError:
            return {};
        case QSerialPort::DeviceNotFoundError:
            return "not found";
        case QSerialPort::OpenError:
            return "in use";
        case QSerialPort::PermissionError: {
            // Qt takes a lock file before it opens the device and reports a lock held by
            // another program as a permission error, even for a name that does not exist.
            if (errorText == QSerialPort::tr("Permission error while locking the device"))
                return "in use";
            // It reports a port held by another program the same way as one we may not open.
            const QFileInfo file(location);
            if (file.exists() && file.isReadable() && file.isWritable()) return "in use";
            const QString group = file.group();
            if (group.isEmpty() || group == QLatin1String("root")) return "no permission";
            return "no permission: add your user to the " + group.toStdString() +
                   " group, then log in again";
        }
        default:
            return "other: " + errorText.toStdString();
    }
}

std::string QtSerialPort::ErrorText() const {
    return port_.error() == QSerialPort::NoError ? std::string()
                                                 : port_.errorString().toStdString();
}

namespace {

std::future<QList<QSerialPortInfo>>& PrefetchedPorts() {
    static std::future<QList<QSerialPortInfo>> ports;
    return ports;
}

}  // namespace

void PrefetchSerialPorts() {
    std::future<QList<QSerialPortInfo>>& ports = PrefetchedPorts();
    if (!ports.valid())
        ports = std::async(std::launch::async, [] { return QSerialPortInfo::availablePorts(); });
}

QStringList ListSerialPorts(const QStringList& preferred) {
    QStringList out;
    for (const QString& name : preferred) {
        if (!name.isEmpty() && !out.contains(name)) out << name;
    }
    std::future<QList<QSerialPortInfo>>& prefetched = PrefetchedPorts();
    const QList<QSerialPortInfo> available =
        prefetched.valid() ? prefetched.get() : QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : available) {
        // A port named on the command line by its short name is the same port.
        if (out.contains(info.systemLocation()) || out.contains(info.portName())) continue;
        out << info.systemLocation();
    }
    return out;
}

}  // namespace vantrel
