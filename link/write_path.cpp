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

bool IsSceneWord(const WritePath::WriteSlot& slot) {
    return slot.band < 0 && slot.address == SceneWord;
}

// A mode call replaces every block and a mode save stores them: nothing crosses either.
bool IsModeCommand(const WritePath::WriteSlot& slot) {
    return slot.band < 0 &&
           (slot.address == sysaddr::ModeCall || slot.address == sysaddr::ModeSave);
}

// The unit applies such a word to the scene it plays when the word arrives.
bool DependsOnScene(const WritePath::WriteSlot& slot) {
    const int block = BlockOf(slot.address);
    if (block >= AudioBlockCount || IsSceneWord(slot)) return false;
    const int index =
        slot.band >= 0 ? EqWordIndex(EqBandStart(block), slot.band, 0) : IndexOf(slot.address);
    return MirrorToImageIndex(block, index, 0) != MirrorToImageIndex(block, index, 1);
}

// One key per word, and one per band of a block (a band shares its group address).
std::uint32_t WriteKey(const WritePath::WriteSlot& slot) {
    return static_cast<std::uint32_t>(slot.address) << 8 |
           static_cast<std::uint32_t>(slot.band + 1);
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
        vars_.linkState = LinkState::NotConnected;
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
    const ParamAddress sent = model_.ApplyMicGroup(address);
    // Also when the word itself is not sent (a save waits): the bands still drain, and must
    // keep the words of the scene they were edited in.
    if (sent == SceneWord && queuedBands() > 0) MoveWaitingBandsAhead();
    if (!CanSend()) return;

    if (vars_.ackFlag && queuedWrites() == 0) {
        writes_[0] = {sent, value};
        vars_.replyState = ReplyState::None;
        // Only a frame that goes out restarts the idle second; one that waits does not.
        vars_.idleTicks = 0;
        StartActionFor(sent);
        SendSlot(writes_[0]);
        NoteSent(IsModeCommand(writes_[0]) ? InFlightKind::None : InFlightKind::Write, writes_[0],
                 {});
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
    AppendWrite({sent, value});
}

void WritePath::AppendWrite(const WriteSlot& slot) {
    if (queuedWrites() > writequeue::WriteCap) ThinWriteQueue();
    writes_.push_back(slot);
}

int WritePath::SceneAfterSlot1() const {
    if (queuedWrites() >= 1 && IsSceneWord(writes_[1])) return writes_[1].value != 0 ? 1 : 0;
    return unitScene_;
}

void WritePath::ThinWriteQueue() {
    // Slots 2 up to the first mode command are thinned; that command and what follows stay.
    int end = 2;
    while (end <= queuedWrites() && !IsModeCommand(writes_[end])) ++end;

    // The scene each waiting write reaches the unit in, and the scene at the end.
    const int base = SceneAfterSlot1();
    std::vector<int> sceneOf(writes_.size(), base);
    int scene = base;
    for (int k = 2; k < end; ++k) {
        if (IsSceneWord(writes_[k])) scene = writes_[k].value != 0 ? 1 : 0;
        sceneOf[k] = scene;
    }
    const int last = scene;
    const int other = 1 - last;

    // Newest first, so the first entry seen of a word in its scene is the one that stays. A
    // word that does not depend on the scene is one word in both.
    std::vector<bool> keep(writes_.size(), false);
    std::unordered_set<std::uint32_t> seen[3];  // by scene; [2] the scene-free words
    bool anyIn[2] = {false, false};
    for (int k = end - 1; k >= 2; --k) {
        const WriteSlot& slot = writes_[k];
        if (IsSceneWord(slot)) continue;
        const bool dependent = DependsOnScene(slot);
        const int set = dependent ? sceneOf[k] : 2;
        if (!seen[set].insert(WriteKey(slot)).second) continue;
        keep[k] = true;
        if (dependent) anyIn[sceneOf[k]] = true;
    }

    // What stays, in this order: the scene-free words, the words of the scene the unit plays
    // now, then at most two scene changes with the other scene's words between them.
    std::vector<WriteSlot> kept;
    kept.reserve(end - 2);
    const auto take = [&](bool dependent, int inScene) {
        for (int k = 2; k < end; ++k)
            if (keep[k] && DependsOnScene(writes_[k]) == dependent &&
                (!dependent || sceneOf[k] == inScene))
                kept.push_back(writes_[k]);
    };
    take(false, 0);
    take(true, base);
    if (last != base) {
        kept.push_back({SceneWord, last});
        take(true, last);
    } else if (anyIn[other]) {
        kept.push_back({SceneWord, other});
        take(true, other);
        kept.push_back({SceneWord, last});
    }
    writes_.erase(writes_.begin() + 2, writes_.begin() + end);
    writes_.insert(writes_.begin() + 2, kept.begin(), kept.end());
}

void WritePath::MoveWaitingBandsAhead() {
    for (int k = 1; k <= queuedBands(); ++k) writes_.push_back(BandEntry(bands_[k]));
    EmptyBandQueue();
}

WritePath::WriteSlot WritePath::BandEntry(const BandSlot& slot) const {
    return {slot.group, 0, slot.band, BandWords(slot)};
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
    vars_.replyState = ReplyState::None;
    const ParamAddress sent = model_.ApplyMicGroup(address);
    const BandSlot slot{EqBandCommandAddress(BlockOf(sent)), EqSlotOfAddress(sent) / 256};

    // Single writes waiting (a scene change among them, perhaps) go first.
    if (queuedWrites() > 0) {
        QueueBandBehindWrites(slot);
        return;
    }
    if (vars_.ackFlag && queuedBands() == 0) {
        bands_[0] = slot;
        vars_.idleTicks = 0;
        SendBandFrame(slot);
        vars_.ackFlag = false;
        return;
    }
    // The band's words are read from the mirror when its frame is built, so a write of a
    // band that already waits is carried by it.
    for (int k = 1; k <= queuedBands(); ++k)
        if (bands_[k].group == slot.group && bands_[k].band == slot.band) return;
    if (queuedBands() > writequeue::BandCap) ThinBandQueue();
    bands_.push_back(slot);
}

void WritePath::QueueBandBehindWrites(const BandSlot& slot) {
    WriteSlot& newest = writes_[queuedWrites()];
    // The newest waiting entry is past every scene change in the queue, so a newer
    // edit of its band in the scene shown now replaces its words.
    if (queuedWrites() > 1 && newest.band == slot.band && newest.address == slot.group) {
        newest.words = BandWords(slot);
        return;
    }
    AppendWrite(BandEntry(slot));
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
    if (fresh && IsModeCommand(slot)) {
        // A waiting mode call or save acts as one sent at once; it is never repeated,
        // since a repeat would reach the unit in the middle of the reload.
        StartActionFor(slot.address);
        repeatLastWrite_ = false;
    }
    SendSlot(slot);
    NoteSent(IsModeCommand(slot) ? InFlightKind::None : InFlightKind::Write, slot, {});
}

void WritePath::SendSlot(const WriteSlot& slot) {
    if (slot.band >= 0)
        encoder_.SendFrame(frame::Write, slot.address, BandPayload(slot.band, slot.words));
    else
        encoder_.SendWordFrame(frame::Write, slot.address, static_cast<std::uint16_t>(slot.value));
    if (IsSceneWord(slot)) unitScene_ = slot.value != 0 ? 1 : 0;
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

void WritePath::NoteSent(InFlightKind kind, const WriteSlot& slot, const std::string& text) {
    inFlight_.kind = kind;
    inFlight_.frame = slot;
    inFlight_.text = text;
    inFlight_.ticks = 0;
    inFlight_.copies = 1;
    inFlight_.answersAtSend = vars_.answers;
}

void WritePath::SendKeepAlive() {
    encoder_.SendLinkCommand(linkcmd::KeepAlive);
    NoteSent(InFlightKind::KeepAlive, WriteSlot{}, {});
}

void WritePath::SendModeSave(const std::string& text) {
    // Noted first: a save the port failed to write is the one sent again.
    NoteSent(InFlightKind::ModeSave, WriteSlot{sysaddr::ModeSave, 0}, text);
    encoder_.SendTextParam(sysaddr::ModeSave, text);
}

void WritePath::SendPassword(ParamAddress address, const std::string& digits) {
    vars_.ackFlag = false;
    vars_.replyState = ReplyState::None;
    vars_.idleTicks = 0;
    NoteSent(InFlightKind::Password, WriteSlot{address, 0}, digits);
    encoder_.SendTextParam(address, digits);
}

void WritePath::ResendWhenUnanswered() {
    if (inFlight_.ticks < inflight::TicksCap) ++inFlight_.ticks;
    if (vars_.ackFlag) return;
    const bool write =
        inFlight_.kind == InFlightKind::Write || inFlight_.kind == InFlightKind::Password;
    const int after = write ? inflight::WriteResendTicks : inflight::SlowResendTicks;
    if (inFlight_.ticks < after) return;
    switch (inFlight_.kind) {
        case InFlightKind::Write:
            SendSlot(inFlight_.frame);
            break;
        case InFlightKind::ModeSave:
        case InFlightKind::Password:
            encoder_.SendTextParam(inFlight_.frame.address, inFlight_.text);
            break;
        case InFlightKind::KeepAlive:
            encoder_.SendLinkCommand(linkcmd::KeepAlive);
            break;
        case InFlightKind::None:
            return;  // a mode call waits for its answer
    }
    inFlight_.ticks = 0;
    ++inFlight_.copies;
}

void WritePath::ForgetInFlight() {
    inFlight_ = InFlight{};
}

bool WritePath::LineFree() const {
    if (!Drained() || inFlight_.ticks < inflight::QuietTicks) return false;
    const bool everyCopyAnswered = vars_.answers - inFlight_.answersAtSend >= inFlight_.copies;
    return everyCopyAnswered || inFlight_.ticks >= inflight::LateAnswerTicks;
}

bool WritePath::ModeCallWaiting() const {
    return std::any_of(writes_.begin() + 1, writes_.end(), [](const WriteSlot& slot) {
        return slot.band < 0 && slot.address == sysaddr::ModeCall;
    });
}

int WritePath::AnswersOwed() const {
    if (inFlight_.ticks >= inflight::LateAnswerTicks) return 0;
    return std::max(0, inFlight_.copies - (vars_.answers - inFlight_.answersAtSend));
}

void WritePath::EmptyWriteQueue() {
    writes_.resize(1);
    // Nothing is left to send, not even the repeat of the last write: a transfer is
    // about to use the line.
    repeatLastWrite_ = false;
    // A transfer starts or has just read the unit, whose scene the window now shows.
    unitScene_ = model_.currentScene;
}

void WritePath::EmptyBandQueue() {
    bands_.resize(1);
}

void WritePath::SendBandFrame(const BandSlot& slot) {
    const WriteSlot entry = BandEntry(slot);
    SendSlot(entry);
    NoteSent(InFlightKind::Write, entry, {});
}

}  // namespace vantrel
