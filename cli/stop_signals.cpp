#include "cli/stop_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>

namespace vantrel {

namespace {

int wakePair[2] = {-1, -1};  // [0] read by the program, [1] written by the handler
// The first signal taken in; read by the links running side by side on their threads.
std::atomic<int> stopSignal{0};

// Only async-signal-safe calls: write, and errno kept for the code it interrupted.
void OnStopSignal(int number) {
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t ignored = ::write(wakePair[1], &byte, 1);
    errno = saved;
}

}  // namespace

void StopSignals::Install() {
    if (wakePair[0] >= 0) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wakePair) != 0) return;
    // A handler must never block: a full pair only loses a repeated signal.
    ::fcntl(wakePair[1], F_SETFL, ::fcntl(wakePair[1], F_GETFL) | O_NONBLOCK);
    ::fcntl(wakePair[0], F_SETFL, ::fcntl(wakePair[0], F_GETFL) | O_NONBLOCK);

    auto* notifier =
        new QSocketNotifier(wakePair[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { Collect(); });

    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void StopSignals::Collect() {
    unsigned char bytes[16];
    for (;;) {
        const ssize_t got = ::read(wakePair[0], bytes, sizeof bytes);
        if (got > 0) {
            int none = 0;
            stopSignal.compare_exchange_strong(none, bytes[0]);
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        break;
    }
}

bool StopSignals::Requested() {
    return stopSignal != 0;
}

std::string StopSignals::Name() {
    const int number = stopSignal;
    switch (number) {
        case 0:
            return {};
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        default:
            return "signal " + std::to_string(number);
    }
}

int StopSignals::WakeDescriptor() {
    return wakePair[0];
}

}  // namespace vantrel
