#pragma once

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "link/frame.h"

namespace vantrel::testing {

// Opens a terminal the way a serial program does: raw, 8 bits, no echo. -1 on failure.
inline int OpenRawPort(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return -1;
    termios t{};
    if (tcgetattr(fd, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(fd, TCSANOW, &t);
    }
    return fd;
}

inline bool WriteAll(int fd, const Bytes& bytes) {
    return write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

// Reads until want bytes have come or the limit has passed; never blocks longer.
inline Bytes ReadFor(int fd, std::size_t want, std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + limit;
    Bytes got;
    while (got.size() < want) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        std::uint8_t buffer[512];
        const ssize_t n = read(fd, buffer, std::min(sizeof buffer, want - got.size()));
        if (n == 0) break;  // the writer has gone
        if (n > 0) got.insert(got.end(), buffer, buffer + n);
    }
    return got;
}

}  // namespace vantrel::testing
