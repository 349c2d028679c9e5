/*
 * Passes port calls on to a serial or a network port, picked by the name given to Open. The choice
 * holds until the next Open, and events of both ports come back through the same forwarding
 * handlers. Before the first Open, calls go to the serial port.
 */
#include "link_qt/line_port.h"

namespace vantrel {

LinePort::LinePort() {
    // Looks up onReceive at each event, so it may be set or replaced after construction.
    serial_.onReceive = [this](std::size_t count) {
        if (onReceive) onReceive(count);
    };
    serial_.onVanished = [this](const std::string& name) {
        if (onVanished) onVanished(name);
    };
}

SerialPort& LinePort::Active() {
    return onNetwork_ ? static_cast<SerialPort&>(*network_) : serial_;
}

const SerialPort& LinePort::Active() const {
    return onNetwork_ ? static_cast<const SerialPort&>(*network_) : serial_;
}

bool LinePort::Open(const std::string& name) {
    // Closes the old line while both ports can still be reached, before the choice changes.
    Close();
    loadFailure_.clear();
    onNetwork_ = false;
    if (IsNetworkPortName(name)) {
        if (!network_) {
            network_ = LoadNetworkPort(&loadFailure_);
            // With network_ still null, onNetwork_ must stay false, or Active() would dereference
            // null; the next network name tries the load again.
            if (!network_) return false;
            network_->onReceive = serial_.onReceive;
            network_->onVanished = serial_.onVanished;
            network_->onConnectFailed = [this](const std::string& port, const std::string& cause) {
                if (onOpenFailed) onOpenFailed(port, cause);
            };
        }
        onNetwork_ = true;
    }
    return Active().Open(name);
}

void LinePort::Close() {
    serial_.Close();
    if (network_) network_->Close();
}

bool LinePort::IsOpen() const {
    return Active().IsOpen();
}

bool LinePort::Write(const Bytes& bytes, std::string* error) {
    return Active().Write(bytes, error);
}

std::size_t LinePort::BytesWaiting() const {
    return Active().BytesWaiting();
}

Bytes LinePort::Read(std::size_t n) {
    return Active().Read(n);
}

void LinePort::Poll() {
    Active().Poll();
}

std::string LinePort::OpenFailureCause() const {
    // After a failed load Active() is the serial port, which knows nothing of that failure.
    if (!loadFailure_.empty()) return loadFailure_;
    return Active().OpenFailureCause();
}

}  // namespace vantrel
