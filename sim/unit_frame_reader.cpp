#include "sim/unit_frame_reader.h"

#include <algorithm>

namespace vantrel {

namespace {

// The length byte counts command, both address bytes, payload and checksum.
constexpr int MinLength = 4;

}  // namespace

std::vector<UnitFrame> UnitFrameReader::Feed(std::span<const std::uint8_t> bytes) {
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    std::vector<UnitFrame> frames;
    std::size_t at = 0;
    while (true) {
        const auto start = std::find(pending_.begin() + at, pending_.end(), frame::Start1);
        at = start - pending_.begin();
        const std::size_t have = pending_.size() - at;
        if (have < 2) break;
        const std::uint8_t* p = pending_.data() + at;
        if (p[1] != frame::Start2) {
            ++at;
            continue;
        }
        if (have < 3) break;
        if (p[2] < MinLength) {
            ++at;
            continue;
        }
        if (have < 4) break;
        if (p[3] != frame::Write && p[3] != frame::Request) {
            ++at;
            continue;
        }
        const std::size_t total = 3 + p[2];
        if (have < total) break;

        UnitFrame f;
        f.command = p[3];
        f.address = static_cast<ParamAddress>((p[4] << 8) | p[5]);
        f.payload.assign(p + frame::HeaderBytes, p + total - 1);
        f.checksumOk = FrameChecksum(f.command, f.address, f.payload) == p[total - 1];
        const bool ok = f.checksumOk;
        frames.push_back(std::move(f));
        at += ok ? total : 1;
    }
    pending_.erase(pending_.begin(), pending_.begin() + std::min(at, pending_.size()));
    return frames;
}

}  // namespace vantrel
