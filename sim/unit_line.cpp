#include "sim/unit_line.h"

#include <cstdio>

#include "link/receiver.h"

namespace vantrel {

namespace {

bool IsNth(long count, int every) {
    return every > 0 && count % every == 0;
}

}  // namespace

UnitLine::UnitLine(UnitModel& model, SimFaults faults) : model_(model), faults_(faults) {}

void UnitLine::Log(const std::string& line) const {
    if (log) log(line);
}

Bytes UnitLine::Feed(std::span<const std::uint8_t> bytes) {
    Bytes out;
    for (const UnitFrame& frame : reader_.Feed(bytes)) {
        char head[48];
        std::snprintf(head, sizeof head, "rx %02X %04X, %zu payload bytes", frame.command,
                      frame.address, frame.payload.size());
        if (!frame.checksumOk) {
            ++counters_.badFrames;
            Log(std::string(head) + ": bad checksum, ignored");
            continue;
        }
        ++counters_.framesReceived;
        Log(head);
        std::optional<UnitReply> reply = model_.Answer(frame);
        if (!reply) {
            ++counters_.unanswered;
            Log("no answer to that layout");
            continue;
        }
        if (!reply->note.empty()) Log(reply->note);
        if (faults_.silentAfterFrames >= 0 && counters_.framesReceived > faults_.silentAfterFrames)
            continue;
        Send(std::move(*reply), out);
    }
    return out;
}

void UnitLine::Send(UnitReply reply, Bytes& out) {
    if (reply.kind == UnitReply::Kind::Ack) {
        if (IsNth(++acks_, faults_.dropAckEvery)) {
            ++counters_.acksDropped;
            Log("ack dropped");
            return;
        }
    } else if (IsNth(++longReplies_, faults_.badChecksumEvery)) {
        reply.bytes.back() ^= 0xFF;
        ++counters_.checksumsSpoiled;
    }
    if (faults_.strayBytes) out.insert(out.end(), StrayBytes.begin(), StrayBytes.end());
    // Logged whole, so that the digits of a password reply are masked even when cut.
    std::string line = "tx " + FrameDumpForLog(reply.bytes);
    if (counters_.repliesSent == faults_.cutFrameAfter) {
        reply.bytes.resize((reply.bytes.size() + 1) / 2);
        ++counters_.framesCut;
        line += " (cut after " + std::to_string(reply.bytes.size()) + " bytes)";
    }
    ++counters_.repliesSent;
    Log(line);
    out.insert(out.end(), reply.bytes.begin(), reply.bytes.end());
}

}  // namespace vantrel
