#include "cli/unit_link.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string_view>

#include "cli/cli_texts.h"
#include "cli/stop_signals.h"
#include "link/link_actions.h"
#include "link/link_texts.h"
#include "link/system_addresses.h"
#include "link_qt/link_form.h"

namespace vantrel {

namespace {
// Nothing the unit does takes this long at 57600 baud; a last guard against a hang.
constexpr int CallLimitMs = 10 * 60 * 1000;
constexpr int PollMs = 10;
// At a stop, the frame in flight is given the time of one retry to be answered.
constexpr int StopGraceMs = 1500;

// The report as a run tells it: the window's sentences about its next connect and what it
// shows become what to run.
LinkReport CliReport(const LinkReport& report) {
    LinkReport said;
    for (const ReportLine& line : report) {
        const std::string_view text(line.text);
        if (text == linktext::SaveCheckOnConnect)
            said.push_back({clitext::SaveCheckByList, {}});
        else if (text == linktext::CallCheckOnConnect)
            said.push_back({clitext::CallCheckByDump, {}});
        else if (text == linktext::ReloadCut)
            said.push_back({clitext::ReloadCut, line.args});
        else
            said.push_back(line);
    }
    return said;
}
}  // namespace

namespace {

// The unit the calling thread runs among several; none on other threads.
thread_local std::optional<std::size_t> runningUnit;

// Leaves the last column free, so the cursor after the line never wraps.
constexpr std::size_t ProgressColumns = 79;

// Columns a text takes on a terminal: a wide character (Chinese, Japanese, Korean) takes two.
std::size_t Columns(const std::string& text) {
    std::size_t columns = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) ||
                          (c >= 0x20000 && c <= 0x3FFFD);
        columns += wide ? 2 : 1;
        i += length;
    }
    return columns;
}

}  // namespace

std::string UnitsProgressLine(std::size_t done, std::size_t count,
                              const std::vector<WorkingUnit>& working, std::size_t columns) {
    std::string head =
        std::to_string(done) + " of " + std::to_string(count) + " units done";
    // As many of the working units as fit, in their order; the rest counted.
    for (std::size_t shown = working.size(); shown > 0; --shown) {
        std::string line = head + ";";
        for (std::size_t k = 0; k < shown; ++k)
            line += (k ? ", " : " ") + working[k].label + " " +
                    std::to_string(working[k].percent) + "%";
        if (shown < working.size()) line += ", +" + std::to_string(working.size() - shown) + " more";
        if (Columns(line) <= columns) return line;
    }
    if (working.empty()) return head;
    return head + "; " + std::to_string(working.size()) + " working";
}

void Progress::Show(const std::string& port, const std::string& status, int percent) {
    if (!show_) return;
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (several_) {
        if (!runningUnit || *runningUnit >= units_.size()) return;
        units_[*runningUnit].percent = percent;
        return DrawUnits();
    }
    Draw(port + ": " + status + " " + std::to_string(percent) + "%");
}

void Progress::Draw(const std::string& line) {
    if (paused_ > 0 || (open_ && line == last_)) return;
    last_ = line;
    std::fprintf(stderr, "\r\033[K%s", line.c_str());
    std::fflush(stderr);
    open_ = true;
}

void Progress::Clear() {
    if (!open_) return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    open_ = false;
}

void Progress::Done() {
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (several_ && runningUnit) return;
    Clear();
}

void Progress::DrawUnits() {
    std::size_t done = 0;
    std::vector<WorkingUnit> working;
    for (const UnitSlot& unit : units_) {
        if (unit.finished) ++done;
        if (unit.running) working.push_back({unit.label, unit.percent});
    }
    Draw(UnitsProgressLine(done, units_.size(), working, ProgressColumns));
}

void Progress::BeginUnits(std::vector<std::string> labels) {
    if (!show_) return;
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    Clear();
    several_ = true;
    units_.clear();
    for (std::string& label : labels) units_.push_back({std::move(label), false, false, 0});
    DrawUnits();
}

void Progress::EndUnits() {
    if (!show_) return;
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    Clear();
    several_ = false;
    units_.clear();
}

Progress::UnitScope::UnitScope(Progress& progress, std::size_t unit)
    : progress_(progress), unit_(unit) {
    runningUnit = unit;
    if (!progress_.show_) return;
    const std::lock_guard<std::recursive_mutex> lock(progress_.mutex_);
    if (!progress_.several_ || unit_ >= progress_.units_.size()) return;
    progress_.units_[unit_].running = true;
    progress_.DrawUnits();
}

Progress::UnitScope::~UnitScope() {
    runningUnit.reset();
    if (!progress_.show_) return;
    const std::lock_guard<std::recursive_mutex> lock(progress_.mutex_);
    if (!progress_.several_ || unit_ >= progress_.units_.size()) return;
    progress_.units_[unit_].running = false;
    progress_.units_[unit_].finished = true;
    progress_.DrawUnits();
}

void Progress::Between(const std::function<void()>& print) {
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    Clear();
    print();
    const bool working = std::any_of(units_.begin(), units_.end(),
                                     [](const UnitSlot& unit) { return !unit.finished; });
    if (show_ && several_ && working) DrawUnits();
}

void Progress::Pause() {
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    Clear();
    ++paused_;
}

void Progress::Resume() {
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (paused_ > 0) --paused_;
    if (show_ && several_) DrawUnits();
}

UnitLink::UnitLink(Progress& progress, bool verbose) : progress_(progress) {
    linkForm_ = std::make_unique<LinkForm>(model, texts, *this, boxes_);
    linkForm_->onPortTried = [this](const std::string& port, const std::string& cause) {
        if (!cause.empty()) portFaults_.push_back(port + ": " + cause);
    };
    // Always set: the port causes of a failed search come through the log's wiring too.
    // The receiver masks password digits before a line reaches the log.
    linkForm_->setLog([this, verbose](const std::string& line) {
        if (!verbose) return;
        progress_.Done();
        // Through std::cerr: a unit running beside others keeps its lines together.
        std::cerr << line << std::endl;
    });
}

UnitLink::~UnitLink() {
    linkForm_->ComPort.Close();
}

void UnitLink::Boxes::Inform(const QString&, const QString& text) {
    // A frame that could not be written: the call that sent it fails.
    link_.failure_ = text.toStdString();
}

void UnitLink::SetStatusText(const std::string& text) {
    status_ = text;
    if (text == linktext::Connected) ++connectedCount_;
}

void UnitLink::RefreshStatus(const std::string& text, int percent) {
    // The goodbye's refresh shows a stale step count; the run is over by then.
    if (disconnecting_) return;
    progress_.Show(Port().empty() ? std::string("search") : Port(), text, percent);
}

void UnitLink::ShowMessage(const std::string& text) {
    if (text == linktext::SavedMessage)
        ++savedCount_;
    else
        failure_ = text;
}

void UnitLink::ShowMessage(const std::string& text, const LinkReport& details) {
    if (text.empty()) {
        // A stop says this itself, in its failure.
        if (disconnecting_) return;
        // Told, not failed: what an earlier or ended operation did.
        progress_.Done();
        std::cerr << "vantrel-cli: " << Port() << ": " << ReportText(CliReport(details))
                  << std::endl;
        return;
    }
    ShowMessage(text);
    if (text == linktext::SavedMessage) return;
    failureDetails_ = ReportText(CliReport(details));
}

void UnitLink::RefreshFromMirror(int) {
    // The window's refresh shows the image through the mirror; here only the mirror is left.
    model.RebuildMirror(model.currentScene);
}

std::string UnitLink::Port() const {
    const int index = PortIndex();
    return index >= 0 ? ports_[index] : std::string();
}

int UnitLink::PortIndex() const {
    const int index = linkForm_->connection.selectedPort();
    return index >= 0 && index < static_cast<int>(ports_.size()) ? index : -1;
}

bool UnitLink::WaitFor(const std::function<bool()>& done) {
    if (StopSignals::Requested()) Stop();
    if (!failure_.empty()) return false;
    QElapsedTimer sinceStart;
    sinceStart.start();
    bool ok = false;
    bool stop = false;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(PollMs);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (StopSignals::Requested()) {
            stop = true;
            return loop.quit();
        }
        if (!failure_.empty()) return loop.quit();
        if (done()) {
            ok = true;
            return loop.quit();
        }
        if (sinceStart.elapsed() > CallLimitMs) {
            failure_ = "timed out";
            linkForm_->LinkBtnClick(ConnectButton::UnLink);
            return loop.quit();
        }
    });
    poll.start();
    loop.exec();
    progress_.Done();
    if (stop) Stop();
    return ok;
}

void UnitLink::RunEventsUntil(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer since;
    since.start();
    while (!done() && since.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, PollMs);
}

void UnitLink::Stop() {
    if (stopped_) return;
    stopped_ = true;
    Connection& connection = linkForm_->connection;
    const LinkVariables& vars = linkForm_->vars;
    const bool uploading = connection.UploadRunning();
    if (uploading) {
        connection.HoldUpload();
        RunEventsUntil([&] { return connection.InFlightAnswered(); }, StopGraceMs);
    } else if (vars.linkState == LinkConnected || vars.pendingAction != linkaction::None) {
        // Writes that wait are not sent; the one in flight, a mode call or a save is answered.
        linkForm_->writes.EmptyWriteQueue();
        linkForm_->writes.EmptyBandQueue();
        RunEventsUntil([&] { return vars.ackFlag && vars.pendingAction == linkaction::None; },
                       StopGraceMs);
    }
    LinkReport report =
        uploading ? connection.UploadReport(true) : connection.CutOperationReport(true);
    disconnecting_ = true;
    if (linkForm_->ComPort.IsOpen()) {
        linkForm_->LinkBtnClick(ConnectButton::UnLink);
        QCoreApplication::processEvents();
    }
    failure_ = StopSignals::Name();
    failureDetails_ = ReportText(CliReport(report));
}

bool UnitLink::WaitForConnected() {
    const int before = connectedCount_;
    return WaitFor([this, before] {
        return connectedCount_ > before && linkForm_->vars.linkState == LinkConnected;
    });
}

LinkOutcome UnitLink::Connect(const std::vector<std::string>& ports) {
    ports_ = ports;
    linkForm_->LinkBtnClick(ConnectButton::Link);
    if (WaitForConnected()) return LinkOutcome::Connected;
    if (stopped_) return LinkOutcome::Stopped;
    // The search ends with "Connect Failure!" too; only a unit that answered got to linking.
    const bool answered = linkForm_->vars.unitAnswered;
    linkForm_->connection.timers.Set(LinkTimer::Search, false);
    linkForm_->connection.timers.Set(LinkTimer::Transfer, false);
    return answered ? LinkOutcome::Failed : LinkOutcome::NoUnit;
}

bool UnitLink::Idle() const {
    const LinkVariables& vars = linkForm_->vars;
    return vars.linkState == LinkConnected && vars.ackFlag &&
           linkForm_->writes.queuedWrites() == 0 && linkForm_->writes.queuedBands() == 0 &&
           vars.pendingAction == linkaction::None;
}

bool UnitLink::Upload() {
    if (!WaitFor([this] { return Idle(); })) return false;
    linkForm_->RunLinkAction(linkaction::Upload);
    return WaitForConnected();
}

bool UnitLink::Write(ParamAddress address, ParamWord value) {
    if (!WaitFor([this] { return Idle(); })) return false;
    linkForm_->writer().WriteParam(address, value);
    return WaitFor([this] { return Idle(); });
}

void UnitLink::WaitForRoom() {
    // Far below the caps: the write path merges a waiting write of the same address.
    constexpr int Room = 16;
    if (linkForm_->writes.queuedWrites() < Room && linkForm_->writes.queuedBands() < Room) return;
    WaitFor([this] {
        return linkForm_->writes.queuedWrites() < 2 && linkForm_->writes.queuedBands() < 2;
    });
}

void UnitLink::PacedWriter::WriteParam(ParamAddress address, ParamWord value) {
    link_.WaitForRoom();
    link_.linkForm_->writer().WriteParam(address, value);
}

void UnitLink::PacedWriter::WriteEqBand(ParamAddress address, ParamWord value) {
    link_.WaitForRoom();
    link_.linkForm_->writer().WriteEqBand(address, value);
}

bool UnitLink::Apply(const std::function<void(ParamWriter&)>& writes) {
    if (!WaitFor([this] { return Idle(); })) return false;
    PacedWriter writer(*this);
    writes(writer);
    if (!failure_.empty()) return false;
    return WaitFor([this] { return Idle(); });
}

bool UnitLink::CallMode(int index) {
    if (!WaitFor([this] { return Idle(); })) return false;
    const int before = connectedCount_;
    linkForm_->writer().WriteParam(sysaddr::ModeCall, index);
    // The acknowledgement starts the reload; it ends connected again.
    return WaitFor([this, before] {
        return connectedCount_ > before && linkForm_->vars.linkState == LinkConnected;
    });
}

bool UnitLink::SaveMode(int index, const std::string& name) {
    if (!WaitFor([this] { return Idle(); })) return false;
    const int before = savedCount_;
    if (!linkForm_->SaveMode(index, name)) return false;
    // A stop that came after the unit confirmed the save does not undo it.
    return WaitFor([this, before] { return savedCount_ > before && Idle(); }) ||
           savedCount_ > before;
}

bool UnitLink::SendPassword(ParamAddress address, const std::string& digits) {
    // Every copy of the frames before it answered too, so the next acknowledgement is the
    // password's; the write path notes the password as the frame in flight.
    if (!WaitFor([this] { return Idle() && linkForm_->writes.LineFree(); })) return false;
    linkForm_->SendPassword(address, digits);
    return WaitFor([this] { return linkForm_->vars.ackFlag; });
}

void UnitLink::Disconnect() {
    // A stop said goodbye already.
    if (linkForm_->ComPort.IsOpen() && !stopped_) {
        // Queued writes were waited for; the goodbye goes out, then the port closes.
        disconnecting_ = true;
        linkForm_->LinkBtnClick(ConnectButton::UnLink);
        QCoreApplication::processEvents();
    }
    linkForm_->ComPort.Close();
}

}  // namespace vantrel
