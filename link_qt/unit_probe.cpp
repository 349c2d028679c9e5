/*
 * Finds out which ports have a unit by running one small state machine per port, driven by a
 * shared timer. A PortProbe says hello, waits for the answer, asks for the identification, then
 * says goodbye and closes. Incoming bytes go through the receiver into vars_ and texts_, and Step
 * reads the progress from there. SideBySideProbe steps the probes until they have closed and then
 * emits finished; ProbeSideBySide wraps that in a nested event loop for callers that want to wait.
 */
#include "link_qt/unit_probe.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <memory>

#include "link/connection.h"
#include "link/encoders.h"
#include "link_qt/line_port.h"
#include "link/link_timers.h"
#include "link/receiver.h"
#include "link/system_addresses.h"

namespace vantrel {

namespace {

// The search gives a port one tick to answer the hello.
constexpr int HelloAnswerMs = IntervalOf(LinkTimer::Search);
// A request is asked again no sooner than the unit's pace allows.
constexpr int IdentificationAnswerMs =
    linktiming::RequestRetryAfter * IntervalOf(LinkTimer::Transfer);
// With an interval of I, the asks go out at t and t + I, and the probe gives up at t + 2I.
constexpr int IdentificationAsks = 2;
// Time for the goodbye to leave before the port closes.
constexpr int GoodbyeMs = 50;
constexpr int PollMs = 5;

}  // namespace

// One port's probe. It goes from running to ended (the answer is fixed) to closed (the port is
// released). The port's callbacks capture this, so it must stay at one address; SideBySideProbe
// holds it by unique_ptr.
class PortProbe {
  public:
    PortProbe(const std::string& port, const DiagnosticLog& log)
        : encoder_(port_, model_), receiver_(port_, model_, vars_, texts_) {
        answer_.port = port;
        receiver_.log = log;
        port_.onReceive = [this](std::size_t count) { receiver_.ComPortRxChar(count); };
        port_.onOpenFailed = [this](const std::string&, const std::string& cause) {
            End(ProbeAnswer::Kind::NoUnit, cause);
        };
        // A unit that had answered before the port vanished is still told apart from a port with
        // no unit.
        port_.onVanished = [this](const std::string&) {
            End(vars_.unitAnswered == 1 ? ProbeAnswer::Kind::NoIdentification
                                        : ProbeAnswer::Kind::NoUnit,
                "the port went away");
        };
    }

    void Start() {
        since_.start();
        // The clock starts first because End reads it. If onOpenFailed has already ended the
        // probe, the End here changes nothing.
        if (!port_.Open(answer_.port)) return End(ProbeAnswer::Kind::NoUnit, port_.OpenFailureCause());
        encoder_.SendLinkCommand(linkcmd::Hello);
    }

    // True once the answer is known and the port closed.
    bool Step() {
        if (closed_) return true;
        if (ended_) {
            if (since_.elapsed() >= endedAt_ + GoodbyeMs) Close();
            return closed_;
        }
        // Looked at before the waiting times, so an identification that came in late still wins
        // over giving up.
        if (!texts_.deviceId.empty()) {
            answer_.managementCode = texts_.deviceId;
            End(ProbeAnswer::Kind::Unit, {});
        } else if (vars_.unitAnswered != 1) {
            // Polled once more at the deadline and the flag tested again, so an answer that the
            // poll brings in still counts.
            if (since_.elapsed() >= HelloAnswerMs) port_.Poll();
            if (vars_.unitAnswered != 1 && since_.elapsed() >= HelloAnswerMs)
                End(ProbeAnswer::Kind::NoUnit, {});
        } else if (asks_ == 0 || since_.elapsed() >= askedAt_ + IdentificationAnswerMs) {
            if (asks_ == IdentificationAsks)
                End(ProbeAnswer::Kind::NoIdentification, {});
            else
                AskIdentification();
        }
        return closed_;
    }

    // Ends an unanswered port as stopped; the goodbye still goes to a unit that answered.
    void Stop() { End(ProbeAnswer::Kind::Stopped, {}); }

    const ProbeAnswer& answer() const { return answer_; }

  private:
    void AskIdentification() {
        ++asks_;
        // The wait for a retry counts from this ask, not from the hello.
        askedAt_ = since_.elapsed();
        encoder_.SendTransferStep(transfer::LastStep, transfer::Request, 0);
    }

    void End(ProbeAnswer::Kind kind, const std::string& cause) {
        // The first end wins: a Stop after the identification leaves the answer as Unit.
        if (ended_) return;
        ended_ = true;
        endedAt_ = since_.elapsed();
        answer_.kind = kind;
        answer_.cause = cause;
        // As the editor ends a link: a unit that answered is told goodbye.
        if (vars_.unitAnswered == 1 && port_.IsOpen()) encoder_.SendLinkCommand(linkcmd::Goodbye);
        // With the port gone there is no goodbye to wait for; otherwise Step closes it after
        // GoodbyeMs.
        if (!port_.IsOpen()) Close();
    }

    void Close() {
        port_.Close();
        closed_ = true;
    }

    // Declared before encoder_ and receiver_, which are constructed from these members.
    LinePort port_;
    ParameterModel model_;
    LinkVariables vars_;
    DeviceTexts texts_;
    FrameEncoder encoder_;
    Receiver receiver_;
    ProbeAnswer answer_;
    QElapsedTimer since_;
    qint64 askedAt_ = 0;
    qint64 endedAt_ = 0;
    int asks_ = 0;
    bool ended_ = false;
    bool closed_ = false;
};

SideBySideProbe::SideBySideProbe(QObject* parent) : QObject(parent) {
    poll_.setInterval(PollMs);
    connect(&poll_, &QTimer::timeout, this, &SideBySideProbe::Step);
}

// A window closed in the middle of a probe: the units already asked are told goodbye.
SideBySideProbe::~SideBySideProbe() {
    Stop();
}

void SideBySideProbe::Start(const std::vector<std::string>& ports, const DiagnosticLog& log) {
    Stop();  // a probe still running says its goodbyes first
    probes_.clear();
    probes_.reserve(ports.size());
    for (const std::string& port : ports) probes_.push_back(std::make_unique<PortProbe>(port, log));
    for (auto& probe : probes_) probe->Start();
    // Even when no port opens, or the list is empty, finished comes from a later tick and not from
    // inside Start, so ProbeSideBySide can enter its loop first.
    poll_.start();
}

// The timer keeps running: Step still has to close the ports after their goodbyes and then emits
// finished.
void SideBySideProbe::Stop() {
    for (auto& probe : probes_) probe->Stop();
}

void SideBySideProbe::Step() {
    bool all = true;
    // Step stands left of &&, so a probe is stepped even when an earlier one is not done.
    for (auto& probe : probes_) all = probe->Step() && all;
    if (!all) return;
    // Stopped before the signal, so a slot sees Running as false and may start a new probe.
    poll_.stop();
    emit finished();
}

std::vector<ProbeAnswer> SideBySideProbe::Answers() const {
    std::vector<ProbeAnswer> answers;
    answers.reserve(probes_.size());
    for (const auto& probe : probes_) answers.push_back(probe->answer());
    return answers;
}

std::vector<ProbeAnswer> ProbeSideBySide(const std::vector<std::string>& ports,
                                         const DiagnosticLog& log,
                                         const std::function<bool()>& stopRequested) {
    SideBySideProbe probe;
    QEventLoop loop;
    QObject::connect(&probe, &SideBySideProbe::finished, &loop, &QEventLoop::quit);
    QTimer stopWatch;
    stopWatch.setInterval(PollMs);
    QObject::connect(&stopWatch, &QTimer::timeout, &loop, [&] {
        // May be called again at later ticks; probes that have ended ignore it.
        if (stopRequested && stopRequested()) probe.Stop();
    });
    probe.Start(ports, log);
    stopWatch.start();
    loop.exec();
    return probe.Answers();
}

}  // namespace vantrel
