/*
 * Joins the serial line, receiver, write path and connection, and turns Qt events and window calls
 * into guarded calls on them. Received bytes, search and transfer ticks, button actions and
 * parameter writes go through Guard, which first runs the hold ticks that fell due, then the entry
 * itself, then sets HoldTimer afresh. A standard exception from either part is shown in a message
 * box, unless one is already up, and does not reach the caller. Two flags cover re-entry, since
 * events can arrive while a box is open.
 */
#include "link_qt/link_form.h"

#include <QCoreApplication>
#include <algorithm>

#include "link/system_addresses.h"
#include "link_qt/message_boxes.h"

namespace vantrel {

// Members are built in the header's order, so ComPort and vars exist before the objects that take
// them, and encoder and writes before connection. The form keeps references to host, texts and
// boxes, so they must outlive it.
LinkForm::LinkForm(ParameterModel& model, DeviceTexts& texts, LinkHost& host, MessageBoxes& boxes,
                   QObject* parent)
    : QObject(parent),
      encoder(ComPort, model),
      receiver(ComPort, model, vars, texts),
      writes(vars, model, encoder, host),
      connection(vars, model, texts, ComPort, encoder, writes, host),
      texts_(texts),
      boxes_(boxes) {
    setObjectName(QStringLiteral("Form3"));
    encoder.showMessage = [&host](const std::string& text) { host.ShowMessage(text); };
    connection.dropPartialFrame = [this](const std::string& why) {
        receiver.DropPartialFrame(why);
    };
    ComPort.onReceive = [this](std::size_t count) {
        Guard([this, count] { receiver.ComPortRxChar(count); });
    };
    ComPort.onVanished = [this](const std::string& name) {
        if (log_) log_("port " + name + " went away; closed");
    };
    // A device server that refuses is known only after the open: the search's list of causes
    // gets it when it comes.
    ComPort.onOpenFailed = [this](const std::string& name, const std::string& cause) {
        if (log_) log_("port " + name + ": " + cause);
        if (onPortTried) onPortTried(name, cause);
    };
    connection.onPortTried = [this](const std::string& port, const std::string& cause) {
        if (!cause.empty() && log_) log_("port " + port + ": " + cause);
        if (onPortTried) onPortTried(port, cause);
    };

    const std::array<std::pair<QTimer*, LinkTimer>, 3> timers{
        {{&SearchTimer, LinkTimer::Search},
         {&TransferTimer, LinkTimer::Transfer},
         {&HoldTimer, LinkTimer::Hold}}};
    for (auto [timer, which] : timers) {
        timer->setObjectName(QString::fromLatin1(LinkTimerTable[static_cast<int>(which)].name));
        timer->setInterval(IntervalOf(which));
        timer->setTimerType(Qt::PreciseTimer);
    }
    clock_.start();
    // Single shot because each wake is computed anew: the gap to the next working tick varies.
    HoldTimer.setSingleShot(true);
    connect(&SearchTimer, &QTimer::timeout, this,
            [this] { Guard([this] { connection.SearchTimerTick(); }); });
    connect(&TransferTimer, &QTimer::timeout, this,
            [this] { Guard([this] { connection.TransferTimerTick(); }); });
    connect(&HoldTimer, &QTimer::timeout, this, [this] {
        RunDueHoldTicks();
        ScheduleHoldTick();
    });
    connection.timers.onChange = [this](LinkTimer which, bool on) {
        if (which == LinkTimer::Hold) {
            // The schedule must restart at the current clock reading before ScheduleHoldTick asks
            // it for a wake time.
            if (on) hold_.Start(clock_.elapsed());
            ScheduleHoldTick();
            return;
        }
        QTimer& timer = TimerOf(which);
        if (on)
            timer.start();
        else
            timer.stop();
    };
    FormCreate();
}

QTimer& LinkForm::TimerOf(LinkTimer timer) {
    switch (timer) {
        case LinkTimer::Search:
            return SearchTimer;
        case LinkTimer::Transfer:
            return TransferTimer;
        case LinkTimer::Hold:
            break;
    }
    return HoldTimer;
}

void LinkForm::setLog(const DiagnosticLog& log) {
    log_ = log;
    receiver.log = log;
    writes.log = log;
}

void LinkForm::Guard(const std::function<void()>& entry) {
    RunDueHoldTicks();
    Catch(entry);
    // Comes last because the entry may change vars, writes or the hold timer's state, from which
    // the next wake is worked out.
    ScheduleHoldTick();
}

void LinkForm::RunDueHoldTicks() {
    // Like a periodic timer, the hold tick never runs inside itself (its message boxes).
    if (holdTicking_ || !connection.timers.IsOn(LinkTimer::Hold)) return;
    holdTicking_ = true;
    // The count is taken once: with 3 ticks due, the tick runs three times unless one of them
    // turns the hold timer off. Each has its own Catch, so a tick that throws a standard exception
    // neither stops the rest nor leaves holdTicking_ set.
    for (int n = hold_.TicksDue(clock_.elapsed()); n > 0; --n) {
        Catch([this] { connection.HoldTimerTimer(); });
        if (!connection.timers.IsOn(LinkTimer::Hold)) break;
    }
    holdTicking_ = false;
}

void LinkForm::ScheduleHoldTick() {
    if (!connection.timers.IsOn(LinkTimer::Hold)) {
        HoldTimer.stop();
        return;
    }
    if (holdTicking_) return;  // set once the tick is over
    const long long wake = hold_.WakeAt(HoldTicksUntilWork(vars, writes));
    // A wake already past becomes 0: with wake at 1000 and the clock at 1030 the difference is
    // -30, and the timer fires on the next turn of the event loop.
    HoldTimer.start(static_cast<int>(std::max(0LL, wake - clock_.elapsed())));
}

void LinkForm::Catch(const std::function<void()>& entry) {
    try {
        entry();
    } catch (const std::exception& error) {
        // One box at a time: the timers keep ticking under it and may fail again.
        if (errorShowing_) return;
        errorShowing_ = true;
        boxes_.Inform(QCoreApplication::applicationName(), QString::fromUtf8(error.what()));
        errorShowing_ = false;
    }
}

void LinkForm::LinkBtnClick(ConnectButton sender) {
    Guard([this, sender] { connection.LinkBtnClick(sender); });
}

void LinkForm::RunLinkAction(linkaction::Action n) {
    Guard([this, n] { connection.RunLinkAction(n); });
}

void LinkForm::FormMainClosing() {
    Guard([this] { connection.SayGoodbyeIfConnected(); });
}

void LinkForm::SendPassword(ParamAddress address, const std::string& digits) {
    Guard([&] {
        // The text is stored only after the send has returned without throwing, so a write that
        // throws leaves the old password in texts_.
        writes.SendPassword(address, digits);
        (address == sysaddr::SystemPassword ? texts_.systemPassword : texts_.keyLockPassword) =
            digits;
    });
}

bool LinkForm::SaveMode(int index, const std::string& name) {
    // Stays false when SaveMode throws, since Guard does not pass the exception on.
    bool saved = false;
    Guard([&] { saved = connection.SaveMode(index, name); });
    return saved;
}

void LinkForm::SafeWriter::WriteParam(ParamAddress address, ParamWord value) {
    form_.Guard([this, address, value] { form_.writes.WriteParam(address, value); });
}

void LinkForm::SafeWriter::WriteEqBand(ParamAddress address, ParamWord value) {
    form_.Guard([this, address, value] { form_.writes.WriteEqBand(address, value); });
}

}  // namespace vantrel
