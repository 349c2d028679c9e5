#pragma once

#include <QLockFile>
#include <QSerialPort>
#include <QStringList>
#include <functional>
#include <memory>

#include "link/serial_port.h"

namespace vantrel {

// The link's serial port on Qt Serial Port. Works on real ports and on pseudo-terminals,
// where the modem lines do not exist.
class QtSerialPort : public SerialPort {
  public:
    QtSerialPort();
    ~QtSerialPort() override;

    // A port name ("ttyUSB0", "COM3") or its system location ("/dev/pts/4").
    bool Open(const std::string& name) override;
    void Close() override;
    bool IsOpen() const override;
    bool Write(const Bytes& bytes, std::string* error) override;
    std::size_t BytesWaiting() const override;
    Bytes Read(std::size_t n) override;
    void Poll() override;

    // The last error text of the port, empty when none.
    std::string ErrorText() const;
    std::string OpenFailureCause() const override;

    // The device went away (an adapter pulled out): the port has been closed.
    std::function<void(const std::string& name)> onVanished;

  private:
    void OnError(QSerialPort::SerialPortError error);
    // Qt locks a port by the name it is opened under, so a symbolic link and the device it
    // points to would both open. The device's own name is locked too, as Qt locks it when
    // the device is opened by that name. False when another program holds it.
    bool LockDevice(const std::string& name);

    QSerialPort port_;
    std::unique_ptr<QLockFile> deviceLock_;  // held while open under another name
    std::string openFailure_;
};

// Where Qt Serial Port keeps the lock of the port with this system location ("/dev/pts/4"):
// empty when no lock folder can be written.
QString PortLockFilePath(const QString& systemLocation);

// Where the search looks, in order: the ports named on the command line, then every port
// the computer lists (by system location), each once.
QStringList ListSerialPorts(const QStringList& preferred);

// Starts asking the system for its serial ports on a thread of its own; the next
// ListSerialPorts takes that answer. The answer walks every terminal device of the system,
// which takes tens of milliseconds; the editor asks at its start, while it builds its window.
void PrefetchSerialPorts();

// Why a port could not be opened, in words an installer can act on.
std::string DescribeOpenFailure(QSerialPort::SerialPortError error, const QString& location,
                                const QString& errorText);

}  // namespace vantrel
