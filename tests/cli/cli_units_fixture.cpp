/*
 * Runs the command-line program against simulated units and gathers what it printed and what the
 * units then hold. SimulatedUnits starts one server per unit and gives their port paths; RunCliOn
 * starts the program, waits for it, and only then stops the units, so their snapshots include its
 * last writes. Stopped units are not started again, so one SimulatedUnits serves one run.
 * FixtureImage is the common source of the backup file and of the later comparison.
 */
#include "tests/cli/cli_units_fixture.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <atomic>
#include <cstdlib>
#include <thread>

#include "presets/backup_file.h"

namespace vantrel::clitest {

namespace {

// A pseudo-terminal for the program's standard error, read while the program runs so that
// it never waits on a full terminal.
class TerminalCapture {
  public:
    TerminalCapture() {
        // O_NOCTTY keeps this terminal from becoming the test process's controlling terminal.
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        // On failure no reader starts and the name stays empty; Finish still closes a master that
        // was opened.
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
        name_ = QString::fromLocal8Bit(ptsname(master_));
        // Held open, so the terminal stays up between the program's writes.
        slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
        // Started last, when both descriptors are set. The 100 ms wait bounds how long the thread
        // takes to notice stop_.
        reader_ = std::thread([this] {
            while (!stop_) Read(100);
        });
    }
    ~TerminalCapture() { Finish(); }
    TerminalCapture(const TerminalCapture&) = delete;
    TerminalCapture& operator=(const TerminalCapture&) = delete;

    QString Name() const { return name_; }
    // Everything the program wrote, once it has ended.
    QString Finish() {
        // The reader is joined before the final reads, so two threads never append to text_ at
        // once; the zero-wait loop then takes what is still queued. A second call, as from the
        // destructor, finds nothing to join or close and returns the same text.
        if (reader_.joinable()) {
            stop_ = true;
            reader_.join();
            while (Read(0)) {
            }
        }
        if (slave_ >= 0) ::close(slave_);
        if (master_ >= 0) ::close(master_);
        slave_ = master_ = -1;
        // Decoded only here, as a UTF-8 character may be split between two reads.
        return QString::fromUtf8(text_);
    }

  private:
    bool Read(int waitMs) {
        pollfd fd{master_, POLLIN, 0};
        if (::poll(&fd, 1, waitMs) <= 0 || (fd.revents & POLLIN) == 0) return false;
        char buffer[4096];
        const ssize_t got = ::read(master_, buffer, sizeof buffer);
        if (got <= 0) return false;
        text_.append(buffer, static_cast<int>(got));
        return true;
    }

    int master_ = -1;
    int slave_ = -1;
    QString name_;
    QByteArray text_;
    std::atomic<bool> stop_{false};
    std::thread reader_;
};

}  // namespace

ParameterModel FixtureImage() {
    ParameterModel model;
    // Values run from 0 to 172 and neighbouring words differ: block 1, word 2 gets 29 + 10 = 39.
    for (int b = 0; b < AudioBlockCount; ++b)
        for (int i = 0; i <= LastBackupWord(b); ++i) model.SetImage(b, i, (b * 29 + i * 5) % 173);
    return model;
}

bool EqualsFixture(const UnitState& unit) {
    const ParameterModel file = FixtureImage();
    // Compares the first UploadWordCount(b) words of each block and stops at the first difference.
    for (int b = 0; b < AudioBlockCount; ++b)
        for (int i = 0; i < UploadWordCount(b); ++i)
            if (unit.blocks[b][i] != file.Image(b, i)) return false;
    return true;
}

void OwnCode(int unit, UnitState& state) {
    state.identification = {};
    state.identification.back() = static_cast<std::uint8_t>(unit + 1);
}

QString CodeOf(int unit) {
    // Unit 2 gives 00000003, matching the last byte OwnCode sets. The text has eight digits for
    // units 0 to 8.
    return QStringLiteral("0000000%1").arg(unit + 1);
}

void WriteFixtureBackup(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // Each line is scrambled on its own and the line end added after it, unscrambled. The file
    // closes on return, so it is complete for the program.
    for (const std::string& line : BuildBackupLines(FixtureImage(), DefaultBackupKey))
        file.write(QByteArray::fromStdString(ScrambleLine(line, DefaultBackupKey) + "\r\n"));
}

SimulatedUnits::SimulatedUnits(int count, const UnitsSetup& setup) {
    for (int k = 0; k < count; ++k) {
        UnitModel model;
        // Set before prepare runs, so a test can replace the code.
        OwnCode(k, model.state);
        if (setup.prepare) setup.prepare(k, model.state);
        units_.push_back(std::make_unique<PtyUnitServer>(model));
        PtyUnitServerOptions options;
        if (setup.faults) options.faults = setup.faults(k);
        // The log function is copied because the servers outlive setup, which may be a temporary.
        if (setup.log) options.log = [log = setup.log, k](const std::string& line) { log(k, line); };
        EXPECT_TRUE(units_.back()->Start(options)) << units_.back()->LastError();
    }
}

SimulatedUnits::~SimulatedUnits() {
    Stop();
}

QStringList SimulatedUnits::Ports() const {
    QStringList ports;
    for (const auto& unit : units_) ports << QString::fromStdString(unit->PortPath());
    return ports;
}

void SimulatedUnits::Stop() {
    // A filled after marks the units as stopped, so the destructor's call after RunCliOn adds no
    // second set of results.
    if (!after.empty() || units_.empty()) return;
    for (auto& unit : units_) {
        after.push_back(unit->Snapshot());
        counters.push_back(unit->Counters());
        unit->Stop();
    }
}

UnitsRun RunCliOn(SimulatedUnits& units, const QString& folder, const QStringList& args,
                  bool stderrOnTerminal) {
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("VANTREL_SYSTEM_PASSWORD"));
    env.remove(QStringLiteral("VANTREL_KEY_LOCK_PASSWORD"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(folder).filePath(QStringLiteral("config")));
    cli.setProcessEnvironment(env);
    cli.setWorkingDirectory(folder);
    TerminalCapture terminal;
    // Must come before start; the output then goes to the terminal and not to QProcess, hence the
    // two sources of err below.
    if (stderrOnTerminal) cli.setStandardErrorFile(terminal.Name());
    cli.start(QStringLiteral(VANTREL_CLI_BINARY), args);
    EXPECT_TRUE(cli.waitForStarted(5000));
    // End of input, so a read from standard input cannot wait for a user.
    cli.closeWriteChannel();
    EXPECT_TRUE(cli.waitForFinished(180000));
    UnitsRun run;
    run.exit = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    run.out = QString::fromUtf8(cli.readAllStandardOutput());
    run.err = stderrOnTerminal ? terminal.Finish() : QString::fromUtf8(cli.readAllStandardError());
    units.Stop();
    run.after = units.after;
    run.counters = units.counters;
    return run;
}

}  // namespace vantrel::clitest
