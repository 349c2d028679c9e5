/*
 * Turns link commands, transfer steps and texts into payloads, has them framed and writes them to
 * the serial port. SendWordFrame and SendFrame do the writing and the other senders end in one of
 * them, so that choice decides whether a failed write is swallowed or thrown. The encoder
 * remembers no step, so order and repeats are up to the caller.
 */
#include "link/encoders.h"

#include "link/system_addresses.h"
#include "params/device_texts.h"

namespace vantrel {

FrameEncoder::FrameEncoder(SerialPort& port, const ParameterModel& model)
    : port_(port), model_(model) {}

void FrameEncoder::SendWordFrame(std::uint8_t command, ParamAddress address, std::uint16_t value) {
    if (!port_.IsOpen()) return;
    std::string ignored;
    port_.Write(BuildWordFrame(command, address, value), &ignored);
}

void FrameEncoder::SendFrame(std::uint8_t command, ParamAddress address,
                             std::span<const std::uint8_t> payload) {
    if (!port_.IsOpen()) return;
    std::string error;
    // A port that fails without giving a reason still yields a text to show.
    if (!port_.Write(BuildLongFrame(command, address, payload), &error))
        throw SerialWriteError(error.empty() ? "Write error" : error);
}

void FrameEncoder::SendLinkCommand(std::uint8_t code) {
    SendWordFrame(frame::Write, sysaddr::LinkControl, code);
}

void FrameEncoder::SendTransferStep(int step, transfer::Direction direction, int nameNumber) {
    if (direction == transfer::Upload) {
        // The step doubles as the block number, so one outside the blocks must not reach the
        // image.
        if (step < 0 || step > transfer::LastBlockStep) {
            if (showMessage) showMessage("Error");
            return;
        }
        SendFrame(frame::Write, sysaddr::BlockUpload, BlockUploadPayload(model_, step));
        return;
    }
    if (step >= 0 && step <= transfer::LastBlockStep) {
        // As a word frame, a block request that fails to go out raises nothing, unlike the later
        // steps.
        SendWordFrame(frame::Request, sysaddr::BlockRequest, static_cast<std::uint16_t>(step));
    } else if (step == transfer::NameStep) {
        const Bytes payload{static_cast<std::uint8_t>(nameNumber), 0};
        SendFrame(frame::Request, sysaddr::ModeName, payload);
    } else if (step <= transfer::LastSystemWordStep) {
        // This range and the next test only their upper bound and rely on the branches above
        // having taken the lower steps. Step 11 would ask for 0901 + 1 = 0902.
        SendFrame(frame::Request, static_cast<ParamAddress>(sysaddr::ModeSave + step - 10), {});
    } else if (step < transfer::LastStep) {
        SendFrame(frame::Request, static_cast<ParamAddress>(0x0920 + step - 24), {});
    } else if (step == transfer::LastStep) {
        SendFrame(frame::Request, sysaddr::Identification, {});
    }
}

void FrameEncoder::SendTextParam(ParamAddress address, const std::string& text) {
    const Bytes payload =
        address == sysaddr::ModeSave ? ModeNamePayload(text) : DigitTextPayload(text);
    SendFrame(frame::Write, address, payload);
}

Bytes BlockUploadPayload(const ParameterModel& model, int block) {
    Bytes payload{static_cast<std::uint8_t>(block), 0};
    const int words = UploadWordCount(block);
    payload.reserve(2 + 2 * words);
    for (int i = 0; i < words; ++i)
        AppendWord(payload, static_cast<std::uint16_t>(model.Image(block, i)));
    return payload;
}

Bytes ModeNamePayload(const std::string& text) {
    // Zero filling pads a short name with what a space becomes (32 - 32 = 0); text past the
    // payload's size is cut.
    Bytes payload(2 + ModeNameLength, 0);
    for (std::size_t i = 0; i < text.size() && i < payload.size(); ++i) {
        const auto code = static_cast<std::uint8_t>(text[i]);
        payload[i] = i < 2 ? code : static_cast<std::uint8_t>(code - 32);
    }
    return payload;
}

// "305" becomes the bytes 3, 0, 5; an empty text gives an empty payload.
Bytes DigitTextPayload(const std::string& text) {
    Bytes payload;
    payload.reserve(text.size());
    for (char c : text) {
        if (c < '0' || c > '9') throw DigitTextError("'" + text + "' is not a valid integer value");
        payload.push_back(static_cast<std::uint8_t>(c - '0'));
    }
    return payload;
}

}  // namespace vantrel
