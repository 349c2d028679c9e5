#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "link/frame.h"

namespace vantrel::testing {

// The master side of a pseudo-terminal; the editor's port opens slaveName() as if it were a
// serial line. POSIX stays here, in the tests.
class PseudoTerminal {
  public:
    PseudoTerminal() {
        fd_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (fd_ < 0 || grantpt(fd_) != 0 || unlockpt(fd_) != 0) return;
        if (const char* name = ptsname(fd_)) slaveName_ = name;
    }
    ~PseudoTerminal() {
        if (fd_ >= 0) close(fd_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool ok() const { return fd_ >= 0 && !slaveName_.empty(); }
    const std::string& slaveName() const { return slaveName_; }

    bool Write(const Bytes& bytes) {
        return ::write(fd_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }

    // Reads until n bytes have come or the time is up.
    Bytes Read(std::size_t n, std::chrono::milliseconds timeout) {
        Bytes out;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (out.size() < n) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            std::uint8_t chunk[256];
            const ssize_t got = ::read(fd_, chunk, std::min(sizeof chunk, n - out.size()));
            if (got <= 0) break;
            out.insert(out.end(), chunk, chunk + got);
        }
        return out;
    }

  private:
    int fd_ = -1;
    std::string slaveName_;
};

}  // namespace vantrel::testing
