#pragma once

#include <functional>
#include <memory>
#include <string>

#include "link_qt/network_port.h"
#include "link_qt/qt_serial_port.h"

namespace vantrel {

// The port the link talks through: a serial port, or a serial device server on the network
// when the name is "tcp://HOST:PORT". The link cannot tell them apart.
class LinePort : public SerialPort {
  public:
    LinePort();

    bool Open(const std::string& name) override;
    void Close() override;
    bool IsOpen() const override;
    bool Write(const Bytes& bytes, std::string* error) override;
    std::size_t BytesWaiting() const override;
    Bytes Read(std::size_t n) override;
    void Poll() override;
    std::string OpenFailureCause() const override;

    // The device went away (an adapter pulled out, a connection dropped): closed.
    std::function<void(const std::string& name)> onVanished;
    // A port that opened could not be reached after all (a device server that refused).
    std::function<void(const std::string& name, const std::string& cause)> onOpenFailed;

  private:
    SerialPort& Active();
    const SerialPort& Active() const;

    QtSerialPort serial_;
    // Made at the first tcp:// name (its module is loaded then).
    std::unique_ptr<NetworkPort> network_;
    bool onNetwork_ = false;
    std::string loadFailure_;
};

}  // namespace vantrel
