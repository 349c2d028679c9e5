#include "link/connection.h"

#include <exception>

#include "link/link_actions.h"
#include "link/link_texts.h"
#include "link/system_addresses.h"
#include "params/block_table.h"

namespace vantrel {

int TransferPercent(int step, int total) {
    if (total <= 0) return 0;
    const int scaled = step * 100;
    int percent = scaled / total;
    const int twiceRest = 2 * (scaled % total);
    if (twiceRest > total || (twiceRest == total && percent % 2 == 1)) ++percent;
    return percent;
}

std::vector<std::string> ModeListItems(const DeviceTexts& texts) {
    std::vector<std::string> items;
    items.reserve(ModeCount);
    for (int n = 1; n <= ModeCount; ++n)
        items.push_back(std::to_string(n) + "-" + texts.modeNames[n - 1]);
    return items;
}

Connection::Connection(LinkVariables& vars, ParameterModel& model, DeviceTexts& texts,
                       SerialPort& port, FrameEncoder& encoder, WritePath& writes, LinkHost& host)
    : vars_(vars),
      model_(model),
      texts_(texts),
      port_(port),
      encoder_(encoder),
      writes_(writes),
      host_(host) {}

int Connection::TransferPercent() const {
    return vantrel::TransferPercent(vars_.transferStep, vars_.transferTotal);
}

void Connection::StatusRefresh() {
    host_.RefreshStatus(host_.StatusText(), TransferPercent());
}

void Connection::SelectPort(int index) {
    const int count = static_cast<int>(host_.PortNames().size());
    selectedPort_ = index >= 0 && index < count ? index : -1;
}

void Connection::EmptyQueues() {
    writes_.EmptyWriteQueue();
    writes_.EmptyBandQueue();
}

void Connection::DropPartialFrame(const std::string& why) {
    if (dropPartialFrame) dropPartialFrame(why);
}

void Connection::LinkBtnClick(ConnectButton sender) {
    // An upload, mode call or save that this click ends is told, as when the link cuts it.
    const LinkReport ended = CutOperationReport(true);
    // Whatever the unit was asked before belongs to the link that ends here: a mode call or
    // save that was never acknowledged must not act on the next one.
    RememberUnconfirmedMode();
    RestoreUnsavedName();
    vars_.pendingAction = linkaction::None;
    saveWaits_ = false;
    if (sender == ConnectButton::Link) {
        DropPartialFrame("search started");
        host_.SetConnectLook(ConnectButton::Link);
        vars_.unitAnswered = false;
        vars_.portIndex = 0;
        model_.transmitSuppressed = false;
        SelectPort(0);
        timers.Set(LinkTimer::Search, true);
        timers.Set(LinkTimer::Transfer, false);
        timers.Set(LinkTimer::Hold, false);
        host_.SetStatusText(linktext::Searching);
        vars_.transferStep = 0;
        lockPromptState = 0;
        vars_.transferTotal = transfer::LastBlockStep;
        StatusRefresh();
        host_.ShowStatusDialog();
        if (!ended.empty()) host_.ShowMessage("", ended);
        return;
    }
    host_.SetConnectLook(ConnectButton::UnLink);
    vars_.linkState = LinkState::NotConnected;
    timers.Set(LinkTimer::Search, false);
    timers.Set(LinkTimer::Transfer, false);
    timers.Set(LinkTimer::Hold, false);
    // Goes out whenever the port is open, connected or not; the port stays open.
    encoder_.SendLinkCommand(linkcmd::Goodbye);
    host_.SetStatusText(linktext::NotConnected);
    vars_.transferTotal = transfer::LastBlockStep;
    StatusRefresh();
    host_.HideStatusDialog();
    if (!ended.empty()) host_.ShowMessage("", ended);
}

void Connection::SayGoodbyeIfConnected() {
    if (vars_.linkState == LinkConnected) encoder_.SendLinkCommand(linkcmd::Goodbye);
}

bool Connection::SaveMode(int index, const std::string& name) {
    if (vars_.linkState != LinkConnected || index < 0 || index >= ModeCount ||
        writes_.ModeCallWaiting())
        return false;
    lastSave_ = {index, name.substr(0, ModeNameLength), texts_.modeNames[index], texts_.deviceId};
    texts_.modeNames[index] = name.substr(0, ModeNameLength);
    waitingSave_ = std::string{static_cast<char>(index), '\0'} + texts_.modeNames[index];
    saveWaits_ = true;
    // Writes are stored but not sent until the unit confirms; those already waiting go
    // first, so the stored mode holds them.
    host_.SetStatusText(linktext::Saving);
    vars_.linkState = LinkState::NotConnected;
    SendSaveWhenLineIsFree();
    return true;
}

void Connection::SendSaveWhenLineIsFree() {
    if (!saveWaits_ || !writes_.LineFree()) return;
    saveWaits_ = false;
    vars_.missedKeepAlives = 0;
    vars_.idleTicks = 0;
    // Nothing else is in flight, so the unit's next answer is the one to this frame. Set
    // before the send: a frame the port failed to write is sent again, and the 51 s end it.
    vars_.ackFlag = false;
    vars_.pendingAction = linkaction::SaveConfirmed;
    writes_.SendModeSave(waitingSave_);
}

void Connection::SearchTimerTick() {
    host_.BringStatusDialogToFront();
    // The hello's answer may be on the line while the program was too busy to hear it (a
    // slow machine building its window): hear it before this port's second is given up.
    if (!vars_.unitAnswered && port_.IsOpen()) port_.Poll();
    if (vars_.unitAnswered) {
        RunLinkAction(linkaction::StartLinking);
        return;
    }
    if (vars_.portIndex > vars_.lastPortIndex + 1 || selectedPort_ < 0) {
        vars_.portIndex = 0;
        RunLinkAction(linkaction::ConnectFailure);
        return;
    }
    // One port per tick; a port that cannot be opened simply gets no hello, and the tick
    // after the last port (nothing selected) ends the search.
    try {
        if (port_.IsOpen()) port_.Close();
        SelectPort(vars_.portIndex);
        const std::vector<std::string> names = host_.PortNames();
        const std::string name = selectedPort_ >= 0 ? names[selectedPort_] : std::string();
        vars_.lastPortIndex = selectedPort_;
        if (port_.Open(name)) {
            DropPartialFrame("port opened");
            if (onPortTried) onPortTried(name, {});
            encoder_.SendLinkCommand(linkcmd::Hello);
        } else if (onPortTried && !name.empty()) {
            onPortTried(name, port_.OpenFailureCause());
        }
    } catch (const std::exception&) {
    }
    ++vars_.portIndex;
}

void Connection::RunLinkAction(linkaction::Action n) {
    switch (n) {
        case linkaction::TransferComplete:
            model_.currentScene = model_.Image(Music, 1);
            if (lockPromptState == 0) lockPromptState = 1;
            host_.RefreshFromMirror(AllBlocks);
            vars_.linkState = LinkConnected;
            EmptyQueues();
            host_.SetConnectLook(ConnectButton::Link);
            host_.SetStatusText(linktext::Connected);
            StatusRefresh();
            host_.HideStatusDialog();
            host_.ShowMainWindow();
            timers.Set(LinkTimer::Hold, true);
            if (vars_.transferTotal == transfer::LastStep) ReportEarlierSave();
            break;
        case linkaction::Reload:
            BeginTransfer(transfer::LastBlockStep, transfer::Request);
            EmptyQueues();
            host_.SetStatusText(linktext::Loading);
            SendRequestStep(0);
            vars_.linkState = LinkState::NotConnected;
            break;
        case linkaction::SaveConfirmed:
            host_.SetModeList(ModeListItems(texts_));
            vars_.linkState = LinkConnected;
            host_.SetStatusText(linktext::Connected);
            host_.ShowMessage(linktext::SavedMessage);
            break;
        case linkaction::StartLinking:
            BeginTransfer(transfer::LastStep, transfer::Request);
            EmptyQueues();
            SendRequestStep(0);
            vars_.replyState = ReplyState::None;
            vars_.transferTicks = 0;
            vars_.linkState = LinkState::NotConnected;
            host_.SetStatusText(linktext::Linking);
            break;
        case linkaction::Upload:
            if (vars_.linkState != LinkConnected) break;
            // A frame sent just before may still be answered on its way in.
            uploadAnswersOwed_ = writes_.AnswersOwed();
            uploadAnswersAt_ = vars_.answers;
            BeginTransfer(transfer::LastBlockStep, transfer::Upload);
            writes_.EmptyWriteQueue();  // waiting band writes stay
            host_.SetStatusText(linktext::Uploading);
            vars_.linkState = LinkState::NotConnected;
            // Block 0 goes on only on the unit's answer to it, not on one it gave before, so
            // each acknowledgement counts the block it answers.
            vars_.replyState = ReplyState::Waiting;
            vars_.transferTicks = 0;
            encoder_.SendTransferStep(0, transfer::Upload, 0);
            break;
        case linkaction::LinkLost: {
            const LinkReport report = CutOperationReport();
            RememberUnconfirmedMode();
            RestoreUnsavedName();
            vars_.pendingAction = linkaction::None;
            saveWaits_ = false;
            timers.Set(LinkTimer::Transfer, false);
            timers.Set(LinkTimer::Search, false);
            model_.transmitSuppressed = false;
            vars_.linkState = LinkState::NotConnected;
            host_.SetConnectLook(ConnectButton::UnLink);
            host_.SetStatusText(linktext::Lost);
            StatusRefresh();
            host_.HideStatusDialog();
            ShowMessageWithReport(linktext::LostMessage, report);
            break;
        }
        case linkaction::ConnectFailure: {
            const LinkReport report = CutOperationReport();
            timers.Set(LinkTimer::Transfer, false);
            timers.Set(LinkTimer::Search, false);
            model_.transmitSuppressed = false;
            host_.SetStatusText(linktext::Failed);
            host_.SetConnectLook(ConnectButton::UnLink);
            StatusRefresh();
            host_.HideStatusDialog();
            ShowMessageWithReport(linktext::FailedMessage, report);
            break;
        }
        default:
            break;
    }
}

void Connection::BeginTransfer(int total, transfer::Direction direction) {
    timers.Set(LinkTimer::Search, false);
    timers.Set(LinkTimer::Transfer, true);
    timers.Set(LinkTimer::Hold, false);
    vars_.transferStep = 0;
    vars_.transferTotal = static_cast<std::uint8_t>(total);
    vars_.transferDirection = direction;
    vars_.staleNameReplies = 0;
    vars_.staleReplies.clear();
    vars_.expectedReplyBlock = -1;
    vars_.expectedReplyIndex = -1;
    writes_.ForgetInFlight();
    RestoreUnsavedName();
    saveWaits_ = false;
}

void Connection::AdvanceTransfer() {
    int nameNumber = 0;
    if (vars_.transferStep == transfer::NameStep) {
        nameNumber = vars_.nameCounter++;
        if (vars_.nameCounter > linktiming::MaxNameCounter) {
            vars_.nameCounter = 0;
            vars_.transferStep = transfer::FirstSystemWordStep;
        }
    } else if (vars_.transferStep == transfer::LastBlockStep) {
        // A download that stopped after asking for the last name leaves the counter past
        // the last mode; asking for a mode that does not exist would stall every later one.
        if (vars_.nameCounter >= ModeCount) vars_.nameCounter = 0;
        nameNumber = vars_.nameCounter++;
        vars_.transferStep = transfer::NameStep;
    } else {
        ++vars_.transferStep;
    }
    if (vars_.transferDirection == transfer::Request)
        SendRequestStep(nameNumber);
    else
        encoder_.SendTransferStep(vars_.transferStep, vars_.transferDirection, nameNumber);
}

void Connection::SendRequestStep(int nameNumber) {
    stepTicks_ = 0;
    stepRetries_ = 0;
    stepLastSentAt_ = 0;
    stepNameNumber_ = nameNumber;
    ExpectReplyToStep();
    encoder_.SendTransferStep(vars_.transferStep, transfer::Request, nameNumber);
}

void Connection::ExpectReplyToStep() {
    const int step = vars_.transferStep;
    vars_.requestAnswered = false;
    vars_.stepRepliesHeard = 0;
    if (step <= transfer::LastBlockStep) {
        vars_.expectedReplyBlock = step;
        vars_.expectedReplyIndex = -1;
        return;
    }
    vars_.expectedReplyBlock = System;
    if (step == transfer::NameStep)
        vars_.expectedReplyIndex = IndexOf(sysaddr::ModeName);
    else if (step <= transfer::LastSystemWordStep)
        vars_.expectedReplyIndex =
            IndexOf(sysaddr::ModeSave) + step - transfer::FirstSystemWordStep;
    else if (step < transfer::LastStep)
        vars_.expectedReplyIndex = 0x20 + step - transfer::LastSystemWordStep - 1;
    else
        vars_.expectedReplyIndex = IndexOf(sysaddr::Identification);
}

void Connection::OweLateCopiesOfAnsweredStep() {
    // Every ask gets one reply; those heard already (spoiled ones too) owe nothing more. Block
    // and word replies name what they answer; a name reply does not.
    const int owed = stepRetries_ + 1 - vars_.stepRepliesHeard;
    if (owed <= 0) return;
    if (vars_.transferStep == transfer::NameStep)
        vars_.staleNameReplies += owed;
    else
        vars_.staleReplies[{vars_.expectedReplyBlock, vars_.expectedReplyIndex}] += owed;
}

void Connection::RequestTimeouts() {
    // Every step, the first one included, is asked again while no good reply has come, and
    // ends in "Connect Failure!" when the unit stays silent.
    ++stepTicks_;
    if (stepTicks_ >= linktiming::RequestFailAt) {
        vars_.replyState = ReplyState::None;
        RunLinkAction(linkaction::ConnectFailure);
    } else if (stepTicks_ - stepLastSentAt_ >= linktiming::RequestRetryAfter &&
               stepRetries_ < linktiming::RequestRetries) {
        ++stepRetries_;
        stepLastSentAt_ = stepTicks_;
        encoder_.SendTransferStep(vars_.transferStep, transfer::Request, stepNameNumber_);
    }
}

void Connection::UploadTimeouts() {
    if (vars_.replyState == ReplyState::Waiting &&
        vars_.transferTicks > linktiming::TransferRetryAfter) {
        if (vars_.transferStep == 0) encoder_.SendTransferStep(0, vars_.transferDirection, 0);
        vars_.replyState = ReplyState::WaitingAgain;
        vars_.transferTicks = 0;
    } else if (vars_.replyState == ReplyState::WaitingAgain &&
               vars_.transferTicks >= linktiming::TransferFailAt) {
        vars_.replyState = ReplyState::None;
        RunLinkAction(linkaction::ConnectFailure);
    }
}

void Connection::TransferTimerTick() {
    if (vars_.transferTicks < linktiming::TransferTicksCap) ++vars_.transferTicks;
    StatusRefresh();
    host_.ShowStatusDialog();
    host_.BringStatusDialogToFront();

    // An upload advances on acknowledgements, a download only on the reply to its step.
    bool advance = vars_.transferDirection == transfer::Request
                       ? vars_.requestAnswered
                       : vars_.replyState == ReplyState::Applied ||
                             vars_.replyState == ReplyState::Acknowledged;
    if (advance && vars_.transferDirection == transfer::Upload && vars_.transferStep == 0 &&
        vars_.answers - uploadAnswersAt_ <= uploadAnswersOwed_) {
        // The answer to a frame sent before the upload: block 0 still waits for its own.
        advance = false;
        vars_.replyState = ReplyState::Waiting;
    }
    if (advance) {
        if (vars_.transferDirection == transfer::Request) OweLateCopiesOfAnsweredStep();
        if (vars_.transferStep >= vars_.transferTotal) {
            vars_.replyState = ReplyState::None;
            vars_.requestAnswered = false;
            vars_.expectedReplyBlock = -1;
            timers.Set(LinkTimer::Transfer, false);
            RunLinkAction(linkaction::TransferComplete);
        } else {
            AdvanceTransfer();
        }
        vars_.replyState = ReplyState::Waiting;
        vars_.transferTicks = 0;
    } else if (vars_.transferDirection == transfer::Request) {
        RequestTimeouts();
    } else {
        UploadTimeouts();
    }
}

bool Connection::LostForSilence() {
    const bool answered = vars_.answers != answersSeen_;
    answersSeen_ = vars_.answers;
    if (answered || vars_.ackFlag || vars_.pendingAction != linkaction::None) {
        silentTicks_ = 0;
        return false;
    }
    if (++silentTicks_ < linktiming::LostAfterTicks) return false;
    silentTicks_ = 0;
    timers.Set(LinkTimer::Hold, false);
    RunLinkAction(linkaction::LinkLost);
    return true;
}

void Connection::HoldTimerTimer() {
    if (vars_.idleTicks > linktiming::HoldTicksPerSecond)
        vars_.idleTicks = linktiming::HoldTicksPerSecond;
    else
        ++vars_.idleTicks;

    if (vars_.ackFlag && vars_.pendingAction != linkaction::None) {
        const linkaction::Action action = vars_.pendingAction;
        vars_.pendingAction = linkaction::None;
        RunLinkAction(action);
        vars_.missedKeepAlives = 0;
        vars_.idleTicks = 0;
    } else if (vars_.pendingAction != linkaction::None &&
               vars_.idleTicks == linktiming::HoldTicksPerSecond) {
        vars_.idleTicks = 0;
        if (++vars_.missedKeepAlives > linktiming::PendingActionLostAfter) {
            vars_.missedKeepAlives = 0;
            timers.Set(LinkTimer::Hold, false);
            RunLinkAction(linkaction::LinkLost);
            return;
        }
    }
    if (!timers.IsOn(LinkTimer::Hold)) return;  // the action started a transfer

    // The frame in flight is sent again, and the silence counted, by the time it went out,
    // not by the last edit.
    if (LostForSilence()) return;
    writes_.ResendWhenUnanswered();

    // Waiting single writes go before waiting band writes: the first drain takes the ack.
    writes_.DrainWriteQueue();
    writes_.DrainBandQueue();
    SendSaveWhenLineIsFree();

    if (vars_.linkState == LinkConnected && vars_.idleTicks == linktiming::HoldTicksPerSecond) {
        vars_.idleTicks = 0;
        if (vars_.ackFlag) {
            vars_.missedKeepAlives = 0;
            vars_.ackFlag = false;
            writes_.SendKeepAlive();
        } else if (writes_.inFlightKind() == WritePath::InFlightKind::None) {
            // Nothing of ours to send again (the link came up unanswered): ask the unit.
            writes_.SendKeepAlive();
        }
    }
}

namespace {

std::string Number(int n) {
    return std::to_string(n);
}

// "3 Echo": a block as the operator reads it in a report.
std::string BlockText(int block) {
    return Number(block) + " " + Blocks[block].name;
}

// A name as the unit gives it back: each character outside the printable range returns as
// "?", and the unit pads a name with blanks.
std::string NameAsReturned(const std::string& name) {
    std::string out;
    for (const char c : name) {
        const auto code = static_cast<unsigned char>(c);
        out += code < 0x20 || code > 0x7F ? '?' : c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace

bool Connection::UploadRunning() const {
    return vars_.transferDirection == transfer::Upload && timers.IsOn(LinkTimer::Transfer);
}

void Connection::HoldUpload() {
    timers.Set(LinkTimer::Transfer, false);
}

bool Connection::InFlightAnswered() const {
    return vars_.replyState == ReplyState::Acknowledged || vars_.replyState == ReplyState::Applied;
}

LinkReport Connection::UploadReport(bool stopped) const {
    // Blocks go one per answer, so every block before the one in flight was confirmed.
    const int inFlight = vars_.transferStep;
    const int confirmed = inFlight + (InFlightAnswered() ? 1 : 0);
    LinkReport report{{stopped ? linktext::UploadStopped : linktext::UploadCut, {}}};
    if (confirmed == 0) {
        report.push_back({linktext::NoBlockReached, {}});
    } else {
        std::string blocks;
        for (int b = 0; b < confirmed && b < AudioBlockCount; ++b)
            blocks += (b > 0 ? ", " : "") + BlockText(b);
        report.push_back({linktext::BlocksReached, {blocks}});
    }
    if (confirmed == inFlight)
        report.push_back({linktext::BlockUnconfirmed, {BlockText(inFlight)}});
    report.push_back({linktext::UploadAgain, {}});
    return report;
}

LinkReport Connection::PendingModeReport() const {
    // A save waits for the edits before it; one that never went out changed nothing.
    if (saveWaits_) return {{linktext::SaveNotSent, {Number(lastSave_.index + 1), lastSave_.name}}};
    if (vars_.pendingAction == linkaction::SaveConfirmed)
        return {{linktext::SaveUnconfirmed, {Number(lastSave_.index + 1), lastSave_.name}},
                {linktext::SaveCheckOnConnect, {}}};
    if (vars_.pendingAction == linkaction::Reload) {
        const int mode = model_.Image(System, IndexOf(sysaddr::ModeCall));
        const std::string name = mode >= 0 && mode < ModeCount ? texts_.modeNames[mode] : "";
        return {{linktext::CallUnconfirmed, {Number(mode + 1), name}},
                {linktext::CallCheckOnConnect, {}}};
    }
    return {};
}

LinkReport Connection::CutOperationReport(bool stopped) const {
    if (UploadRunning()) return UploadReport(stopped);
    // A reload runs only after the unit acknowledged a mode call.
    if (timers.IsOn(LinkTimer::Transfer) && vars_.transferDirection == transfer::Request &&
        vars_.transferTotal == transfer::LastBlockStep)
        return {
            {linktext::ReloadCut, {Number(model_.Image(System, IndexOf(sysaddr::ModeCall)) + 1)}}};
    return PendingModeReport();
}

void Connection::ShowMessageWithReport(const char* text, const LinkReport& report) {
    if (report.empty())
        host_.ShowMessage(text);
    else
        host_.ShowMessage(text, report);
}

void Connection::RememberUnconfirmedMode() {
    if (vars_.pendingAction == linkaction::SaveConfirmed) unconfirmedSave_ = lastSave_;
}

void Connection::RestoreUnsavedName() {
    if (!saveWaits_ && vars_.pendingAction != linkaction::SaveConfirmed) return;
    texts_.modeNames[lastSave_.index] = lastSave_.nameBefore;
    host_.SetModeList(ModeListItems(texts_));
}

void Connection::ReportEarlierSave() {
    if (!unconfirmedSave_) return;
    const SentSave save = *unconfirmedSave_;
    unconfirmedSave_.reset();
    // Another unit on this port says nothing about the one that was asked.
    if (save.unitId != texts_.deviceId) return;
    const std::string mode = Number(save.index + 1);
    const std::string& now = texts_.modeNames[save.index];
    ReportLine line{linktext::SaveNameMatches, {mode, now}};
    if (NameAsReturned(now) != NameAsReturned(save.name))
        line = {linktext::SaveNameDiffers, {mode, now, save.name}};
    else if (NameAsReturned(save.nameBefore) == NameAsReturned(save.name))
        line = {linktext::SaveNameWasSame, {mode, now}};
    host_.ShowMessage("", {line});
}

}  // namespace vantrel
