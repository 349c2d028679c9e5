#include "sim/unit_model.h"

#include <algorithm>

#include "link/system_addresses.h"
#include "params/parameter_model.h"

namespace vantrel {

namespace {

constexpr std::size_t WordPayload = 2;
// Band number word, then the five words of the band.
constexpr std::size_t BandPayload = 2 + 2 * EqSlotsPerBand;
// Mode number, 0, then at most 20 name bytes.
constexpr std::size_t ModeSaveHeader = 2;
constexpr int NameCodeOffset = 32;
constexpr std::uint8_t MaxDigit = 9;

// System words a request answers with one 16-bit word (0901..090E, 0920..0922).
constexpr int FirstRequestWord = 0x01;
constexpr int LastRequestWord = 0x0E;
constexpr int FirstHighRequestWord = 0x20;
constexpr int LastHighRequestWord = 0x22;
// System words a write stores (0903..0922); the commands among them are handled first.
constexpr int FirstWritableWord = 0x03;

UnitWord WordAt(const Bytes& payload, std::size_t at) {
    return static_cast<UnitWord>(payload[at] | (payload[at + 1] << 8));
}

bool IsLinkCommand(UnitWord value) {
    return value == linkcmd::Hello || value == linkcmd::KeepAlive || value == linkcmd::Goodbye;
}

std::optional<std::string> DigitText(const Bytes& payload) {
    std::string text;
    for (std::uint8_t digit : payload) {
        if (digit > MaxDigit) return std::nullopt;
        text.push_back(static_cast<char>('0' + digit));
    }
    return text;
}

Bytes DigitBytes(const std::string& text) {
    Bytes out;
    for (char c : text) out.push_back(static_cast<std::uint8_t>(c - '0'));
    return out;
}

// Name bytes are character codes less 32; the editor pads with 0 (a blank), so trailing
// blanks are padding and are not kept.
std::string NameFromBytes(std::span<const std::uint8_t> bytes) {
    std::string name;
    for (std::uint8_t b : bytes) name.push_back(static_cast<char>(b + NameCodeOffset));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

Bytes NameBytes(const std::string& name) {
    Bytes out;
    for (std::size_t i = 0; i < name.size() && i < static_cast<std::size_t>(ModeNameLength); ++i)
        out.push_back(
            static_cast<std::uint8_t>(static_cast<unsigned char>(name[i]) - NameCodeOffset));
    return out;
}

// The unit answers every word write, whether or not the word exists.
UnitReply AckStoringNothing(const std::string& why) {
    UnitReply reply = AckReply();
    reply.note = "acknowledged, nothing stored: " + why;
    return reply;
}

Bytes WordBytes(UnitWord value) {
    Bytes out;
    AppendWord(out, value);
    return out;
}

}  // namespace

UnitReply AckReply() {
    return {UnitReply::Kind::Ack, Bytes{frame::ShortStart, frame::AckBB}, {}};
}

UnitReply LongReply(ParamAddress address, std::span<const std::uint8_t> payload) {
    return {UnitReply::Kind::Long, BuildLongFrame(UnitReplyCommand, address, payload), {}};
}

std::optional<UnitReply> UnitModel::Answer(const UnitFrame& frame) {
    if (!frame.checksumOk) return std::nullopt;
    if (frame.command == frame::Write) return Write(frame.address, frame.payload);
    if (frame.command == frame::Request) return Request(frame.address, frame.payload);
    return std::nullopt;
}

std::optional<UnitReply> UnitModel::Write(ParamAddress address, const Bytes& payload) {
    const int block = BlockOf(address);
    if (block < AudioBlockCount) return WriteParameter(block, IndexOf(address), payload);
    if (block == System) return WriteSystem(IndexOf(address), payload);
    if (payload.size() == WordPayload) return AckStoringNothing("no such block");
    return std::nullopt;
}

std::optional<UnitReply> UnitModel::WriteParameter(int block, int index, const Bytes& payload) {
    // The editor addresses the words of the scene the unit plays.
    const int scene = state.Scene();
    auto& words = state.blocks[block];
    if (payload.size() == BandPayload && MakeAddress(block, index) == EqBandCommandAddress(block)) {
        const int band = WordAt(payload, 0);
        if (band >= EqBandCount(block)) return AckStoringNothing("no such band");
        for (int slot = 0; slot < EqSlotsPerBand; ++slot) {
            const int i = EqWordIndex(EqBandStart(block), band, slot);
            words[MirrorToImageIndex(block, i, scene)] = WordAt(payload, 2 + 2 * slot);
        }
        return AckReply();
    }
    if (payload.size() != WordPayload) return std::nullopt;
    if (index >= ParamCount(block)) return AckStoringNothing("past the block's words");
    // A write to Music word 1 changes the scene for every later write.
    words[MirrorToImageIndex(block, index, scene)] = WordAt(payload, 0);
    return AckReply();
}

std::optional<UnitReply> UnitModel::WriteSystem(int index, const Bytes& payload) {
    const ParamAddress address = MakeAddress(System, index);
    switch (address) {
        case sysaddr::LinkControl:
            if (payload.size() != WordPayload) return std::nullopt;
            if (!IsLinkCommand(WordAt(payload, 0))) return AckStoringNothing("no such link code");
            return AckReply();
        case sysaddr::ModeSave: {
            if (payload.size() < ModeSaveHeader ||
                payload.size() > ModeSaveHeader + ModeNameLength || payload[0] >= ModeCount)
                return std::nullopt;
            StoredMode& mode = state.modes[payload[0]];
            mode.blocks = state.blocks;
            mode.name = NameFromBytes(std::span(payload).subspan(ModeSaveHeader));
            return AckReply();
        }
        case sysaddr::ModeCall: {
            if (payload.size() != WordPayload) return std::nullopt;
            const UnitWord mode = WordAt(payload, 0);
            if (mode >= ModeCount) return AckStoringNothing("no such mode");
            state.blocks = state.modes[mode].blocks;
            state.system[CurrentModeWord] = mode;
            return AckReply();
        }
        case sysaddr::SystemPassword:
        case sysaddr::KeyLockPassword: {
            const auto digits = DigitText(payload);
            if (!digits) return std::nullopt;
            (address == sysaddr::SystemPassword ? state.systemPassword : state.keyLockPassword) =
                *digits;
            return AckReply();
        }
        case sysaddr::BlockUpload: {
            if (payload.size() < 2 + WordPayload || payload.size() % 2 != 0) return std::nullopt;
            const int block = payload[0];
            const std::size_t count = (payload.size() - 2) / 2;
            if (block >= AudioBlockCount ||
                count > static_cast<std::size_t>(UploadWordCount(block)))
                return std::nullopt;
            for (std::size_t k = 0; k < count; ++k)
                state.blocks[block][k] = WordAt(payload, 2 + 2 * k);
            return AckReply();
        }
        default:
            break;
    }
    if (payload.size() != WordPayload) return std::nullopt;
    if (index < FirstWritableWord || index >= SystemWordCount)
        return AckStoringNothing("no such system word");
    state.system[index] = WordAt(payload, 0);
    return AckReply();
}

std::optional<UnitReply> UnitModel::Request(ParamAddress address, const Bytes& payload) const {
    if (BlockOf(address) != System) return std::nullopt;
    const int index = IndexOf(address);
    switch (address) {
        case sysaddr::BlockRequest: {
            if (payload.size() != WordPayload) return std::nullopt;
            const UnitWord block = WordAt(payload, 0);
            if (block >= AudioBlockCount) return std::nullopt;
            Bytes words;
            for (int i = 0; i < UploadWordCount(block); ++i)
                AppendWord(words, state.blocks[block][i]);
            return LongReply(MakeAddress(block, 0), words);
        }
        case sysaddr::ModeName:
            if (payload.empty() || payload[0] >= ModeCount) return std::nullopt;
            return LongReply(address, NameBytes(state.modes[payload[0]].name));
        case sysaddr::SystemPassword:
            return LongReply(address, DigitBytes(state.systemPassword));
        case sysaddr::KeyLockPassword:
            return LongReply(address, DigitBytes(state.keyLockPassword));
        case sysaddr::Identification:
            return LongReply(address, state.identification);
        default:
            break;
    }
    const bool wordRequest = (index >= FirstRequestWord && index <= LastRequestWord) ||
                             (index >= FirstHighRequestWord && index <= LastHighRequestWord);
    if (!wordRequest) return std::nullopt;
    return LongReply(address, WordBytes(state.system[index]));
}

}  // namespace vantrel
