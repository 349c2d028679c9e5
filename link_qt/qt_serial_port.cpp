#include "link_qt/qt_serial_port.h"

#include <algorithm>
#include <future>

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <QStandardPaths>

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
            Close();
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
    if (!LockDevice(name)) return false;
    if (!port_.open(QIODevice::ReadWrite)) {
        deviceLock_.reset();
        const QSerialPortInfo info(port_);
        const QString location =
            info.systemLocation().isEmpty() ? QString::fromStdString(name) : info.systemLocation();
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
    deviceLock_.reset();
}

#ifdef Q_OS_UNIX
namespace {

// As Qt Serial Port names a port's system location: a path stays, a name lies in /dev.
QString SystemLocationOf(const QString& name) {
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1String("./")) ||
        name.startsWith(QLatin1String("../")))
        return name;
    return QStringLiteral("/dev/") + name;
}

}  // namespace
#endif

QString PortLockFilePath(const QString& systemLocation) {
    // Qt's folders, in Qt's order, and its file name: "LCK.." and the port's name below /dev
    // with "/" as "_".
    static const QStringList folders{
        QStringLiteral("/var/lock"),
        QStringLiteral("/etc/locks"),
        QStringLiteral("/var/spool/locks"),
        QStringLiteral("/var/spool/uucp"),
        QStringLiteral("/tmp"),
        QStringLiteral("/var/tmp"),
        QStringLiteral("/var/lock/lockdev"),
        QStringLiteral("/run/lock"),
        QStandardPaths::writableLocation(QStandardPaths::TempLocation)};
    QString port = systemLocation;
    if (port.startsWith(QLatin1String("/dev/"))) port.remove(0, 5);
    const QString file =
        QStringLiteral("/LCK..") + port.replace(QLatin1Char('/'), QLatin1Char('_'));
    for (const QString& folder : folders) {
        const QFileInfo info(folder);
        if (info.isReadable() && (QFile::exists(folder + file) || info.isWritable()))
            return folder + file;
    }
    return {};
}

bool QtSerialPort::LockDevice(const std::string& name) {
#ifdef Q_OS_UNIX
    const QString location = SystemLocationOf(QString::fromStdString(name));
    const QString device = QFileInfo(location).canonicalFilePath();
    // A missing device is reported by the open; the device's own name is Qt's lock.
    if (device.isEmpty() || device == location) return true;
    const QString path = PortLockFilePath(device);
    if (path.isEmpty()) return true;
    auto lock = std::make_unique<QLockFile>(path);
    // Held for as long as the port is open, however long that is.
    lock->setStaleLockTime(0);
    if (!lock->tryLock()) {
        openFailure_ =
            DescribeOpenFailure(QSerialPort::PermissionError, device,
                                QSerialPort::tr("Permission error while locking the device"));
        return false;
    }
    deviceLock_ = std::move(lock);
#else
    (void)name;
#endif
    return true;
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

void QtSerialPort::Poll() {
    // A zero wait reads what the device holds and emits readyRead here, or returns at once.
    if (port_.isOpen()) port_.waitForReadyRead(0);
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
