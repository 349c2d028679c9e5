#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

#include "link/connection.h"
#include "link/encoders.h"
#include "link/hold_schedule.h"
#include "link/link_variables.h"
#include "link/receiver.h"
#include "link/write_path.h"
#include "link_qt/line_port.h"
#include "params/device_texts.h"
#include "params/param_writer.h"
#include "params/parameter_model.h"

namespace vantrel {

class LinkHost;
class MessageBoxes;

// The link form: never shown. It owns the serial port, the receiver, the encoders, the
// connection with its three timers and the write path. Every entry point from Qt (timers,
// received bytes, buttons, parameter writes) reports a failed frame write in a message box
// and carries on. HoldTimer wakes only for the ticks that may work (see HoldSchedule): the
// quiet ticks before one run when it wakes, or before any other entry point.
class LinkForm : public QObject {
    Q_OBJECT
  public:
    LinkForm(ParameterModel& model, DeviceTexts& texts, LinkHost& host, MessageBoxes& boxes,
             QObject* parent = nullptr);

    // The form is never shown; creating it or asking it to close only hides it.
    void FormCreate() {}
    void FormCloseQuery() {}

    void LinkBtnClick(ConnectButton sender);
    void RunLinkAction(linkaction::Action n);
    // The main window is closing: one goodbye when connected.
    void FormMainClosing();
    // Connected, with changes the unit has not yet acknowledged.
    bool ChangesWaiting() const {
        return vars.linkState == LinkConnected && !writes.Drained();
    }
    // A mode save from the window; false when the link is not connected.
    bool SaveMode(int index, const std::string& name);

    MessageBoxes& boxes() { return boxes_; }
    // Sends a password (0904 system, 0905 key lock) and keeps it as the unit's.
    void SendPassword(ParamAddress address, const std::string& digits);

    // The write path as the window's handlers use it.
    ParamWriter& writer() { return safeWriter_; }

    // What the unit told about itself: mode names, passwords, identification.
    const DeviceTexts& texts() const { return texts_; }

    // Diagnostic lines of the receiver, the write path and the port (the hidden memo).
    void setLog(const DiagnosticLog& log);
    // Each port the search tried, with why it failed (empty when it opened).
    std::function<void(const std::string& port, const std::string& cause)> onPortTried;

    LinePort ComPort;
    LinkVariables vars;
    FrameEncoder encoder;
    Receiver receiver;
    WritePath writes;
    Connection connection;
    QTimer SearchTimer;
    QTimer TransferTimer;
    QTimer HoldTimer;

  private:
    // Runs one entry point; a failed write ends it with the error text in a box. The hold
    // ticks due before it run first, and HoldTimer is set for what it leaves.
    void Guard(const std::function<void()>& entry);
    void Catch(const std::function<void()>& entry);
    QTimer& TimerOf(LinkTimer timer);
    void RunDueHoldTicks();
    void ScheduleHoldTick();

    class SafeWriter : public ParamWriter {
      public:
        explicit SafeWriter(LinkForm& form) : form_(form) {}
        void WriteParam(ParamAddress address, ParamWord value) override;
        void WriteEqBand(ParamAddress address, ParamWord value) override;

      private:
        LinkForm& form_;
    };

    DeviceTexts& texts_;
    MessageBoxes& boxes_;
    DiagnosticLog log_;
    SafeWriter safeWriter_{*this};
    bool errorShowing_ = false;
    QElapsedTimer clock_;
    HoldSchedule hold_;
    bool holdTicking_ = false;  // a hold tick runs (it may be in a message box)
};

}  // namespace vantrel
