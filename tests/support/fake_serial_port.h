#pragma once

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "link/serial_port.h"

namespace vantrel::testing {

// A serial port for tests: records what the editor writes, and lets the test put bytes on
// the line and fire the receive event with any count.
class FakeSerialPort : public SerialPort {
  public:
    bool Open(const std::string& name) override {
        opened.push_back(name);
        if (std::find(deadPorts.begin(), deadPorts.end(), name) != deadPorts.end()) return false;
        open_ = true;
        currentName = name;
        return true;
    }
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }

    bool Write(const Bytes& bytes, std::string* error) override {
        if (failWrites) {
            if (error) *error = "Write error";
            return false;
        }
        written.push_back(bytes);
        writtenOn.push_back(currentName);
        return true;
    }

    std::size_t BytesWaiting() const override { return incoming.size(); }

    Bytes Read(std::size_t n) override {
        n = std::min(n, incoming.size());
        Bytes out(incoming.begin(), incoming.begin() + static_cast<std::ptrdiff_t>(n));
        incoming.erase(incoming.begin(), incoming.begin() + static_cast<std::ptrdiff_t>(n));
        return out;
    }

    // Puts bytes on the line and fires the receive event with the count now waiting; while
    // the program is too busy to hear (unheardUntilPoll), only a Poll reports them.
    void Deliver(const Bytes& bytes) {
        if (unheardUntilPoll) {
            unheard.insert(unheard.end(), bytes.begin(), bytes.end());
            return;
        }
        incoming.insert(incoming.end(), bytes.begin(), bytes.end());
        if (onReceive) onReceive(incoming.size());
    }
    void Poll() override {
        if (unheard.empty()) return;
        incoming.insert(incoming.end(), unheard.begin(), unheard.end());
        unheard.clear();
        if (onReceive) onReceive(incoming.size());
    }

    void Ack() { Deliver({0xFE, 0xBB}); }

    std::vector<Bytes> TakeWritten() {
        std::vector<Bytes> out;
        out.swap(written);
        writtenOn.clear();
        return out;
    }

    std::deque<std::uint8_t> incoming;
    std::vector<Bytes> written;
    std::vector<std::string> writtenOn;
    std::vector<std::string> opened;
    std::vector<std::string> deadPorts;
    std::string currentName;
    bool failWrites = false;
    bool unheardUntilPoll = false;
    std::deque<std::uint8_t> unheard;

  private:
    bool open_ = false;
};

}  // namespace vantrel::testing
