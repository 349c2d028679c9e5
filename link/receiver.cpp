#include "link/receiver.h"

#include <array>
#include <chrono>

#include "link/system_addresses.h"

namespace vantrel {

namespace {

constexpr int LongHeaderBytes = 3;   // after FC: B9, length, command
constexpr int ShortHeaderBytes = 1;  // after FE: BB or AA
constexpr int MinLength = 4;         // command, two address bytes and the checksum follow L
constexpr std::size_t MinFrameBytes = 7;

// System replies, by the address's low byte.
namespace reply {
constexpr int ModeName = IndexOf(sysaddr::ModeName);
constexpr int SystemPassword = IndexOf(sysaddr::SystemPassword);
constexpr int KeyLockPassword = IndexOf(sysaddr::KeyLockPassword);
constexpr int Identification = IndexOf(sysaddr::Identification);
constexpr int FirstIgnoredHigh = 48;  // 0930 and above carry no word
constexpr std::array<int, 5> Ignored{1, 2, 15, 16, 48};
constexpr int IdentificationBytes = 4;
constexpr int NameCharOffset = 32;  // names travel as character code - 32
constexpr int HighestNameByte = 95;
}  // namespace reply

const char* const BufferLengthLine = "缓存长度K:C:L=";
const char* const MismatchBlockMark = "********************";
const char* const MismatchValues = "校验数据匹配不一致:";
const char* const MismatchReceived = "得到的验证数据：";
const char* const MismatchDump = "接收到的错误数据：";
const char* const MaskedByte = "**";

constexpr char HexDigits[] = "0123456789ABCDEF";

void AppendHex(std::string& out, std::uint8_t byte) {
    out += HexDigits[byte >> 4];
    out += HexDigits[byte & 0x0F];
}

bool IsPasswordReply(std::span<const std::uint8_t> frame) {
    if (frame.size() < MinFrameBytes) return false;
    const ParamAddress address = MakeAddress(frame[4], frame[5]);
    return address == sysaddr::SystemPassword || address == sysaddr::KeyLockPassword;
}

int ComputedChecksum(std::span<const std::uint8_t> frame) {
    unsigned sum = frame[0];
    for (std::size_t k = 3; k + 1 < frame.size(); ++k) sum += frame[k];
    return static_cast<int>((sum & 0xFF) ^ frame[1]);
}

}  // namespace

Receiver::Receiver(SerialPort& port, ParameterModel& model, LinkVariables& link, DeviceTexts& texts)
    : port_(port), model_(model), link_(link), texts_(texts) {}

long long Receiver::Now() const {
    if (clock) return clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::size_t Receiver::PartialBytes() const {
    return state_.buffer.size() + port_.BytesWaiting();
}

void Receiver::DropPartialFrame(const std::string& why) {
    if (state_.phase == ReceiveState::Hunting) return;
    Log("partial frame dropped (" + why + "): " + FrameDumpForLog(state_.buffer));
    state_ = ReceiveState{};
}

void Receiver::ComPortRxChar(std::size_t count) {
    // These bytes come after a pause that no frame on the line makes: whatever was begun
    // before it is the rest of a frame that was cut, and the new bytes are not its body.
    if (state_.phase != ReceiveState::Hunting && Now() - lastGrowthMs_ >= StalledFrameMs &&
        PartialBytes() > lastPartialBytes_)
        DropPartialFrame("stalled");
    Receive(count);
    if (state_.phase != ReceiveState::Hunting) {
        lastPartialBytes_ = PartialBytes();
        lastGrowthMs_ = Now();
    }
}

void Receiver::Receive(std::size_t count) {
    // One event may carry several frames; each phase hands over to the next until the bytes
    // waiting are used up or a body is still incomplete.
    for (;;) {
        bool progressed = false;
        switch (state_.phase) {
            case ReceiveState::Hunting:
                progressed = StepHunting();
                break;
            case ReceiveState::Header:
                progressed = StepHeader();
                break;
            case ReceiveState::Body:
                progressed = StepBody(count);
                break;
        }
        if (!progressed) return;
    }
}

bool Receiver::StepHunting() {
    state_.buffer.clear();
    while (port_.BytesWaiting() > 0) {
        const Bytes got = port_.Read(1);
        if (got.empty()) return false;
        const std::uint8_t byte = got[0];
        if (byte != frame::Start1 && byte != frame::ShortStart) continue;
        state_.buffer.assign(1, byte);
        state_.phase = ReceiveState::Header;
        state_.need = byte == frame::Start1 ? LongHeaderBytes : ShortHeaderBytes;
        state_.have = 0;
        return true;
    }
    return false;
}

bool Receiver::StepHeader() {
    while (state_.have < state_.need && port_.BytesWaiting() > 0) {
        const Bytes got = port_.Read(1);
        if (got.empty()) break;
        state_.buffer.push_back(got[0]);
        ++state_.have;
    }
    if (state_.have < state_.need) return false;
    AcceptHeader();
    return true;
}

void Receiver::AcceptHeader() {
    const Bytes& b = state_.buffer;
    state_.have = 0;
    if (b[0] == frame::Start1) {
        const bool valid = b[1] == frame::Start2 &&
                           (b[3] == frame::Write || b[3] == frame::Request) && b[2] >= MinLength;
        state_.phase = valid ? ReceiveState::Body : ReceiveState::Hunting;
        // The rest after the command: address, payload, checksum.
        state_.need = valid ? b[2] - 1 : 0;
        return;
    }
    if (b[1] == frame::AckBB || b[1] == frame::AckAA) {
        link_.unitAnswered = true;
        link_.ackFlag = true;
        link_.replyState = ReplyState::Acknowledged;
        ++link_.answers;
    }
    state_.buffer.clear();
    state_.phase = ReceiveState::Hunting;
    state_.need = 0;
}

bool Receiver::StepBody(std::size_t count) {
    // The body is read in one piece once all of it has arrived, so the read never waits.
    const auto missing = static_cast<std::size_t>(state_.need - state_.have);
    if (port_.BytesWaiting() < missing) return false;
    Log(BufferLengthLine + std::to_string(count) + " " + std::to_string(count) + " " +
        std::to_string(state_.need));
    const Bytes got = port_.Read(missing);
    state_.buffer.insert(state_.buffer.end(), got.begin(), got.end());
    state_.have += static_cast<int>(got.size());
    // A port that hands over fewer bytes than it reported keeps them; the rest comes later.
    if (state_.have < state_.need) return false;

    const Bytes frameBytes = std::move(state_.buffer);
    state_ = ReceiveState{};
    if (HandleFrame(frameBytes)) {
        link_.replyState = ReplyState::Applied;
        // A late copy of an earlier step's reply carries another address: it does not end
        // the step that waits now.
        if (link_.AnswersRequest(frameBytes[4], frameBytes[5])) {
            link_.requestAnswered = true;
            ++link_.stepRepliesHeard;
        }
    }
    return true;
}

bool Receiver::HandleFrame(const Bytes& frame) {
    if (frame.size() < MinFrameBytes) return false;
    const int computed = ComputedChecksum(frame);
    if (computed != frame.back()) {
        LogChecksumMismatch(frame, computed);
        ++link_.stepRepliesHeard;
        return false;
    }
    const int block = frame[4];
    const int index = frame[5];
    if (block >= AudioBlockCount && index == reply::ModeName && link_.staleNameReplies > 0) {
        --link_.staleNameReplies;
        Log("late copy of a name reply dropped");
        return false;
    }
    if (block < AudioBlockCount || index != reply::ModeName) {
        // A copy of an answered request comes after its step; during a transfer any reply
        // that does not answer the running step is such a copy.
        const auto owed = link_.staleReplies.find({block, block < AudioBlockCount ? -1 : index});
        const bool stale = owed != link_.staleReplies.end() && owed->second > 0;
        if (stale) --owed->second;
        if (stale || (link_.expectedReplyBlock >= 0 && !link_.AnswersRequest(block, index))) {
            Log("late copy of a reply dropped");
            return false;
        }
    }
    const std::span<const std::uint8_t> payload(frame.data() + 6, frame.size() - MinFrameBytes);
    if (block < AudioBlockCount) {
        StoreBlockWords(block, index, payload);
    } else if (StoreSystemReply(block, index, payload) && onTextsChanged) {
        onTextsChanged();
    }
    return true;
}

void Receiver::StoreBlockWords(int block, int index, std::span<const std::uint8_t> payload) {
    const std::size_t words = payload.size() / 2;
    for (std::size_t k = 0; k < words; ++k) {
        const int at = index + static_cast<int>(k);
        if (at >= ImageWordsPerBlock) break;
        model_.SetImage(block, at, payload[2 * k] | (payload[2 * k + 1] << 8));
    }
}

// Returns true when a device text was stored.
bool Receiver::StoreSystemReply(int block, int index, std::span<const std::uint8_t> payload) {
    const int n = static_cast<int>(payload.size());
    if (index == reply::ModeName) {
        // A payload of exactly 21 bytes gives a text too long to keep; longer ones are cut.
        const int take = n - 1 > ModeNameLength ? ModeNameLength : n;
        std::string name;
        for (int k = 0; k < take; ++k) {
            const int v = payload[k];
            name += v > reply::HighestNameByte ? '?' : static_cast<char>(v + reply::NameCharOffset);
        }
        // NameCounter already counts the name just requested.
        const int slot = link_.nameCounter - 1;
        if (static_cast<int>(name.size()) > ModeNameLength || slot < 0 || slot >= ModeCount) {
            return false;
        }
        texts_.modeNames[slot] = name;
        return true;
    }
    for (int ignored : reply::Ignored) {
        if (index == ignored) return false;
    }
    if (index == reply::SystemPassword || index == reply::KeyLockPassword) {
        std::string digits;
        for (std::uint8_t v : payload) digits += std::to_string(v);
        (index == reply::SystemPassword ? texts_.systemPassword : texts_.keyLockPassword) = digits;
        return true;
    }
    if (index == reply::Identification) {
        if (n < reply::IdentificationBytes) return false;
        std::string id;
        for (int k = 0; k < reply::IdentificationBytes; ++k) AppendHex(id, payload[k]);
        texts_.deviceId = id;
        return true;
    }
    if (index < reply::FirstIgnoredHigh && block <= Spare && n >= 2) {
        model_.SetImage(block, index, payload[0] | (payload[1] << 8));
    }
    return false;
}

void Receiver::LogChecksumMismatch(const Bytes& frame, int computed) {
    Log(std::to_string(frame[4]) + MismatchBlockMark);
    Log(MismatchValues + std::to_string(computed) + MismatchReceived +
        std::to_string(frame.back()));
    Log(MismatchDump + FrameDumpForLog(frame));
}

void Receiver::Log(const std::string& line) const {
    if (log) log(line);
}

std::string Receiver::HexDump(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size() * 3);
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        if (k > 0) out += ' ';
        AppendHex(out, bytes[k]);
    }
    return out;
}

std::string FrameDumpForLog(std::span<const std::uint8_t> frame) {
    if (!IsPasswordReply(frame)) return Receiver::HexDump(frame);
    // Password digits never reach the log in the clear.
    std::string out = Receiver::HexDump(frame.first(6));
    for (std::size_t k = 6; k + 1 < frame.size(); ++k) {
        out += ' ';
        out += MaskedByte;
    }
    out += ' ';
    AppendHex(out, frame.back());
    return out;
}

}  // namespace vantrel
