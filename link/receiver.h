#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "link/diagnostic_log.h"
#include "link/frame.h"
#include "link/link_variables.h"
#include "link/serial_port.h"
#include "params/device_texts.h"
#include "params/parameter_model.h"

namespace vantrel {

// Where the receiver stands in the byte stream. A partial frame is completed by the next
// bytes, or dropped when its header fails, when its bytes stop coming, or when the line is
// taken up afresh (a search starts, a port opens).
struct ReceiveState {
    enum Phase : int { Hunting = 0, Header = 1, Body = 2 };

    int phase = Hunting;
    int need = 0;  // bytes the current phase has to collect in total
    int have = 0;  // bytes collected in the current phase
    Bytes buffer;  // the frame so far, from its start byte on
};

// Assembles the unit's bytes into frames and applies them: block words into the image, system
// replies into the device texts, acknowledgements into the link's signals. It decides nothing
// about what to send next.
class Receiver {
  public:
    Receiver(SerialPort& port, ParameterModel& model, LinkVariables& link, DeviceTexts& texts);

    DiagnosticLog log;
    // Called after a mode name, a password or the identification was stored.
    std::function<void()> onTextsChanged;
    // Milliseconds on a steady clock; tests set their own.
    std::function<long long()> clock;

    // A whole frame at line rate takes under 40 ms; one that has not grown for this long
    // will never be completed.
    static constexpr long long StalledFrameMs = 100;

    // Forgets a frame that is only partly in, with a log line naming why.
    void DropPartialFrame(const std::string& why);

    // The port's receive event. Only bytes already waiting are read, so nothing blocks; every
    // complete frame among them is applied before returning.
    void ComPortRxChar(std::size_t count);

    // Applies one complete long frame. Returns false when its checksum does not match (the
    // frame is logged and nothing of it is applied), it is too short to hold a frame, or it is
    // a late copy of a reply to a request that was already answered.
    bool HandleFrame(const Bytes& frame);

    // Two upper-case hexadecimal digits per byte, separated by single blanks.
    static std::string HexDump(std::span<const std::uint8_t> bytes);

    const ReceiveState& state() const { return state_; }

  private:
    void Receive(std::size_t count);
    bool StepHunting();
    bool StepHeader();
    bool StepBody(std::size_t count);
    void AcceptHeader();
    long long Now() const;
    // The bytes of the partial frame, read and still waiting.
    std::size_t PartialBytes() const;

    void StoreBlockWords(int block, int index, std::span<const std::uint8_t> payload);
    bool StoreSystemReply(int block, int index, std::span<const std::uint8_t> payload);
    void LogChecksumMismatch(const Bytes& frame, int computed);
    void Log(const std::string& line) const;

    SerialPort& port_;
    ParameterModel& model_;
    LinkVariables& link_;
    DeviceTexts& texts_;
    ReceiveState state_;
    std::size_t lastPartialBytes_ = 0;
    long long lastGrowthMs_ = 0;
};

// The frame's hex dump with the digits of a password reply (0904, 0905) masked.
std::string FrameDumpForLog(std::span<const std::uint8_t> frame);

}  // namespace vantrel
