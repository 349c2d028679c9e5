#pragma once

// vantrel-cli run as a program against simulated units: each unit on a pseudo-terminal of its
// own at line rate, the backup file the suites restore, and the program's run.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "params/parameter_model.h"
#include "sim/pty_unit_server.h"

namespace vantrel::clitest {

// A backup's words, each one set and none left at the unit's start value.
ParameterModel FixtureImage();
// The unit holds the fixture's words, as a restore of it leaves them.
bool EqualsFixture(const UnitState& unit);
// A management code of unit k's own: 0000000(k+1).
void OwnCode(int unit, UnitState& state);
QString CodeOf(int unit);
// The fixture as a backup file with the editor's default key.
void WriteFixtureBackup(const QString& path);

struct UnitsSetup {
    // Each unit's state, by number, after its own management code is set.
    std::function<void(int, UnitState&)> prepare = nullptr;
    std::function<SimFaults(int)> faults = nullptr;          // each unit's faults, by number
    // Each unit's log lines (frames heard, replies), on that unit's thread.
    std::function<void(int, const std::string&)> log = nullptr;
};

// Unit k has the management code CodeOf(k).
class SimulatedUnits {
  public:
    explicit SimulatedUnits(int count, const UnitsSetup& setup = {});
    ~SimulatedUnits();
    SimulatedUnits(const SimulatedUnits&) = delete;
    SimulatedUnits& operator=(const SimulatedUnits&) = delete;

    QStringList Ports() const;
    // Stops every unit; after and counters then hold what each one holds and heard.
    void Stop();
    std::vector<UnitState> after;
    std::vector<PtyUnitCounters> counters;

  private:
    std::vector<std::unique_ptr<PtyUnitServer>> units_;
};

// A run against simulated units: what the program printed, then what each unit holds and
// heard, in the units' order.
struct UnitsRun {
    int exit = -1;  // -1: it did not end by itself
    QString out;
    QString err;
    std::vector<UnitState> after;
    std::vector<PtyUnitCounters> counters;
};

// Runs vantrel-cli in folder, with its config folder there, no passwords in its environment
// and its standard input at its end, then stops the units and reads them. With
// stderrOnTerminal its standard error is a pseudo-terminal and err all that the terminal was
// sent.
UnitsRun RunCliOn(SimulatedUnits& units, const QString& folder, const QStringList& args,
                  bool stderrOnTerminal = false);

}  // namespace vantrel::clitest
