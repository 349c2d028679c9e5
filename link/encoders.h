#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "link/frame.h"
#include "link/serial_port.h"
#include "link/system_addresses.h"
#include "params/parameter_model.h"

namespace vantrel {

// A long frame could not be written. It travels up to the entry point that started the
// send (a timer or a button), which shows its text; the sending handler stops there.
class SerialWriteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A digit text held something other than 0..9; raised before anything is sent.
class DigitTextError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// Every frame the editor sends goes through here. With the port closed nothing is sent and
// nothing is reported.
class FrameEncoder {
  public:
    FrameEncoder(SerialPort& port, const ParameterModel& model);

    // Shows a message box with one OK button (the upload-step guard's "Error").
    std::function<void(const std::string&)> showMessage;

    // Write errors are swallowed: the link's time-outs notice a frame that never arrived.
    void SendWordFrame(std::uint8_t command, ParamAddress address, std::uint16_t value);
    // Throws SerialWriteError when the port fails.
    void SendFrame(std::uint8_t command, ParamAddress address,
                   std::span<const std::uint8_t> payload);
    void SendLinkCommand(std::uint8_t code);
    void SendTransferStep(int step, transfer::Direction direction, int nameNumber);
    // To 0901: the mode-name payload; elsewhere a digit text. Throws DigitTextError.
    void SendTextParam(ParamAddress address, const std::string& text);

  private:
    SerialPort& port_;
    const ParameterModel& model_;
};

// Byte 0 the block, byte 1 zero, then the block's upload words low byte first.
Bytes BlockUploadPayload(const ParameterModel& model, int block);
// Two characters sent as they are (mode number, 0), then 20 name bytes (code - 32).
Bytes ModeNamePayload(const std::string& text);
Bytes DigitTextPayload(const std::string& text);

}  // namespace vantrel
