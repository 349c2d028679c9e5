#pragma once

#include <QSerialPort>
#include <QStringList>
#include <functional>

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

    // The last error text of the port, empty when none.
    std::string ErrorText() const;
    std::string OpenFailureCause() const override;

    // The device went away (an adapter pulled out): the port has been closed.
    std::function<void(const std::string& name)> onVanished;

  private:
    void OnError(QSerialPort::SerialPortError error);

    QSerialPort port_;
    std::string openFailure_;
};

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
