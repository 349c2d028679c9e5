#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <vector>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "sim/sim_faults.h"
#include "sim/unit_line.h"
#include "sim/unit_model.h"

namespace vantrel {

struct PtyUnitServerOptions {
    SimFaults faults;
    // Also reachable under this name (a symbolic link, removed by Stop). An existing symbolic
    // link there is replaced; any other file makes Start fail.
    std::string linkPath;
    // One line per frame and reply; called on the server's thread, outside its lock.
    std::function<void(const std::string&)> log;
};

struct PtyUnitCounters {
    long framesReceived = 0;  // good frames
    long bytesReceived = 0;
    long bytesWritten = 0;
    long goodbyes = 0;  // goodbye commands heard
};

// Serves a UnitModel on a pseudo-terminal from a thread of its own, so the editor talks to it
// through its ordinary serial port code. The server keeps the terminal's other side open
// itself, so the editor can close and reopen the port as it likes.
class PtyUnitServer {
  public:
    PtyUnitServer();
    explicit PtyUnitServer(UnitModel model);
    ~PtyUnitServer();
    PtyUnitServer(const PtyUnitServer&) = delete;
    PtyUnitServer& operator=(const PtyUnitServer&) = delete;

    // False with LastError() set when the terminal or the link cannot be made.
    bool Start(const PtyUnitServerOptions& options = {});
    // Joins the thread and closes the terminal; the model keeps its state for a later Start.
    void Stop();
    bool IsRunning() const { return thread_.joinable(); }

    // The name the editor opens, e.g. /dev/pts/3.
    const std::string& PortPath() const { return portPath_; }
    const std::string& LinkPath() const { return linkPath_; }
    const std::string& LastError() const { return lastError_; }

    // A copy of the unit's state, safe while the server runs.
    UnitState Snapshot() const;
    PtyUnitCounters Counters() const;
    // Runs change on the model under the server's lock (e.g. to switch the key lock on).
    void WithModel(const std::function<void(UnitModel&)>& change);
    // Ends every fault from now on.
    void Heal();

  private:
    using Clock = std::chrono::steady_clock;
    struct ServeState;

    // The serving thread: waits for the editor's bytes, a due reply or the replug time.
    void Run();
    static int NextTimeout(const ServeState& s, Clock::time_point now);
    // False when the terminal cannot be made again, which ends the thread.
    bool PlugInAgain(ServeState& s, Clock::time_point now);
    // Feeds what the editor sent to the unit; true when the unit pulled its plug.
    bool ReadFromEditor(ServeState& s, Clock::time_point now);
    void Unplug(ServeState& s, Clock::time_point now);
    // Replies whose delay has run out join the outgoing bytes.
    static void ReleaseDelayed(ServeState& s, Clock::time_point now);
    // One write of the outgoing bytes, at the line's pace when paced.
    void WriteToEditor(ServeState& s, Clock::time_point now);
    void FlushLog(ServeState& s);
    bool Fail(const std::string& what);
    void CloseAll();
    // A fresh terminal (and the link to it); false with lastError_ set.
    bool OpenTerminal();
    void CloseTerminal();

    mutable std::mutex mutex_;
    UnitModel model_;
    std::unique_ptr<UnitLine> line_;
    PtyUnitServerOptions options_;

    int master_ = -1;
    int slaveKeeper_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::string portPath_;
    std::string linkTarget_;  // --link name, kept over an unplug
    std::string linkPath_;
    std::string lastError_;
    std::thread thread_;

    std::atomic<long> bytesReceived_{0};
    std::atomic<long> bytesWritten_{0};
};

}  // namespace vantrel
