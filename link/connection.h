#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "link/encoders.h"
#include "link/link_host.h"
#include "link/link_timers.h"
#include "link/link_variables.h"
#include "link/write_path.h"
#include "params/device_texts.h"
#include "params/parameter_model.h"

namespace vantrel {

// Counts of timer ticks that the link's time-outs are made of.
namespace linktiming {
constexpr int HoldTicksPerSecond = 50;      // IdleTicks at this value: one idle second
// Hold ticks without an answer since the oldest frame still unanswered went out: link lost.
constexpr int LostAfterTicks = 11 * HoldTicksPerSecond;
constexpr int PendingActionLostAfter = 50;  // seconds without the mode call's or save's ack
constexpr int TransferTicksCap = 100;       // TransferTicks stops counting here
constexpr int TransferRetryAfter = 10;      // ticks (1.1 s) before the step is retried
constexpr int TransferFailAt = 100;         // ticks after the retry: "Connect Failure!"
// A request only reads, so a step whose reply was lost or spoiled is simply asked again, no
// sooner than the unit's 1.1 s after the last ask, before the time-out above ends it.
constexpr int RequestRetryAfter = TransferRetryAfter + 1;  // transfer ticks
constexpr int RequestRetries = 3;
constexpr int RequestFailAt = TransferRetryAfter + 1 + TransferFailAt;  // 11.1 s after the send
constexpr int MaxNameCounter = 15;
}  // namespace linktiming

// TransferStep / TransferTotal in percent, halves to even (3 of 8 give 38, 5 of 8 give 62).
int TransferPercent(int step, int total);

// "1-" + name of mode 1 … "15-" + name of mode 15.
std::vector<std::string> ModeListItems(const DeviceTexts& texts);

// Finds the unit on one of the ports, downloads everything into the image, keeps the link
// alive and runs the whole-block transfers. Driven by the three timers and by the signals
// that the receiver leaves in the link variables.
class Connection {
  public:
    Connection(LinkVariables& vars, ParameterModel& model, DeviceTexts& texts, SerialPort& port,
               FrameEncoder& encoder, WritePath& writes, LinkHost& host);

    // LinkBtn "Connect" or UnLinkBtn "Disconnect".
    void LinkBtnClick(ConnectButton sender);
    // Throw SerialWriteError when a long frame cannot be written; the handler stops there.
    void RunLinkAction(linkaction::Action n);
    void SearchTimerTick();
    void TransferTimerTick();
    void HoldTimerTimer();

    // Sends the goodbye when connected (the main window is closing).
    void SayGoodbyeIfConnected();
    // Saves the unit's present setting as mode `index` (0..14) under `name` and waits for the
    // unit's confirmation. Only while connected and no mode call waits to be sent (its reload
    // would end the save); false (and nothing sent) otherwise.
    bool SaveMode(int index, const std::string& name);

    int TransferPercent() const;
    int selectedPort() const { return selectedPort_; }

    // An upload is under way (TransferTimer sends its blocks).
    bool UploadRunning() const;
    // The upload sends no further block; the block in flight may still be answered.
    void HoldUpload();
    // The unit has answered the step in flight.
    bool InFlightAnswered() const;
    // Which blocks of the running or held upload the unit confirmed; stopped: the operator
    // stopped it, else the link cut it.
    LinkReport UploadReport(bool stopped) const;
    // What is known of a mode call or save that waits for the unit's answer; empty when none.
    LinkReport PendingModeReport() const;
    // What the unit holds when a whole-unit operation (upload, mode call or save, the reload
    // after a call) ends before its time; empty when none was under way. stopped: the
    // operator ended it, else the link failed.
    LinkReport CutOperationReport(bool stopped = false) const;

    LinkTimers timers;
    // Called when the line is taken up afresh (a search starts, a port opens): a frame
    // that was begun before cannot be finished by what comes now.
    std::function<void(const std::string& why)> dropPartialFrame;
    // The port the search just tried and why it could not be opened (empty when it opened).
    std::function<void(const std::string& port, const std::string& cause)> onPortTried;
    // 0 after a connection is started, 1 once a download completed, 2 once the unlock
    // panel has been shown; the key-lock logic reads and moves it.
    int lockPromptState = 0;

  private:
    void StatusRefresh();
    void SelectPort(int index);
    void EmptyQueues();
    // TransferTimer takes over from the search and the hold tick at step 0; the caller sends it.
    void BeginTransfer(int total, transfer::Direction direction);
    void AdvanceTransfer();
    // A download or reload step goes out; its reply is waited for from now.
    void SendRequestStep(int nameNumber);
    // The reply that answers the step about to be sent.
    void ExpectReplyToStep();
    void RequestTimeouts();
    // The step just answered was asked more than once: the extra name replies are late copies.
    void OweLateCopiesOfAnsweredStep();
    // Hold-tick steps of a connected (or saving) link.
    void SendSaveWhenLineIsFree();
    // "Device Disconnect!" once the unit has not answered for the time the link allows,
    // counted from the oldest frame still unanswered, whatever the operator does meanwhile.
    bool LostForSilence();
    void UploadTimeouts();
    void DropPartialFrame(const std::string& why);

    void ShowMessageWithReport(const char* text, const LinkReport& report);
    // A mode call or save is left unanswered as the link ends; the next connect checks a save.
    void RememberUnconfirmedMode();
    // A save that ends unconfirmed (not sent, or its answer lost) leaves the slot its old
    // name: the name is the unit's only once the unit confirms it or a download reads it.
    void RestoreUnsavedName();
    // After a connect download: does the unit hold the name of the save it never confirmed?
    void ReportEarlierSave();

    LinkVariables& vars_;
    ParameterModel& model_;
    DeviceTexts& texts_;
    SerialPort& port_;
    FrameEncoder& encoder_;
    WritePath& writes_;
    LinkHost& host_;
    int selectedPort_ = -1;  // the port list's selected item; -1: none
    int stepTicks_ = 0;      // transfer ticks since the request step first went out
    int stepRetries_ = 0;
    int stepLastSentAt_ = 0;  // stepTicks_ when it last went out
    int stepNameNumber_ = 0;
    // A mode save waits for the queues to drain before it goes: its frame text, and whether
    // one waits.
    std::string waitingSave_;
    bool saveWaits_ = false;
    int silentTicks_ = 0;  // hold ticks with a frame out and no answer
    int answersSeen_ = 0;  // LinkVariables::answers at the last hold tick
    // Block 0 of an upload is answered by the first answer past those still owed to the
    // frames sent before it.
    int uploadAnswersAt_ = 0;
    int uploadAnswersOwed_ = 0;

    // A mode save as the unit was asked for it.
    struct SentSave {
        int index = 0;
        std::string name;        // as sent
        std::string nameBefore;  // the slot's name before the save
        std::string unitId;      // the identification of the unit asked
    };
    SentSave lastSave_;
    std::optional<SentSave> unconfirmedSave_;  // checked by the next connect
};

}  // namespace vantrel
