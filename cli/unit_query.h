#pragma once

#include <optional>
#include <string>

#include "link/frame.h"
#include "link_qt/line_port.h"

namespace vantrel {

// A few single-word reads on one port, without the connect download: the hello, then one
// request at a time, each waiting for its own reply. For a quick look at a unit; the link's
// state machine is not involved, so nothing is written to the unit.
class UnitQuery {
  public:
    UnitQuery() = default;
    UnitQuery(const UnitQuery&) = delete;
    UnitQuery& operator=(const UnitQuery&) = delete;
    ~UnitQuery();

    // Opens the port and says hello; true once the unit acknowledged it, as the search waits
    // (one second). cause says why not.
    bool Open(const std::string& port, std::string& cause);
    // One request; the reply's payload, or none when no reply to that address came within
    // the link's time for one reply.
    std::optional<Bytes> Ask(ParamAddress address, const Bytes& payload = {});
    // Says goodbye and closes the port.
    void Close();

  private:
    // The frames among the bytes that arrived; acknowledgements and replies noted.
    void Take();
    bool WaitFor(const std::function<bool()>& done, int limitMs);

    LinePort port_;
    Bytes pending_;
    int acks_ = 0;
    std::optional<std::pair<ParamAddress, Bytes>> reply_;
    bool vanished_ = false;
};

}  // namespace vantrel
