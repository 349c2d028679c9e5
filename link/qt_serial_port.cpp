#include "link/qt_serial_port.h"

#include <algorithm>

#include <QSerialPortInfo>

namespace vantrel {

namespace {
constexpr qint32 LineBaudRate = 57600;
}

QtSerialPort::QtSerialPort() {
    QObject::connect(&port_, &QSerialPort::readyRead, &port_, [this] {
        if (onReceive) onReceive(BytesWaiting());
    });
}

QtSerialPort::~QtSerialPort() {
    Close();
}

bool QtSerialPort::Open(const std::string& name) {
    Close();
    port_.setPortName(QString::fromStdString(name));
    port_.setBaudRate(LineBaudRate);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) return false;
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

std::string QtSerialPort::ErrorText() const {
    return port_.error() == QSerialPort::NoError ? std::string()
                                                 : port_.errorString().toStdString();
}

QStringList ListSerialPorts(const QStringList& preferred) {
    QStringList out;
    for (const QString& name : preferred) {
        if (!name.isEmpty() && !out.contains(name)) out << name;
    }
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        // A port named on the command line by its short name is the same port.
        if (out.contains(info.systemLocation()) || out.contains(info.portName())) continue;
        out << info.systemLocation();
    }
    return out;
}

}  // namespace vantrel
