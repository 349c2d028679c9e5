#pragma once

#include <QObject>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "link/link_host.h"
#include "link_qt/message_boxes.h"
#include "params/device_texts.h"
#include "params/param_writer.h"
#include "params/parameter_model.h"
#include "presets/backup_file.h"

namespace vantrel {

class LinkForm;

// One unit still working, as the line of several units shows it.
struct WorkingUnit {
    std::string label;
    int percent = 0;
};

// The line of several units at once: "3 of 8 units done; Hall 45%, Bar 12%", the units
// still working in their order, as many as fit in columns, the others counted ("+2 more").
std::string UnitsProgressLine(std::size_t done, std::size_t count,
                              const std::vector<WorkingUnit>& working, std::size_t columns);

// Where the link's status and progress go: one line on standard error while it is a
// terminal, nothing otherwise. With several units at once it is one line for all of them,
// drawn from their threads.
class Progress {
  public:
    explicit Progress(bool show) : show_(show) {}
    ~Progress() { Done(); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    void Show(const std::string& port, const std::string& status, int percent);
    // Ends the progress line, so that what follows starts on a line of its own. On a unit's
    // thread among several it leaves the shared line alone: that unit's output is kept apart.
    void Done();

    // From here to EndUnits, one line for the units named by labels.
    void BeginUnits(std::vector<std::string> labels);
    void EndUnits();
    // While it lives, the calling thread runs unit i of BeginUnits; when it ends, the unit is
    // done.
    class UnitScope {
      public:
        UnitScope(Progress& progress, std::size_t unit);
        ~UnitScope();
        UnitScope(const UnitScope&) = delete;
        UnitScope& operator=(const UnitScope&) = delete;

      private:
        Progress& progress_;
        std::size_t unit_;
    };
    // Runs print with the line taken away, and draws it again after.
    void Between(const std::function<void()>& print);
    // A question asked at the terminal: no line until Resume.
    void Pause();
    void Resume();

  private:
    struct UnitSlot {
        std::string label;
        bool running = false;
        bool finished = false;
        int percent = 0;
    };
    void Draw(const std::string& line);
    void Clear();
    void DrawUnits();

    // Recursive: a message printed between draws ends the line through Done.
    std::recursive_mutex mutex_;
    bool show_;
    bool open_ = false;
    std::string last_;
    bool several_ = false;
    std::vector<UnitSlot> units_;
    int paused_ = 0;
};

enum class LinkOutcome {
    Connected,
    NoUnit,   // no port answered the hello
    Failed,   // a unit answered, then the link failed or stalled
    Stopped,  // a stop signal came first
};

// One unit on the link: the editor's link form with its state machine, write path and
// timers, driven by the event loop, with the window's parts replaced by records of what the
// link would show. Each call waits until the link has done what was asked, or failed.
class UnitLink : public LinkHost {
  public:
    // verbose: the link's diagnostic lines (frames, checksum faults) go to standard error.
    UnitLink(Progress& progress, bool verbose);
    ~UnitLink() override;

    // Searches the ports in order, as the editor does (one per second), and downloads
    // everything from the first unit that answers.
    LinkOutcome Connect(const std::vector<std::string>& ports);
    // The port the connected unit is on; empty before a connection.
    std::string Port() const;
    // The index in the list given to Connect.
    int PortIndex() const;

    // Uploads blocks 0..8 of the image, one per acknowledgement.
    bool Upload();
    // Single-word writes through the write path; true once the unit acknowledged each.
    bool Write(ParamAddress address, ParamWord value);
    // Runs writes through the window's write path at the unit's pace: when its queues fill,
    // each write waits for room, so none is merged away or dropped at the cap. True once the
    // unit acknowledged the last.
    bool Apply(const std::function<void(ParamWriter&)>& writes);
    bool CallMode(int index);
    bool SaveMode(int index, const std::string& name);
    bool SendPassword(ParamAddress address, const std::string& digits);
    // Says goodbye and closes the port.
    void Disconnect();

    // Why a call failed ("Connect Failure!", "Device Disconnect!", a write error, or the stop
    // signal's name). Once set, every later call fails at once: the link is not used again.
    const std::string& failure() const { return failure_; }
    // What a cut or stopped whole-unit operation left in the unit; empty when nothing is known.
    const std::string& failureDetails() const { return failureDetails_; }
    // A stop signal ended the link (StopSignals): the frame in flight was finished and the unit
    // told goodbye.
    bool stopped() const { return stopped_; }
    // The ports the search could not open, each with its cause.
    const std::vector<std::string>& portFaults() const { return portFaults_; }

    ParameterModel model;
    DeviceTexts texts;

    // LinkHost
    void SetStatusText(const std::string& text) override;
    std::string StatusText() const override { return status_; }
    void RefreshStatus(const std::string& text, int percent) override;
    void ShowStatusDialog() override {}
    void HideStatusDialog() override {}
    void BringStatusDialogToFront() override {}
    void SetConnectLook(ConnectButton) override {}
    void ShowMessage(const std::string& text) override;
    void ShowMessage(const std::string& text, const LinkReport& details) override;
    void RefreshFromMirror(int selector) override;
    void SetModeList(const std::vector<std::string>&) override {}
    void ShowMainWindow() override {}
    std::vector<std::string> PortNames() const override { return ports_; }

  private:
    class Boxes : public MessageBoxes {
      public:
        explicit Boxes(UnitLink& link) : link_(link) {}
        using MessageBoxes::Inform;
        void Inform(const QString& title, const QString& text) override;
        bool Ask(const QString&, const QString&) override { return false; }

      private:
        UnitLink& link_;
    };

    // Runs the event loop until done() holds, the link reports a failure, or nothing has
    // moved on the link for the stall limit.
    bool WaitFor(const std::function<bool()>& done);
    bool WaitForConnected();
    bool Idle() const;
    // At a stop signal: no further frame, the one in flight finished, the goodbye sent.
    void Stop();
    // Runs the event loop until done() holds or the time is up.
    void RunEventsUntil(const std::function<bool()>& done, int limitMs);
    void WaitForRoom();

    class PacedWriter : public ParamWriter {
      public:
        explicit PacedWriter(UnitLink& link) : link_(link) {}
        void WriteParam(ParamAddress address, ParamWord value) override;
        void WriteEqBand(ParamAddress address, ParamWord value) override;

      private:
        UnitLink& link_;
    };

    Progress& progress_;
    Boxes boxes_{*this};
    std::unique_ptr<LinkForm> linkForm_;
    std::vector<std::string> ports_;
    std::string status_;
    std::string failure_;
    std::string failureDetails_;
    bool stopped_ = false;
    std::vector<std::string> portFaults_;
    int connectedCount_ = 0;  // "Device is Connected" texts so far
    int savedCount_ = 0;      // "Save OK!" boxes so far
    bool disconnecting_ = false;
};

}  // namespace vantrel
