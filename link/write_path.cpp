#include "link/write_path.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "link/link_texts.h"
#include "link/system_addresses.h"
#include "params/music_words.h"

namespace vantrel {

WritePath::WritePath(LinkVariables& vars, ParameterModel& model, FrameEncoder& encoder,
                     LinkHost& host)
    : vars_(vars), model_(model), encoder_(encoder), host_(host) {
    writes_.reserve(writequeue::WriteSlots);
    writes_.resize(1);
    bands_.reserve(writequeue::BandSlots);
    bands_.resize(1);
}

namespace {

// The unit applies a block word to the scene it plays at that moment, and a system word is a
// command: writes on either side of these must reach the unit on the same side. A band moved
// into the word queue shares its address with the other bands of its block.
bool IsOrderBarrier(const WritePath::WriteSlot& slot) {
    return slot.band >= 0 || slot.address == SceneWord || BlockOf(slot.address) >= System;
}

Bytes BandPayload(int band, const std::array<std::uint16_t, EqSlotsPerBand>& words) {
    Bytes payload;
    payload.reserve(2 + 2 * EqSlotsPerBand);
    AppendWord(payload, static_cast<std::uint16_t>(band));
    for (std::uint16_t word : words) AppendWord(payload, word);
    return payload;
}

}  // namespace

bool WritePath::CanSend() const {
    return !model_.transmitSuppressed && vars_.linkState == LinkConnected;
}

void WritePath::StartActionFor(ParamAddress address) {
    if (address == sysaddr::ModeCall) {
        // The link leaves its connected state until the reload after the call is done.
        host_.SetStatusText(linktext::Loading);
        vars_.linkState = 0;
        vars_.missedKeepAlives = 0;
        vars_.pendingAction = linkaction::Reload;
    } else if (address == sysaddr::ModeSave) {
        vars_.pendingAction = linkaction::SaveConfirmed;
    } else {
        vars_.pendingAction = linkaction::None;
    }
}

void WritePath::WriteParam(ParamAddress address, ParamWord value) {
    model_.StoreParameter(address, value);
    if (!CanSend()) return;
    const ParamAddress sent = model_.ApplyMicGroup(address);
    vars_.idleTicks = 0;
    if (sent == SceneWord && queuedBands() > 0) MoveWaitingBandsAhead();

    if (vars_.ackFlag && queuedWrites() == 0) {
        writes_[0] = {sent, value};
        vars_.replyState = 0;
        StartActionFor(sent);
        encoder_.SendWordFrame(frame::Write, sent, static_cast<std::uint16_t>(value));
        vars_.ackFlag = false;
        return;
    }
    // The first waiting write is never changed, so a drag sends the value in flight,
    // the first value that had to wait and the latest one.
    if (queuedWrites() > 1 && writes_[queuedWrites()].address == sent &&
        writes_[queuedWrites()].band < 0) {
        writes_[queuedWrites()].value = value;
        return;
    }
    if (queuedWrites() > writequeue::WriteCap) ThinWriteQueue();
    writes_.push_back({sent, value});
}

void WritePath::ThinWriteQueue() {
    // Newest first, so the first entry seen of an address is the one that stays.
    std::vector<WriteSlot> kept;
    kept.reserve(queuedWrites());
    std::unordered_set<ParamAddress> seen;
    for (int k = queuedWrites(); k >= 2; --k) {
        const WriteSlot& slot = writes_[k];
        if (IsOrderBarrier(slot)) {
            kept.push_back(slot);
            seen.clear();
        } else if (seen.insert(slot.address).second) {
            kept.push_back(slot);
        }
    }
    writes_.resize(2);
    writes_.insert(writes_.end(), kept.rbegin(), kept.rend());
}

void WritePath::MoveWaitingBandsAhead() {
    for (int k = 1; k <= queuedBands(); ++k)
        writes_.push_back({bands_[k].group, 0, bands_[k].band, BandWords(bands_[k])});
    EmptyBandQueue();
}

std::array<std::uint16_t, EqSlotsPerBand> WritePath::BandWords(const BandSlot& slot) const {
    const int block = BlockOf(slot.group);
    std::array<std::uint16_t, EqSlotsPerBand> words{};
    for (int s = 0; s < EqSlotsPerBand; ++s)
        words[s] = static_cast<std::uint16_t>(
            model_.Mirror(block, EqWordIndex(EqBandStart(block), slot.band, s)));
    return words;
}

void WritePath::ThinBandQueue() {
    std::vector<BandSlot> kept;
    kept.reserve(queuedBands());
    std::unordered_set<std::uint32_t> seen;
    for (int k = queuedBands(); k >= 2; --k) {
        const BandSlot& slot = bands_[k];
        if (seen.insert(static_cast<std::uint32_t>(slot.group) << 16 | slot.band).second)
            kept.push_back(slot);
    }
    bands_.resize(2);
    bands_.insert(bands_.end(), kept.rbegin(), kept.rend());
}

void WritePath::WriteEqBand(ParamAddress address, ParamWord value) {
    model_.StoreParameter(address, value);
    if (!CanSend()) return;
    vars_.replyState = 0;
    vars_.idleTicks = 0;
    const ParamAddress sent = model_.ApplyMicGroup(address);
    const BandSlot slot{EqBandCommandAddress(BlockOf(sent)), EqSlotOfAddress(sent) / 256};

    if (vars_.ackFlag && queuedBands() == 0) {
        bands_[0] = slot;
        SendBandFrame(slot);
        vars_.ackFlag = false;
        return;
    }
    // The band's words are read from the mirror when its frame is built, so a second
    // write of the newest waiting band is already carried by it.
    if (queuedBands() >= 1 && bands_[queuedBands()].group == slot.group &&
        bands_[queuedBands()].band == slot.band)
        return;
    if (queuedBands() > writequeue::BandCap) ThinBandQueue();
    bands_.push_back(slot);
}

void WritePath::DrainWriteQueue() {
    if (!vars_.ackFlag || (queuedWrites() == 0 && !repeatLastWrite_)) return;
    vars_.ackFlag = false;
    vars_.missedKeepAlives = 0;
    vars_.idleTicks = 0;
    const bool fresh = queuedWrites() >= 1;
    if (fresh) {
        writes_.erase(writes_.begin());
    }
    // The last write goes out twice; the unit gets the final value even if it dropped one.
    repeatLastWrite_ = queuedWrites() == 0 && !repeatLastWrite_;
    const WriteSlot& slot = writes_[0];
    if (fresh && slot.band < 0 &&
        (slot.address == sysaddr::ModeCall || slot.address == sysaddr::ModeSave)) {
        // A waiting mode call or save acts as one sent at once; it is never repeated,
        // since a repeat would reach the unit in the middle of the reload.
        StartActionFor(slot.address);
        repeatLastWrite_ = false;
    }
    SendSlot(slot);
}

void WritePath::SendSlot(const WriteSlot& slot) {
    if (slot.band >= 0)
        encoder_.SendFrame(frame::Write, slot.address, BandPayload(slot.band, slot.words));
    else
        encoder_.SendWordFrame(frame::Write, slot.address, static_cast<std::uint16_t>(slot.value));
}

void WritePath::DrainBandQueue() {
    if (!vars_.ackFlag || queuedBands() == 0) return;
    vars_.ackFlag = false;
    vars_.missedKeepAlives = 0;
    vars_.idleTicks = 0;
    const int waiting = queuedBands();
    // Taken off before the send, so a failed write leaves a consistent queue.
    bands_.erase(bands_.begin());
    SendBandFrame(bands_[0]);
    if (log) log("2:" + std::to_string(waiting) + " " + std::to_string(bands_[0].band));
}

void WritePath::ResendInFlight() {
    SendSlot(writes_[0]);
}

void WritePath::EmptyWriteQueue() {
    writes_.resize(1);
    // Nothing is left to send, not even the repeat of the last write: a transfer is
    // about to use the line.
    repeatLastWrite_ = false;
}

void WritePath::EmptyBandQueue() {
    bands_.resize(1);
}

void WritePath::SendBandFrame(const BandSlot& slot) {
    encoder_.SendFrame(frame::Write, slot.group, BandPayload(slot.band, BandWords(slot)));
}

}  // namespace vantrel
