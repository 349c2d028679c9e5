#include "cli/passwords_in.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "cli/stop_signals.h"

namespace vantrel {

namespace {

// What was read past the last line end; standard input is read here only.
std::string& Unread() {
    static std::string unread;
    return unread;
}

// Waits for input or a stop; false on a stop. With several units the main thread may take
// the stop's byte from the pipe first, so the flag is looked at every tenth of a second too.
bool WaitForInput() {
    for (;;) {
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {StopSignals::WakeDescriptor(), POLLIN, 0}};
        const nfds_t count = fds[1].fd >= 0 ? 2 : 1;
        if (::poll(fds, count, 100) < 0) {
            if (errno == EINTR) continue;
            return true;  // the read below reports the trouble
        }
        if (StopSignals::Requested()) return false;
        if (count == 2 && fds[1].revents != 0) {
            StopSignals::Collect();
            if (StopSignals::Requested()) return false;
        }
        if (fds[0].revents != 0) return true;
    }
}

}  // namespace

std::optional<std::string> ReadStdinLine() {
    std::string& unread = Unread();
    for (;;) {
        if (const auto end = unread.find('\n'); end != std::string::npos) {
            std::string line = unread.substr(0, end);
            unread.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
        if (StopSignals::Requested() || !WaitForInput()) return std::nullopt;
        char buffer[256];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            // The last line may lack its line end.
            if (unread.empty()) return std::nullopt;
            std::string line;
            line.swap(unread);
            if (line.back() == '\r') line.pop_back();
            return line;
        }
        unread.append(buffer, static_cast<std::size_t>(got));
    }
}

std::optional<std::string> PasswordSource::Get(const char* variable, const char* prompt) const {
    if (const char* value = std::getenv(variable); value && *value) return std::string(value);
    if (fromStdin_) return ReadStdinLine();
    if (!isatty(STDIN_FILENO)) return std::nullopt;
    // A person at a terminal: ask, with the echo off, and put the echo back whatever ends
    // the prompt, a stop signal included.
    std::fprintf(stderr, "%s: ", prompt);
    std::fflush(stderr);
    termios saved{};
    const bool canHide = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (canHide) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::optional<std::string> line = ReadStdinLine();
    if (canHide) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::fputc('\n', stderr);
    return line;
}

}  // namespace vantrel
