/*
 * Plays the unit on a pseudo-terminal, served by a thread of its own. Start opens the terminal and
 * a wake-up pipe and launches Run; Stop writes to the pipe, joins the thread and then closes
 * everything. Run waits in poll, feeds what the editor sends to line_ and gathers replies in
 * ServeState, from where WriteToEditor sends them, at line speed when paced. mutex_ guards model_
 * and line_, which callers on other threads reach through Snapshot, Counters, Heal and WithModel.
 */
#include "sim/pty_unit_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

namespace vantrel {

namespace {

using Clock = std::chrono::steady_clock;

// One byte on the line at 57600 baud, 10 bits a byte.
constexpr auto ByteTime = std::chrono::nanoseconds(1'000'000'000LL * LineBitsPerByte / LineBaud);
// Paced replies leave in small bursts; the rate stays that of the line.
constexpr std::size_t PacedBurst = 8;
// A late wake-up is caught up on, unless the line was idle this long.
constexpr auto PacingSlack = std::chrono::milliseconds(20);
// The editor sends a frame in one write; a part that stays alone this long is dropped.
constexpr auto PartialFrameTimeout = std::chrono::milliseconds(250);
// Also the most an unpaced write sends at once, since reading and writing share one buffer.
constexpr std::size_t ReadChunk = 512;

void SetCloseOnExec(int fd) {
    fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
}

// Rounds up, because rounding down would make poll return early and spin through the last
// fraction: 0.3 ms becomes 1. The cap of 1000 only means an extra wake-up, after which the rest is
// worked out again.
int MillisecondsUntil(Clock::time_point when, Clock::time_point now) {
    if (when <= now) return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(when - now).count();
    return static_cast<int>(std::min<long long>(ms, 1000));
}

// A negative value means no limit, as in poll: -1 and 40 give 40, -1 and -1 give -1.
int EarlierTimeout(int a, int b) {
    if (a < 0) return b;
    if (b < 0) return a;
    return std::min(a, b);
}

}  // namespace

PtyUnitServer::PtyUnitServer() = default;

PtyUnitServer::PtyUnitServer(UnitModel model) : model_(std::move(model)) {}

PtyUnitServer::~PtyUnitServer() {
    Stop();
}

// Call it straight after the failing call: errno is read first, before the close calls in CloseAll
// can change it.
bool PtyUnitServer::Fail(const std::string& what) {
    lastError_ = what + ": " + std::strerror(errno);
    CloseAll();
    return false;
}

void PtyUnitServer::CloseAll() {
    CloseTerminal();
    for (int* fd : {&wakeRead_, &wakeWrite_}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
    portPath_.clear();
}

// Runs at Start and again after an unplug, when the system may hand out another path; the link is
// then made anew. A failure closes whatever was already open.
bool PtyUnitServer::OpenTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) return Fail("posix_openpt");
    if (grantpt(master_) != 0) return Fail("grantpt");
    if (unlockpt(master_) != 0) return Fail("unlockpt");
    const char* name = ptsname(master_);
    if (!name) return Fail("ptsname");
    // Copied at once, since ptsname returns a static buffer that a later call may overwrite.
    portPath_ = name;

    // Held open for the server's life: without it the master reports a hang-up whenever the
    // editor closes the port.
    slaveKeeper_ = open(portPath_.c_str(), O_RDWR | O_NOCTTY);
    if (slaveKeeper_ < 0) return Fail("open " + portPath_);
    termios raw{};
    if (tcgetattr(slaveKeeper_, &raw) != 0) return Fail("tcgetattr");
    // Raw mode turns off echo, line editing and newline translation, which would alter binary
    // frames.
    cfmakeraw(&raw);
    cfsetispeed(&raw, B57600);
    cfsetospeed(&raw, B57600);
    if (tcsetattr(slaveKeeper_, TCSANOW, &raw) != 0) return Fail("tcsetattr");
    // With a full terminal buffer, write now fails with EAGAIN instead of blocking the loop and
    // with it Stop.
    if (fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK) != 0) return Fail("fcntl");
    for (int fd : {master_, slaveKeeper_}) SetCloseOnExec(fd);

    if (!linkTarget_.empty()) {
        struct stat st {};
        // lstat looks at the link itself, so a leftover link whose terminal is gone is found and
        // replaced too.
        if (lstat(linkTarget_.c_str(), &st) == 0) {
            if (!S_ISLNK(st.st_mode)) {
                // lstat succeeded, so errno is set by hand for the message in Fail. Anything that
                // is not a link is left in place.
                errno = EEXIST;
                return Fail("link " + linkTarget_);
            }
            unlink(linkTarget_.c_str());
        }
        if (symlink(portPath_.c_str(), linkTarget_.c_str()) != 0)
            return Fail("link " + linkTarget_);
        // Set only once the link exists, so CloseTerminal removes no link that was not made here.
        linkPath_ = linkTarget_;
    }
    return true;
}

// Leaves the wake-up pipe open, because Unplug calls this from the running thread, which Stop must
// still be able to wake.
void PtyUnitServer::CloseTerminal() {
    for (int* fd : {&master_, &slaveKeeper_}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
    if (!linkPath_.empty()) unlink(linkPath_.c_str());
    linkPath_.clear();
}

bool PtyUnitServer::Start(const PtyUnitServerOptions& options) {
    // A running server keeps its old options; the new ones are ignored.
    if (IsRunning()) return true;
    lastError_.clear();
    options_ = options;
    linkTarget_ = options.linkPath;
    if (!OpenTerminal()) return false;

    int wake[2];
    if (pipe(wake) != 0) return Fail("pipe");
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    for (int fd : {wakeRead_, wakeWrite_}) SetCloseOnExec(fd);

    {
        std::lock_guard lock(mutex_);
        // Each start gets a new line, while model_ keeps its state across Stop and Start.
        line_ = std::make_unique<UnitLine>(model_, options.faults);
    }
    // Comes last, because Run uses line_ and the descriptors without checking them.
    thread_ = std::thread(&PtyUnitServer::Run, this);
    return true;
}

void PtyUnitServer::Heal() {
    std::lock_guard lock(mutex_);
    if (line_) line_->Heal();
}

// The thread has to be joined before the descriptors are closed, as it still polls them. Don't
// call this from the log callback: that runs on the serving thread, which cannot join itself.
void PtyUnitServer::Stop() {
    if (thread_.joinable()) {
        const char byte = 0;
        [[maybe_unused]] ssize_t ignored = write(wakeWrite_, &byte, 1);
        thread_.join();
    }
    CloseAll();
}

UnitState PtyUnitServer::Snapshot() const {
    std::lock_guard lock(mutex_);
    return model_.state;
}

PtyUnitCounters PtyUnitServer::Counters() const {
    PtyUnitCounters counters;
    {
        std::lock_guard lock(mutex_);
        if (line_) {
            counters.framesReceived = line_->Counters().framesReceived;
            counters.goodbyes = line_->Counters().goodbyes;
        }
    }
    // Read after the lock is released, so they can include bytes that came in after the frame
    // counts were taken.
    counters.bytesReceived = bytesReceived_;
    counters.bytesWritten = bytesWritten_;
    return counters;
}

void PtyUnitServer::WithModel(const std::function<void(UnitModel&)>& change) {
    std::lock_guard lock(mutex_);
    // Runs under the lock, so a slow change holds up the replies to the editor.
    change(model_);
}

// What the serving thread carries from one wake-up to the next.
struct PtyUnitServer::ServeState {
    bool paced = false;
    std::deque<std::uint8_t> out;  // bytes for the editor, in order
    // Filled while mutex_ is held and handed on by FlushLog without it, so the log callback may
    // itself ask for a Snapshot.
    std::vector<std::string> logLines;
    std::uint8_t buffer[ReadChunk];
    // When the bytes written so far would have left a real line; paced writes wait for it.
    Clock::time_point lineFreeAt = Clock::now();
    Clock::time_point lastReceived = Clock::now();
    // False after a write found the buffer full; poll then watches for POLLOUT.
    bool masterWritable = true;
    bool partialFrame = false;
    std::vector<std::pair<Clock::time_point, Bytes>> delayed;
    Clock::time_point replugAt{};
    bool unplugged = false;
};

void PtyUnitServer::Run() {
    ServeState s;
    s.paced = options_.faults.paced;
    {
        std::lock_guard lock(mutex_);
        // The callback refers to s on this thread's stack, so it is taken off again before Run
        // returns.
        if (options_.log)
            line_->log = [&logLines = s.logLines](const std::string& l) { logLines.push_back(l); };
    }

    while (true) {
        const int timeout = NextTimeout(s, Clock::now());
        pollfd fds[2] = {
            {wakeRead_, POLLIN, 0},
            {master_, static_cast<short>(POLLIN | (s.masterWritable ? 0 : POLLOUT)), 0},
        };
        // While unplugged there is no terminal to watch, so only the pipe is polled and the
        // timeout brings the replug.
        if (poll(fds, s.unplugged ? 1 : 2, timeout) < 0 && errno != EINTR) break;
        if (fds[0].revents != 0) break;
        const Clock::time_point now = Clock::now();

        if (s.unplugged) {
            if (now < s.replugAt) continue;
            if (!PlugInAgain(s, now)) break;
            continue;
        }
        const pollfd& terminal = fds[1];

        if (terminal.revents & POLLIN) {
            // True means the terminal was just closed, so the rest of this pass has nothing to
            // write to.
            if (ReadFromEditor(s, now)) continue;
        } else if (terminal.revents & (POLLHUP | POLLERR)) {
            // Nobody holds the other side (should not happen while slaveKeeper_ is open).
            poll(nullptr, 0, 10);
        }
        if (terminal.revents & POLLOUT) s.masterWritable = true;

        // Before the write, so that bytes now due can leave in the same pass.
        ReleaseDelayed(s, now);
        if (s.partialFrame && now - s.lastReceived >= PartialFrameTimeout) {
            std::lock_guard lock(mutex_);
            line_->DropPartialFrame();
            s.partialFrame = false;
        }
        WriteToEditor(s, now);
        FlushLog(s);
    }

    std::lock_guard lock(mutex_);
    line_->log = nullptr;
}

int PtyUnitServer::NextTimeout(const ServeState& s, Clock::time_point now) {
    int timeout = -1;
    // With a full buffer no time is set here, since POLLOUT does the waking; a timeout of 0 would
    // spin.
    if (!s.out.empty() && s.masterWritable)
        timeout = s.paced ? MillisecondsUntil(s.lineFreeAt, now) : 0;
    if (s.partialFrame)
        timeout =
            EarlierTimeout(timeout, MillisecondsUntil(s.lastReceived + PartialFrameTimeout, now));
    for (const auto& [due, bytes] : s.delayed)
        timeout = EarlierTimeout(timeout, MillisecondsUntil(due, now));
    if (s.unplugged) timeout = EarlierTimeout(timeout, MillisecondsUntil(s.replugAt, now));
    return timeout;
}

bool PtyUnitServer::PlugInAgain(ServeState& s, Clock::time_point now) {
    s.unplugged = false;
    // On failure Run ends, and the reason stays in lastError_.
    if (!OpenTerminal()) return false;
    s.masterWritable = true;
    s.lineFreeAt = now;
    if (options_.log) options_.log("plugged in again at " + portPath_);
    return true;
}

bool PtyUnitServer::ReadFromEditor(ServeState& s, Clock::time_point now) {
    const ssize_t n = read(master_, s.buffer, sizeof s.buffer);
    if (n <= 0) return false;
    bytesReceived_ += n;
    s.lastReceived = now;
    Bytes reply;
    bool unplug = false;
    {
        std::lock_guard lock(mutex_);
        reply = line_->Feed(std::span(s.buffer, static_cast<std::size_t>(n)));
        s.partialFrame = line_->HasPartialFrame();
        // Delays count from this wake-up, not from when the reply is written.
        for (DelayedBytes& d : line_->TakeDelayed())
            s.delayed.push_back({now + std::chrono::milliseconds(d.delayMs), std::move(d.bytes)});
        unplug = line_->TakeUnplug();
    }
    s.out.insert(s.out.end(), reply.begin(), reply.end());
    if (!unplug) return false;
    Unplug(s, now);
    return true;
}

void PtyUnitServer::Unplug(ServeState& s, Clock::time_point now) {
    // Whatever was on its way is lost with the line.
    s.out.clear();
    s.delayed.clear();
    s.partialFrame = false;
    {
        std::lock_guard lock(mutex_);
        line_->DropPartialFrame();
    }
    // Removes the link as well, so the port vanishes for the editor as if the cable were pulled.
    CloseTerminal();
    s.unplugged = true;
    s.replugAt = now + std::chrono::seconds(options_.faults.unplugSeconds);
    // The caller skips the rest of its pass, so the log is flushed here.
    FlushLog(s);
}

void PtyUnitServer::ReleaseDelayed(ServeState& s, Clock::time_point now) {
    // Goes through in order of arrival: two entries that are both due leave in the order they were
    // queued, even if the second was due earlier.
    for (auto it = s.delayed.begin(); it != s.delayed.end();) {
        if (it->first <= now) {
            s.out.insert(s.out.end(), it->second.begin(), it->second.end());
            it = s.delayed.erase(it);
        } else {
            ++it;
        }
    }
}

void PtyUnitServer::WriteToEditor(ServeState& s, Clock::time_point now) {
    if (s.out.empty() || !s.masterWritable || (s.paced && now < s.lineFreeAt)) return;
    const std::size_t n = std::min(s.out.size(), s.paced ? PacedBurst : sizeof s.buffer);
    std::copy_n(s.out.begin(), n, s.buffer);
    const ssize_t written = write(master_, s.buffer, n);
    if (written > 0) {
        // write may take fewer bytes than offered; the rest stays at the front for the next pass.
        s.out.erase(s.out.begin(), s.out.begin() + written);
        bytesWritten_ += written;
        // If the line was free 5 ms ago, the old time stands and the delay is made up. After 30 ms
        // it restarts from now, so idle time does not turn into a burst above line speed.
        if (now > s.lineFreeAt + PacingSlack) s.lineFreeAt = now;
        // A burst of 8 bytes at about 174 microseconds each keeps the line busy for about 1.4 ms.
        s.lineFreeAt += ByteTime * written;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        s.masterWritable = false;
    } else if (written < 0 && errno != EINTR) {
        // Other errors drop the waiting bytes; kept, they would make the loop retry the failing
        // write over and over.
        s.out.clear();
    }
}

void PtyUnitServer::FlushLog(ServeState& s) {
    if (s.logLines.empty() || !options_.log) return;
    for (const std::string& l : s.logLines) options_.log(l);
    s.logLines.clear();
}

}  // namespace vantrel
