// Feeds arbitrary bytes, cut into arbitrary receive events, to the receiver and checks that
// whatever arrives leaves the stores within their bounds.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "link/receiver.h"
#include "tests/support/fake_serial_port.h"

namespace {

using namespace vantrel;

constexpr std::uint64_t Canary = 0xC0FFEE5AFEC0FFEEull;
constexpr std::size_t MaxCountLie = 600;  // events may claim more bytes than are waiting
constexpr int MaxFrameBytes = 3 + 255;

// Canaries around the stores catch writes that stay inside the object, which AddressSanitizer
// does not see.
template <typename T>
struct Guarded {
    std::array<std::uint64_t, 8> front;
    T value{};
    std::array<std::uint64_t, 8> back;

    Guarded() {
        front.fill(Canary);
        back.fill(Canary);
    }
    bool Intact() const {
        auto ok = [](std::uint64_t w) { return w == Canary; };
        return std::all_of(front.begin(), front.end(), ok) &&
               std::all_of(back.begin(), back.end(), ok);
    }
};

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "receiver_fuzz: %s\n", what);
    std::abort();
}

bool IsDigits(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool IsDeviceId(const std::string& s) {
    return s.empty() || (s.size() == 8 && std::all_of(s.begin(), s.end(), [](unsigned char c) {
                             return std::isdigit(c) || (c >= 'A' && c <= 'F');
                         }));
}

// The arrays are scanned once per input; the rest after every event.
void CheckArrays(const ParameterModel& model) {
    for (const auto& row : model.mirror) {
        Check(std::all_of(row.begin(), row.end(), [](ParamWord w) { return w == 0; }),
              "the receiver wrote the mirror");
    }
    for (const auto& row : model.image) {
        Check(
            std::all_of(row.begin(), row.end(), [](ParamWord w) { return w >= 0 && w <= 0xFFFF; }),
            "image word outside 16 bits");
    }
}

void CheckInvariants(const Guarded<ParameterModel>& model, const Guarded<DeviceTexts>& texts,
                     const Guarded<LinkVariables>& link, const Receiver& rx,
                     const testing::FakeSerialPort& port, bool afterEvent) {
    Check(model.Intact() && texts.Intact() && link.Intact(), "canary overwritten");
    for (const auto& name : texts.value.modeNames) Check(name.size() <= 20, "name too long");
    Check(IsDigits(texts.value.systemPassword), "system password not digits");
    Check(IsDigits(texts.value.keyLockPassword), "key-lock password not digits");
    Check(IsDeviceId(texts.value.deviceId), "identification not 8 hex digits");
    Check(link.value.replyState == ReplyState::None ||
              link.value.replyState == ReplyState::Acknowledged ||
              link.value.replyState == ReplyState::Applied,
          "reply state");

    const ReceiveState& s = rx.state();
    Check(s.phase >= ReceiveState::Hunting && s.phase <= ReceiveState::Body, "phase");
    Check(s.have >= 0 && s.have <= s.need, "have beyond need");
    Check(static_cast<int>(s.buffer.size()) <= MaxFrameBytes, "buffer beyond a frame");
    if (afterEvent) {
        // Every complete frame waiting was taken: only an incomplete body may stay behind.
        const std::size_t waiting = port.BytesWaiting();
        if (s.phase == ReceiveState::Body) {
            Check(waiting < static_cast<std::size_t>(s.need - s.have),
                  "complete body left waiting");
        } else {
            Check(waiting == 0, "bytes left waiting");
        }
    }
}

// Input: byte 0 the mode-name counter, byte 1 seeds the event sizes, byte 2 the way the
// bytes arrive (below), then the bytes on the line. Keeping the split out of the stream lets
// raw frames serve as seeds and mutations of the stream keep their splits.
namespace how {
constexpr std::uint8_t SizeClass = 0x03;   // events of 1..4, 1..16, 1..64 or 1..300 bytes
constexpr std::uint8_t LyingCount = 0x04;  // events claim a count other than what is waiting
constexpr std::uint8_t Direct = 0x08;      // pieces go straight to the frame handler
constexpr std::array<std::size_t, 4> MaxEvent{4, 16, 64, 300};
}  // namespace how

constexpr std::size_t InputHeader = 3;

std::uint32_t NextRandom(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < InputHeader) return 0;
    Guarded<ParameterModel> model;
    Guarded<LinkVariables> link;
    Guarded<DeviceTexts> texts;
    testing::FakeSerialPort port;
    port.Open("fuzz");
    Receiver rx(port, model.value, link.value, texts.value);
    std::size_t logged = 0;
    rx.log = [&](const std::string& line) { logged += line.size(); };

    link.value.nameCounter = data[0] % (ModeCount + 2);
    std::uint32_t random = 0x9E3779B9u ^ data[1];
    const std::uint8_t mode = data[2];
    const std::size_t maxEvent = how::MaxEvent[mode & how::SizeClass];

    std::size_t at = InputHeader;
    while (at < size) {
        const std::size_t n = std::min<std::size_t>(1 + NextRandom(random) % maxEvent, size - at);
        const Bytes piece(data + at, data + at + n);
        at += n;
        if (mode & how::Direct) {
            rx.HandleFrame(piece);
            CheckInvariants(model, texts, link, rx, port, false);
            continue;
        }
        port.incoming.insert(port.incoming.end(), piece.begin(), piece.end());
        const std::size_t count =
            (mode & how::LyingCount) ? NextRandom(random) % MaxCountLie : port.BytesWaiting();
        rx.ComPortRxChar(count);
        CheckInvariants(model, texts, link, rx, port, true);
    }
    CheckArrays(model.value);
    return 0;
}
