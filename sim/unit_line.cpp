#include "sim/unit_line.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "link/receiver.h"
#include "link/system_addresses.h"

namespace vantrel {

namespace {

bool IsNth(long count, int every) {
    return every > 0 && count % every == 0;
}

}  // namespace

UnitLine::UnitLine(UnitModel& model, const SimFaults& faults)
    : model_(model), faults_(faults), struck_(faults.strike.address < 0) {}

bool UnitLine::IsStrike(const UnitFrame& frame) {
    if (frame.address != faults_.strike.address) return false;
    if (faults_.strike.value >= 0 &&
        (frame.payload.size() < 2 || (frame.payload[0] | frame.payload[1] << 8) != faults_.strike.value))
        return false;
    return ++strikeSeen_ == faults_.strike.occurrence;
}

long long UnitLine::Now() const {
    if (clock) return clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void UnitLine::Delay(const Bytes& bytes) {
    const long long now = Now();
    const int late = faults_.lateReplyMs[lateReplies_++ % faults_.lateReplyMs.size()];
    // A slow unit is still one unit: it answers in the order it was asked.
    lastLateReplyDueMs_ = std::max(now + late, lastLateReplyDueMs_);
    delayed_.push_back({static_cast<int>(lastLateReplyDueMs_ - now), bytes});
    ++counters_.repliesDelayed;
}

std::vector<DelayedBytes> UnitLine::TakeDelayed() {
    std::vector<DelayedBytes> out;
    out.swap(delayed_);
    return out;
}

bool UnitLine::TakeUnplug() {
    const bool due = unplugDue_;
    unplugDue_ = false;
    return due;
}

void UnitLine::Heal() {
    const bool paced = faults_.paced;
    faults_ = SimFaults{};
    faults_.paced = paced;
    Log("healed: every fault ends");
}

void UnitLine::Log(const std::string& line) const {
    if (log) log(line);
}

Bytes UnitLine::Feed(std::span<const std::uint8_t> bytes) {
    Bytes out;
    for (const UnitFrame& frame : reader_.Feed(bytes)) {
        char head[48];
        std::snprintf(head, sizeof head, "rx %02X %04X, %zu payload bytes", frame.command,
                      frame.address, frame.payload.size());
        std::string headLine = head;
        if (frame.payload.size() == 2)
            headLine += ": " + std::to_string(frame.payload[0] | frame.payload[1] << 8);
        if (!frame.checksumOk) {
            ++counters_.badFrames;
            Log(headLine + ", bad checksum, ignored");
            continue;
        }
        ++counters_.framesReceived;
        Log(headLine);
        if (!struck_ && IsStrike(frame)) {
            struck_ = true;
            Log("faults strike");
        }
        if (struck_) ++frames_;
        if (struck_ && Now() < busyUntilMs_) {
            ++counters_.framesDroppedBusy;
            Log("busy: frame dropped");
            continue;
        }
        if (struck_ && faults_.deaf) {
            Log("deaf: not applied, not answered");
            if (faults_.healAfterFrames >= 0 && frames_ >= faults_.healAfterFrames) Heal();
            continue;
        }
        if (frame.command == frame::Write && frame.address == sysaddr::LinkControl &&
            frame.payload.size() == 2 && frame.payload[0] == linkcmd::Goodbye &&
            frame.payload[1] == 0)
            ++counters_.goodbyes;
        std::optional<UnitReply> reply = model_.Answer(frame);
        if (struck_ && faults_.busyAfterWriteMs > 0 && frame.command == frame::Write &&
            frame.payload.size() == 2 && frame.address != sysaddr::LinkControl)
            busyUntilMs_ = Now() + faults_.busyAfterWriteMs;
        if (!reply) {
            ++counters_.unanswered;
            Log("no answer to that layout");
            continue;
        }
        if (!reply->note.empty()) Log(reply->note);
        if (!struck_) {
            Log("tx " + FrameDumpForLog(reply->bytes));
            ++counters_.repliesSent;
            out.insert(out.end(), reply->bytes.begin(), reply->bytes.end());
            continue;
        }
        if (faults_.unplugSeconds > 0 && !unplugDone_) {
            // The frame was heard, but the line is gone before the answer.
            unplugDone_ = true;
            unplugDue_ = true;
            Log("unplugged for " + std::to_string(faults_.unplugSeconds) + " s");
            continue;
        }
        if (!(faults_.silentAfterFrames >= 0 && frames_ > faults_.silentAfterFrames))
            Send(std::move(*reply), out);
        if (faults_.healAfterFrames >= 0 && frames_ >= faults_.healAfterFrames) Heal();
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
        if (faults_.duplicateAcks) {
            const Bytes twice = reply.bytes;
            reply.bytes.insert(reply.bytes.end(), twice.begin(), twice.end());
            ++counters_.acksDuplicated;
        }
        if (faults_.lateDuplicateAckMs > 0) {
            delayed_.push_back({faults_.lateDuplicateAckMs, AckReply().bytes});
            ++counters_.acksDuplicated;
        }
        if (IsNth(acks_, faults_.spoilAckEvery)) {
            reply.bytes[1] = SpoiledAckByte;
            ++counters_.acksSpoiled;
        }
    } else if (IsNth(++longReplies_, faults_.badChecksumEvery)) {
        reply.bytes.back() ^= 0xFF;
        ++counters_.checksumsSpoiled;
    }
    if (faults_.strayBytes) out.insert(out.end(), StrayBytes.begin(), StrayBytes.end());
    // Logged whole, so that the digits of a password reply are masked even when cut.
    std::string line = "tx " + FrameDumpForLog(reply.bytes);
    if (replies_++ == faults_.cutFrameAfter) {
        reply.bytes.resize((reply.bytes.size() + 1) / 2);
        ++counters_.framesCut;
        line += " (cut after " + std::to_string(reply.bytes.size()) + " bytes)";
    }
    ++counters_.repliesSent;
    if (!faults_.lateReplyMs.empty()) {
        Log(line + " (late)");
        Delay(reply.bytes);
        return;
    }
    Log(line);
    out.insert(out.end(), reply.bytes.begin(), reply.bytes.end());
}

}  // namespace vantrel
