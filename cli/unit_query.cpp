#include "cli/unit_query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

#include "cli/stop_signals.h"
#include "link/system_addresses.h"

namespace vantrel {

namespace {
constexpr int HelloWaitMs = 1000;  // as the search waits on each port
constexpr int ReplyWaitMs = 1100;  // as a transfer waits for a reply before asking again
constexpr int PollMs = 10;
constexpr std::uint8_t Hello = 0x11;
constexpr std::uint8_t Goodbye = 0xAA;
}  // namespace

UnitQuery::~UnitQuery() {
    port_.Close();
}

bool UnitQuery::Open(const std::string& port, std::string& cause) {
    port_.onVanished = [this](const std::string&) { vanished_ = true; };
    port_.onOpenFailed = [this, &cause](const std::string&, const std::string& why) {
        cause = why;
        vanished_ = true;
    };
    port_.onReceive = [this](std::size_t) { Take(); };
    if (!port_.Open(port)) {
        cause = port_.OpenFailureCause();
        return false;
    }
    const int before = acks_;
    std::string error;
    if (!port_.Write(BuildWordFrame(frame::Write, sysaddr::LinkControl, Hello), &error)) {
        cause = error;
        return false;
    }
    if (WaitFor([&] { return acks_ > before; }, HelloWaitMs)) return true;
    if (cause.empty()) cause = "no answer to the hello";
    return false;
}

std::optional<Bytes> UnitQuery::Ask(ParamAddress address, const Bytes& payload) {
    reply_.reset();
    std::string error;
    if (!port_.Write(BuildLongFrame(frame::Request, address, payload), &error))
        return std::nullopt;
    if (!WaitFor([&] { return reply_ && reply_->first == address; }, ReplyWaitMs))
        return std::nullopt;
    return reply_->second;
}

void UnitQuery::Close() {
    if (port_.IsOpen() && !vanished_) {
        std::string error;
        port_.Write(BuildWordFrame(frame::Write, sysaddr::LinkControl, Goodbye), &error);
        WaitFor([] { return false; }, PollMs);
    }
    port_.Close();
}

bool UnitQuery::WaitFor(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer since;
    since.start();
    while (!done() && !vanished_ && !StopSignals::Requested() && since.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, PollMs);
        if (port_.IsOpen()) port_.Poll();
        Take();
    }
    return done();
}

void UnitQuery::Take() {
    if (!port_.IsOpen()) return;
    const Bytes got = port_.Read(port_.BytesWaiting());
    pending_.insert(pending_.end(), got.begin(), got.end());
    // FE BB or FE AA acknowledges; FC B9 L ... is a long frame of L + 3 bytes.
    while (!pending_.empty()) {
        if (pending_[0] == frame::ShortStart) {
            if (pending_.size() < 2) return;
            if (pending_[1] == frame::AckBB || pending_[1] == frame::AckAA) ++acks_;
            pending_.erase(pending_.begin(), pending_.begin() + 2);
            continue;
        }
        if (pending_[0] != frame::Start1) {
            pending_.erase(pending_.begin());
            continue;
        }
        if (pending_.size() < 3) return;
        const std::size_t length = pending_[2] + 3u;
        if (pending_[1] != frame::Start2 || length < frame::HeaderBytes + 1u) {
            pending_.erase(pending_.begin());
            continue;
        }
        if (pending_.size() < length) return;
        const ParamAddress address = MakeAddress(pending_[4], pending_[5]);
        const Bytes payload(pending_.begin() + frame::HeaderBytes, pending_.begin() + length - 1);
        // A spoiled frame is no reply: the wait runs on.
        if (FrameChecksum(pending_[3], address, payload) == pending_[length - 1])
            reply_ = std::make_pair(address, payload);
        pending_.erase(pending_.begin(), pending_.begin() + length);
    }
}

}  // namespace vantrel
