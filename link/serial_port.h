#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "link/frame.h"

namespace vantrel {

// The one seam between the link's logic and a serial line: a real port, a pseudo-terminal
// or a test fake. Opens at 57600 baud, 8 data bits, no parity, one stop bit, no flow
// control, DTR and RTS on.
class SerialPort {
  public:
    virtual ~SerialPort() = default;

    virtual bool Open(const std::string& name) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Why the last Open failed, in a few words ("not found", "in use", "no permission", or
    // the port's own text); empty when it did not fail.
    virtual std::string OpenFailureCause() const { return {}; }

    // Writes the bytes in one piece. Returns false and sets the text when the port fails.
    virtual bool Write(const Bytes& bytes, std::string* error) = 0;

    virtual std::size_t BytesWaiting() const = 0;
    // Reads at most n bytes that have already arrived; never waits.
    virtual Bytes Read(std::size_t n) = 0;
    // Takes in what the line has delivered but the event loop has not yet reported, and
    // reports it through onReceive now; never waits. For a tick that decides on an answer
    // while the program was too busy to hear it.
    virtual void Poll() {}

    // Called on the user-interface thread with the number of bytes waiting.
    std::function<void(std::size_t)> onReceive;
};

}  // namespace vantrel
