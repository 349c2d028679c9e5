// vantrel-cli as a program against simulated units, each served on a pseudo-terminal of its
// own (the server behind vantrel-unit-sim), one case per command and per failure.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "params/parameter_names.h"
#include "presets/backup_file.h"
#include "sim/pty_unit_server.h"
#include "tests/support/pseudo_terminal.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <sys/stat.h>

namespace vantrel {
namespace {

// Runs the command-line program as a child process and compares its exit code, its two output
// streams and the state of the units it spoke to with what is expected. RunCase turns one row of
// the Cases table into running units, files, arguments and an environment, waits for the program
// to end, and hands an Outcome to the row's check. The units' state is copied before the program
// starts and again before they are stopped, so a check can tell a changed word from an untouched
// one. The three CliStopTest tests drive the process themselves, because they have to send a
// signal at a moment read from the unit's state or from a terminal. FixtureImage ties the restore
// tests together: it fills the backup file and later tells whose words a block holds.
constexpr int Users = 0;
constexpr int UserLevelWord = 12;  // 090C
constexpr int KeyLockWord = 13;    // 090D
// The simulated unit accepts this one: saves and level changes made with it succeed, while another
// value ends in exit code 5. The checks also search the program's output for it, to see that it is
// not printed.
const QString SimSystemPassword = QStringLiteral("888888");
const QString SimKeyLockPassword = QStringLiteral("1688");

// What a case saw: the program's answer and each unit before and after.
struct Outcome {
    // Stays -1 when the program did not end normally. The table expects codes from 0 to 5 and the
    // signal tests expect 130, so a crash cannot pass for an expected exit.
    int exit = -1;
    QString out;
    QString err;
    // The case's temporary folder. It exists while the check runs but is deleted when RunCase
    // returns, so the test body must not look for files through the Outcome it gets back.
    QDir dir;
    // before, after, counters and ports share one index, the unit's number in the case: after[1]
    // belongs to the unit that {unit1} names in the arguments.
    std::vector<UnitState> before;
    std::vector<UnitState> after;
    std::vector<PtyUnitCounters> counters;
    QString port(std::size_t unit) const { return ports.at(unit); }
    QStringList ports;
};

// Chooses the file RunCase writes before the run. The three backup kinds all become site.Nddt, so
// a case's arguments do not show whether the file is good; RewFile becomes rew.txt and BadRewFile
// bad.txt.
enum class Fixture { None, GoodBackup, DamagedBackup, MovedWordBackup, RewFile, BadRewFile };

// The rows of Cases fill these members by position, so their order is part of the table: a new
// member belongs at the end with a default, or the rows that reach past its place would shift. A
// row that needs only a late member passes Fixture::None, nullptr or {} for the ones before it.
struct CliCase {
    const char* name;
    int units;
    QStringList args;  // {unit0}, {unit1}, {missing} and {dir} are filled in
    int exit;
    // Called once for every row without a test for null, and an empty std::function throws when
    // called. A row with nothing to check beyond the exit code therefore passes an empty lambda.
    std::function<void(const Outcome&)> check;
    Fixture file = Fixture::None;
    std::function<void(UnitState&)> prepare = nullptr;  // every unit's state before the run
    SimFaults faults = {};                              // unit 0 only
    // Inserted after RunCase has removed the password variables and set the configuration folder,
    // so a row's entry wins over both.
    QMap<QString, QString> env = {};
    // What the program reads on standard input. The channel is closed after it, so with the
    // default empty value a read meets the end of input instead of waiting.
    QByteArray input = {};
    // More files in the case's folder, made before the run.
    std::function<void(const QDir&)> files = nullptr;
};

// The words the fixture backup carries: unlike any unit's, so a restore shows.
ParameterModel FixtureImage() {
    // Word i of block b is (b * 31 + i * 7) % 181, which keeps values within 0 to 180 and sets
    // neighbouring words and blocks apart. Block 1 word 2 gives 31 + 14 = 45; block 3 word 20
    // gives 233 % 181 = 52.
    ParameterModel model;
    // LastBackupWord is an inclusive last index, hence the <=. The comparisons after a restore
    // stop at UploadWordCount instead, because a backup may list words that an upload does not
    // send.
    for (int b = 0; b < AudioBlockCount; ++b)
        for (int i = 0; i <= LastBackupWord(b); ++i) model.SetImage(b, i, (b * 31 + i * 7) % 181);
    return model;
}

// Builds the backup as plain lines, alters one of them if the kind asks for it, and scrambles
// last. The alteration has to come before the scrambling: the file then still decodes with the
// default key and is refused for its contents, not for being unreadable.
void WriteFixture(const QString& path, Fixture kind) {
    std::vector<std::string> lines = BuildBackupLines(FixtureImage(), DefaultBackupKey);
    if (kind == Fixture::MovedWordBackup) {
        // One digit of an address changed: the value lands on the next word, the checksum
        // over the values still holds.
        std::string& line = lines[9];
        const auto blank = line.find(' ');
        // The expression 9 ^ 8 is 1, so the text before the first blank becomes "1", while
        // substr(blank) keeps the blank and the value as they were. The line has to contain a
        // blank, since substr throws when find returned npos.
        line = std::to_string(9 ^ 8) + line.substr(blank);
    }
    if (kind == Fixture::DamagedBackup) {
        // One value one higher: the checksum no longer matches.
        std::string& line = lines[10];
        const auto blank = line.find(' ');
        // Flipping the lowest bit moves the value by exactly one in either direction: 14 becomes
        // 15 and 15 becomes 14. The address and the blank in front are kept, so the value is the
        // sole difference from a good file.
        line = line.substr(0, blank + 1) + std::to_string(std::stoi(line.substr(blank + 1)) ^ 1);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The line end is added after scrambling, so it stays readable as a line end in the file and
    // the lines can be split before they are decoded.
    for (const std::string& line : lines)
        file.write(QByteArray::fromStdString(ScrambleLine(line, DefaultBackupKey) + "\r\n"));
}

// True when a unit holds the whole restored file. Only the first UploadWordCount words of a block
// are compared, since the words after them are not part of an upload and may keep the unit's own
// values.
bool BlocksEqualFixture(const UnitState& unit) {
    const ParameterModel model = FixtureImage();
    for (int b = 0; b < AudioBlockCount; ++b)
        for (int i = 0; i < UploadWordCount(b); ++i)
            if (unit.blocks[b][i] != model.Image(b, i)) return false;
    return true;
}

// Writes the identification as the program prints its management code: two digits a byte, padded
// with a zero, in upper case. A byte 0x0A gives "0A"; without the padding it would shrink to "A"
// and the text would no longer match.
QString Hex(const UnitState& unit) {
    QString id;
    for (auto byte : unit.identification)
        id += QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0'));
    return id.toUpper();
}

// Carries out one row from start to end. Checks in here are EXPECT and not ASSERT because
// googletest allows ASSERT only in functions that return void; a failed step is recorded and the
// run goes on to its Outcome.
Outcome RunCase(const CliCase& c) {
    Outcome outcome;
    // Declared before the units, so it is destroyed after them: the folder outlives the servers
    // and the child process.
    QTemporaryDir temp;
    outcome.dir = QDir(temp.path());
    std::vector<std::unique_ptr<PtyUnitServer>> units;
    for (int k = 0; k < c.units; ++k) {
        UnitModel model;
        if (c.prepare) c.prepare(model.state);
        // Copied after prepare has run and before the server gets the model, so before is the
        // state the program finds, prepared changes included, and not the model's default.
        outcome.before.push_back(model.state);
        units.push_back(std::make_unique<PtyUnitServer>(model));
        PtyUnitServerOptions options;
        // Faults strike the first unit alone. In a case with two units the second therefore
        // answers normally, whatever the row asks for.
        if (k == 0) options.faults = c.faults;
        EXPECT_TRUE(units.back()->Start(options)) << units.back()->LastError();
        // The port path is read after Start, because the pseudo-terminal gets its name when the
        // server opens it. The arguments can be filled in only once these paths are known.
        outcome.ports << QString::fromStdString(units.back()->PortPath());
    }
    const QString backup = temp.filePath(QStringLiteral("site.Nddt"));
    if (c.file == Fixture::GoodBackup || c.file == Fixture::DamagedBackup ||
        c.file == Fixture::MovedWordBackup)
        WriteFixture(backup, c.file);
    // The good file holds one complete filter line; the bad one stops after "Gain" with no value.
    // The QFile is local to this block, so it is closed and its bytes are on disk before the
    // program starts.
    if (c.file == Fixture::RewFile || c.file == Fixture::BadRewFile) {
        QFile rew(temp.filePath(c.file == Fixture::RewFile ? "rew.txt" : "bad.txt"));
        EXPECT_TRUE(rew.open(QIODevice::WriteOnly));
        rew.write(c.file == Fixture::RewFile
                      ? "Filter  1: ON  PK       Fc   1000 Hz  Gain  -3.0 dB  Q  1.41\n"
                      : "Filter  1: ON  PK       Fc   1000 Hz  Gain\n");
    }

    // Runs after the fixture files are written and before the program starts, so a row can add a
    // settings file, a folder or a pipe that the program meets at its first look.
    if (c.files) c.files(outcome.dir);
    QStringList args;
    // Taken by value on purpose: replace works in place, and the arguments in c belong to the
    // shared table.
    for (QString arg : c.args) {
        // Only the units this case started are filled in. A {unit1} in a row with one unit would
        // reach the program as that literal text, so the units count has to match the
        // placeholders.
        for (int k = 0; k < c.units; ++k)
            arg.replace(QStringLiteral("{unit%1}").arg(k), outcome.ports[k]);
        // Nothing creates this path, so it stands for a port that does not exist, as an unplugged
        // adapter would leave it.
        arg.replace(QStringLiteral("{missing}"), temp.filePath(QStringLiteral("no-such-port")));
        arg.replace(QStringLiteral("{dir}"), temp.path());
        args << arg;
    }
    QProcess cli;
    // Starts from the tester's own environment, so the program still finds its libraries, and then
    // takes out both passwords. A password set in the tester's shell would otherwise let the cases
    // that expect a refusal succeed.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("VANTREL_SYSTEM_PASSWORD"));
    env.remove(QStringLiteral("VANTREL_KEY_LOCK_PASSWORD"));
    // The editor's settings of this machine stay out of the run.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), temp.filePath(QStringLiteral("config")));
    for (auto it = c.env.begin(); it != c.env.end(); ++it) env.insert(it.key(), it.value());
    cli.setProcessEnvironment(env);
    cli.setWorkingDirectory(temp.path());
    cli.start(QStringLiteral(VANTREL_CLI_BINARY), args);
    EXPECT_TRUE(cli.waitForStarted(5000));
    // Input is written in one go and the channel closed at once. A program that asks again, or
    // asks where no answer was planned, then reads the end of input and does not hang until the
    // timeout.
    cli.write(c.input);
    cli.closeWriteChannel();
    // The limit is long because some cases wait for the program's own timeouts on a silent unit.
    // QProcess collects both streams meanwhile, so a long dump does not block on a full pipe.
    EXPECT_TRUE(cli.waitForFinished(120000));
    outcome.exit = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    outcome.out = QString::fromUtf8(cli.readAllStandardOutput());
    outcome.err = QString::fromUtf8(cli.readAllStandardError());
    // The program has ended by now, so the snapshot is what it left behind. State and counters are
    // read before Stop, and the checks run after the units are stopped.
    for (auto& unit : units) {
        outcome.after.push_back(unit->Snapshot());
        outcome.counters.push_back(unit->Counters());
        unit->Stop();
    }
    {
        // A failed check shows what the program said.
        SCOPED_TRACE("exit " + std::to_string(outcome.exit) + "\nstdout:\n" +
                     outcome.out.toStdString() + "stderr:\n" + outcome.err.toStdString());
        // A failed ASSERT inside the check leaves only the check's own function. RunCase still
        // returns, and the test body still compares the exit code.
        c.check(outcome);
    }
    // The temporary folder goes with the case; a check that looks at files ran above.
    return outcome;
}

// googletest finds this overload by argument-dependent lookup and uses it to print the parameter.
// Without it, test listings and failures would show the raw bytes of the struct in place of the
// case's name.
void PrintTo(const CliCase& c, std::ostream* os) {
    *os << c.name;
}

// Holds no state of its own, since each case builds its units and folder in RunCase. It exists to
// give the parameterised test its type.
class CliEndToEndTest : public ::testing::TestWithParam<CliCase> {};

TEST_P(CliEndToEndTest, Runs) {
    const CliCase& c = GetParam();
    const Outcome o = RunCase(c);
    // Compared last, after the row's check, so a wrong exit code is reported together with
    // whatever the check found. Both streams are added here because the trace in RunCase has
    // already ended.
    EXPECT_EQ(o.exit, c.exit) << "stdout:\n"
                              << o.out.toStdString() << "stderr:\n"
                              << o.err.toStdString();
}

// Fails if the case's folder holds a file besides the allowed ones. Hidden files are listed too,
// so a partly written temporary file under a dotted name is also noticed. Folders do not count,
// which leaves the configuration folder out of it.
void NoFilesBut(const Outcome& o, const QStringList& allowed) {
    QStringList files = o.dir.entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& name : allowed) files.removeAll(name);
    EXPECT_TRUE(files.isEmpty()) << files.join(QLatin1Char(' ')).toStdString();
}

// Stronger than comparing state: even a greeting or a read, which changes nothing in the unit,
// would count as bytes. Use it where the program must refuse before it speaks to a port, and
// SameBlocks where reading first is allowed.
void NothingReceived(const Outcome& o) {
    for (const PtyUnitCounters& c : o.counters) EXPECT_EQ(c.bytesReceived, 0);
}

// Looks at both streams, since a verbose log and an error message may go to different ones.
// Several rows add --verbose, so that the password would show if the log carried the exchange as
// it is.
void Hides(const Outcome& o, const QString& secret) {
    EXPECT_FALSE(o.out.contains(secret)) << o.out.toStdString();
    EXPECT_FALSE(o.err.contains(secret)) << o.err.toStdString();
}

// The unit's word behind a readable name, in the scene it plays.
int UnitWord(const UnitState& unit, const char* name) {
    const ParameterName* word = FindParameter(std::string_view(name));
    EXPECT_NE(word, nullptr) << name;
    // The EXPECT above records the unknown name but does not stop, so this return is what prevents
    // a null pointer from being read. A raw step is not negative, so -1 also fails the caller's
    // comparison.
    if (!word) return -1;
    const int block = BlockOf(word->address);
    // Some words exist once per scene. MirrorToImageIndex turns the word's index into the place of
    // the copy for the given scene, here the one the unit is playing, so the result follows a unit
    // set to Disco.
    return unit.blocks[block][MirrorToImageIndex(block, IndexOf(word->address), unit.Scene())];
}

// The file is closed when the function returns, which puts its bytes on disk before the program is
// started. The ASSERT ends only this helper and not its caller, but the failure is still recorded.
void WriteFile(const QDir& dir, const char* name, const QByteArray& bytes) {
    QFile file(dir.filePath(QString::fromUtf8(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Starts with the byte order mark FF FE and puts a zero after every byte, so "F" becomes 46 00.
// That is valid UTF-16 only for ASCII input; a multi-byte character would be split into wrong code
// units.
QByteArray Utf16Le(const QByteArray& ascii) {
    QByteArray out("\xFF\xFE", 2);
    for (char c : ascii) out.append(c).append('\0');
    return out;
}

// An AutoEq result of ten filters and an Equalizer APO file with two channels, as those
// tools write them.
const QByteArray AutoEqTen =
    "Preamp: -6.4 dB\r\n"
    "Filter 1: ON LSC Fc 105 Hz Gain 6.0 dB Q 0.70\r\n"
    "Filter 2: ON PK Fc 33 Hz Gain -1.4 dB Q 0.85\r\n"
    "Filter 3: ON PK Fc 152 Hz Gain -3.9 dB Q 0.62\r\n"
    "Filter 4: ON PK Fc 1062 Hz Gain 1.6 dB Q 1.46\r\n"
    "Filter 5: ON PK Fc 2817 Hz Gain 4.4 dB Q 2.23\r\n"
    "Filter 6: ON PK Fc 4255 Hz Gain -3.2 dB Q 4.02\r\n"
    "Filter 7: ON PK Fc 6212 Hz Gain 3.5 dB Q 3.51\r\n"
    "Filter 8: ON PK Fc 7784 Hz Gain -2.7 dB Q 5.08\r\n"
    "Filter 9: ON PK Fc 10178 Hz Gain -1.6 dB Q 2.19\r\n"
    "Filter 10: ON HSC Fc 10000 Hz Gain -3.4 dB Q 0.70\r\n";
// The two channels have different gains so that an import shows which one was taken: on the Main
// band, -6 dB of channel R is step 90, while -4.5 dB of channel L would be step 98.
const QByteArray ApoStereo =
    "Preamp: -4 dB\n"
    "Channel: L\n"
    "Filter 1: ON PK Fc 64 Hz Gain -4.5 dB Q 3.2\n"
    "Channel: R\n"
    "Filter 2: ON PK Fc 71 Hz Gain -6 dB Q 4\n";

// The editor's settings file, in the configuration folder the case's run is given.
void WriteSettings(const QDir& dir, const QByteArray& text) {
    // The folder has to lie under config, because RunCase points XDG_CONFIG_HOME there. With
    // another path the program would not see the settings and would run with its defaults.
    ASSERT_TRUE(dir.mkpath(QStringLiteral("config/Vantrel")));
    WriteFile(dir, "config/Vantrel/Vantrel En.conf", text);
}

// How unit.Nddt reads with key.
BackupReadStatus BackupFileKeyedWith(const Outcome& o, const BackupKey& key) {
    QFile file(o.dir.filePath(QStringLiteral("unit.Nddt")));
    // A file that cannot be opened is reported as Unreadable, so a case in which no backup was
    // written fails its comparison with Ok instead of reading an empty list.
    if (!file.open(QIODevice::ReadOnly)) return BackupReadStatus::Unreadable;
    std::vector<std::string> lines;
    // Splitting at the line feed leaves a carriage return on each line and an empty piece after
    // the last one. Trimming removes the first and the test skips the second.
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty()) lines.push_back(line.trimmed().toStdString());
    return ReadBackupLines(lines, key).status;
}

// Compares the audio blocks of unit 0 only. Operator level, key lock, volumes and current mode
// live in the system words, so cases about those compare system themselves.
bool SameBlocks(const Outcome& o) {
    return o.after[0].blocks == o.before[0].blocks;
}

// The text is the program's own name for the setting and serves as lookup key, argument and JSON
// key. It is a plain char pointer, so rows wrap it in QString before joining it to "=...".
const char* const MainLevel = "Main output music level";
const char* const MainBand1Gain = "Main output EQ band 1 gain";

// SceneWord 1 selects Disco and 0 Sing, matching the scene index that MirrorToImageIndex takes.
// The unit's default is Sing, so cases about the other scene need this.
auto PlaysDisco = [](UnitState& s) { s.blocks[Music][SceneWord] = 1; };
// Lowers the operator from the default, Administrators (1), to the level at which a mode save, the
// music gain and the level itself need the system password.
auto AsUser = [](UnitState& s) { s.system[UserLevelWord] = Users; };
auto KeyLocked = [](UnitState& s) { s.system[KeyLockWord] = 1; };
// Word 0 of the Music block is the operating mode: 0 for Auto, where the Music bands cannot be
// edited, and 1 for Manual, where they can. The cases set it explicitly and do not lean on the
// unit's default.
auto MusicAuto = [](UnitState& s) { s.blocks[Music][0] = 0; };
auto MusicManual = [](UnitState& s) { s.blocks[Music][0] = 1; };

// A restore cut or stopped part way: the blocks the message names hold the file's words, the
// rest the unit's own, and the block named as sent but not confirmed either.
void RestoreReportIsTrue(const Outcome& o, const QString& report) {
    // Captures the list up to its first full stop. "0 Music, 1 MicA, 2 MicB" splits at the comma
    // and blank into three entries, so confirmed is 3; with no such sentence in the report it is
    // 0.
    const QRegularExpression reached(
        QStringLiteral("These blocks of the file reached the unit: ([^.]*)\\."));
    const QRegularExpressionMatch m = reached.match(report);
    const int confirmed =
        m.hasMatch() ? static_cast<int>(m.captured(1).split(QStringLiteral(", ")).size()) : 0;
    const QRegularExpressionMatch open =
        QRegularExpression(
            QStringLiteral("Block (\\d) \\S+ was sent, but the unit did not confirm it"))
            .match(report);
    // The number of the block that was sent without a confirmation, or -1 when the report names
    // none. No block has the number -1, so the loop below then skips nothing.
    const int unconfirmed = open.hasMatch() ? open.captured(1).toInt() : -1;
    EXPECT_TRUE(report.contains(QStringLiteral("upload the file again"))) << report.toStdString();
    const ParameterModel file = FixtureImage();
    for (int b = 0; b < AudioBlockCount; ++b) {
        // The unit may have stored this block before its answer was lost, or may not have, so
        // neither its own words nor the file's would contradict the report.
        if (b == unconfirmed) continue;
        bool fromFile = true;
        for (int i = 0; i < UploadWordCount(b); ++i)
            fromFile = fromFile && o.after[0].blocks[b][i] == file.Image(b, i);
        // Counting is enough because blocks go up in order from 0. With three confirmed and block
        // 3 open, blocks 0 to 2 must hold the file's words, block 3 is skipped, and the ones from
        // 4 on must not hold them.
        EXPECT_EQ(fromFile, b < confirmed) << "block " << b << "\n" << report.toStdString();
        if (b >= confirmed) {
            // Not matching the file is too weak for a block that was not sent, since a
            // half-written one would pass as well. It has to equal the unit's earlier words, those
            // beyond the upload count included.
            EXPECT_EQ(o.after[0].blocks[b], o.before[0].blocks[b]) << "block " << b;
        }
    }
}

// Makes the port vanish when the given block comes up in a restore. UnplugAt(3) lets blocks 0 to 2
// be confirmed and leaves block 3 sent without an answer, which is what the restore case reads in
// the message.
SimFaults UnplugAt(int block) {
    SimFaults f;
    f.unplugSeconds = 3;
    f.strike = {0x090F, block, 1};
    return f;
}

// Silent from the save of mode 4 (0901 with the mode index 3 first): stored, never answered.
SimFaults SilentFromSaveOfMode4() {
    SimFaults f;
    // Zero means that the frame which sets off the fault is not answered either. Without this line
    // the save would be confirmed and there would be no unknown outcome to report.
    f.silentAfterFrames = 0;
    // Modes are numbered from 1 on the command line and from 0 in the unit, so mode 4 is index 3
    // here and modes[3] in the checks.
    f.strike = {0x0901, 3, 1};
    return f;
}

// Answers the call of mode 5 (0902 with 4) and then `frames` - 1 more frames; applies all.
SimFaults SilentFromCallOfMode5(int frames) {
    SimFaults f;
    // The count includes the answer to the call. With 0 the call itself goes unanswered and its
    // outcome is unknown; with 2 the call is confirmed and the download that follows breaks off
    // after one more frame.
    f.silentAfterFrames = frames;
    f.strike = {0x0902, 4, 1};
    return f;
}

// Has no strike, so the count runs from the first frame. SilentAfter(0) gives a port that opens
// but holds no answering unit, and SilentAfter(6) one that is found and then falls silent during a
// download.
SimFaults SilentAfter(int frames) {
    SimFaults f;
    f.silentAfterFrames = frames;
    return f;
}

// In these rows exit code 0 is success, 1 a usage error, a declined question or a reported
// difference, 2 no unit found, 3 a link lost during the work, 4 a file that cannot be used, and 5
// something the unit's state or a password forbids. The table is built at start-up from the
// constants above it, which are initialised in order of definition, so those have to stay above
// it.
const std::vector<CliCase> Cases{
    {"PortsListsAsJson",
     0,
     {"ports", "--json"},
     0,
     [](const Outcome& o) {
         // Which ports exist depends on the machine that runs the test, so only the shape of the
         // answer can be checked, not its entries.
         EXPECT_TRUE(QJsonDocument::fromJson(o.out.toUtf8()).isArray()) << o.out.toStdString();
     }},
    {"ProbeFindsTheUnitAndItsManagementCode",
     1,
     {"--port", "{unit0}", "probe"},
     0,
     [](const Outcome& o) {
         EXPECT_EQ(o.out.trimmed(), o.port(0) + QLatin1Char('\t') + Hex(o.before[0]));
     }},
    {"ProbeAllGoesPastTheFirstUnit",
     2,
     {"probe", "--all", "--json", "--port", "{unit0}", "--port", "{missing}", "--port", "{unit1}"},
     0,
     [](const Outcome& o) {
         const QJsonArray found = QJsonDocument::fromJson(o.out.toUtf8()).array();
         // An ASSERT, because the next lines index the array. The missing port between the two
         // must add no entry, and the units have to appear in the order of their --port options.
         ASSERT_EQ(found.size(), 2) << o.out.toStdString();
         EXPECT_EQ(found[0].toObject().value("port").toString(), o.port(0));
         EXPECT_EQ(found[1].toObject().value("port").toString(), o.port(1));
     }},
    {"NoUnitOnAnyPort",
     1,
     {"--port", "{missing}", "--port", "{unit0}", "probe"},
     2,
     [](const Outcome& o) {
         EXPECT_TRUE(o.err.contains(QStringLiteral("no unit found"))) << o.err.toStdString();
         EXPECT_TRUE(o.out.isEmpty());
     },
     Fixture::None,
     nullptr,
     SilentAfter(0)},
    {"NoUnitForABackup",
     1,
     {"--port", "{unit0}", "backup", "unit.Nddt"},
     2,
     [](const Outcome& o) {
         EXPECT_TRUE(o.err.contains(QStringLiteral("no unit found"))) << o.err.toStdString();
         NoFilesBut(o, {});
     },
     Fixture::None,
     nullptr,
     SilentAfter(0)},
    {"BackupWritesTheUnitsWords",
     1,
     {"--port", "{unit0}", "backup", "unit.Nddt"},
     0,
     [](const Outcome& o) {
         QFile file(o.dir.filePath(QStringLiteral("unit.Nddt")));
         ASSERT_TRUE(file.open(QIODevice::ReadOnly));
         std::vector<std::string> lines;
         for (const QByteArray& line : file.readAll().split('\n'))
             if (!line.trimmed().isEmpty()) lines.push_back(line.trimmed().toStdString());
         const BackupContents read = ReadBackupLines(lines, DefaultBackupKey);
         ASSERT_EQ(read.status, BackupReadStatus::Ok);
         for (const BackupWord& w : read.words) {
             // An address holds the block in its high byte and the word in its low byte: 0x0312 is
             // block 3, word 18. Words past the upload count are not compared.
             const int b = w.address >> 8, i = w.address & 0xFF;
             if (i < UploadWordCount(b)) {
                 EXPECT_EQ(w.value, o.before[0].blocks[b][i]) << "word " << w.address;
             }
         }
     }},
    // A mistyped key in the settings is said, once, and the file gets the default key;
    // a readable one is used without a word.
    {"BackupTellsOfAnUnreadableKeySetting",
     1,
     {"--port", "{unit0}", "backup", "unit.Nddt"},
     0,
     [](const Outcome& o) {
         // Counted and not merely searched for, since the settings could be read more than once in
         // a run and the warning would then repeat.
         EXPECT_EQ(o.err.count(QStringLiteral(
                       "warning: the setting backup/lineKey is not 16 hexadecimal digits")),
                   1);
         // The faulty text is part of a key, so the warning names the setting but must not print
         // its value. The header mask warning below does show its number.
         EXPECT_FALSE(o.err.contains(QStringLiteral("12345"))) << o.err.toStdString();
         EXPECT_EQ(
             o.err.count(QStringLiteral(
                 "warning: the setting backup/headerMask (256) is not a number from 0 to 255")),
             1);
         EXPECT_EQ(BackupFileKeyedWith(o, DefaultBackupKey), BackupReadStatus::Ok);
     },
     Fixture::None,
     nullptr,
     {},
     {},
     {},
     [](const QDir& dir) { WriteSettings(dir, "[backup]\nlineKey=12345\nheaderMask=256\n"); }},
    {"BackupUsesAReadableKeySettingSilently",
     1,
     {"--port", "{unit0}", "backup", "unit.Nddt"},
     0,
     [](const Outcome& o) {
         EXPECT_FALSE(o.err.contains(QStringLiteral("warning"))) << o.err.toStdString();
         BackupKey key = DefaultBackupKey;
         // Builds the key the settings file describes. ParseLineKey gives an optional, which can
         // be dereferenced here because the text has exactly 16 hexadecimal digits.
         key.line = *ParseLineKey("0123456789ABCDEF");
         key.headerMask = 7;
         EXPECT_EQ(BackupFileKeyedWith(o, key), BackupReadStatus::Ok);
     },
     Fixture::None,
     nullptr,
     {},
     {},
     {},
     [](const QDir& dir) {
         WriteSettings(dir, "[backup]\nlineKey=0123456789ABCDEF\nheaderMask=7\n");
     }},
    // The unit answers the hello and a few requests, then nothing: no file, not even a part.
    {"UnitFallsSilentHalfWayThroughABackup",
     1,
     {"--port", "{unit0}", "backup", "unit.Nddt"},
     3,
     [](const Outcome& o) { NoFilesBut(o, {}); },
     Fixture::None,
     nullptr,
     SilentAfter(6)},
    {"DamagedBackupIsRefusedAndNothingSent",
     1,
     {"--port", "{unit0}", "restore", "site.Nddt", "--yes"},
     4,
     [](const Outcome& o) {
         // With --yes no question stops the program, so it is the reading of the file that has to.
         // Zero bytes received shows that the file is judged before the port is used.
         NothingReceived(o);
         EXPECT_TRUE(o.err.contains(QStringLiteral("Data file is corrupted!")))
             << o.err.toStdString();
     },
     Fixture::DamagedBackup},
    {"MissingBackupIsRefused",
     1,
     {"--port", "{unit0}", "restore", "gone.Nddt", "--yes"},
     4,
     [](const Outcome& o) { NothingReceived(o); }},
    // A folder named like a backup is there: saying the file is missing would send the
    // installer looking for it.
    {"FolderNamedLikeABackupIsRefusedAsAFolder",
     1,
     {"--port", "{unit0}", "restore", "old.Nddt", "--yes"},
     4,
     [](const Outcome& o) {
         NothingReceived(o);
         EXPECT_TRUE(o.err.contains(QStringLiteral("old.Nddt is a folder, not a backup file")))
             << o.err.toStdString();
         EXPECT_FALSE(o.err.contains(QStringLiteral("File not find!"))) << o.err.toStdString();
     },
     Fixture::None,
     nullptr,
     {},
     {},
     {},
     [](const QDir& dir) { dir.mkdir(QStringLiteral("old.Nddt")); }},
    {"RestoreToTwoUnitsInOneCall",
     2,
     {"restore", "site.Nddt", "--yes", "--port", "{unit0}", "--port", "{unit1}"},
     0,
     [](const Outcome& o) {
         EXPECT_TRUE(BlocksEqualFixture(o.after[0]));
         EXPECT_TRUE(BlocksEqualFixture(o.after[1]));
     },
     Fixture::GoodBackup},
    // The port vanishes as block 3 goes up: the message names the blocks that reached the unit.
    {"PortVanishesHalfWayThroughARestore",
     1,
     {"--port", "{unit0}", "restore", "site.Nddt", "--yes"},
     3,
     [](const Outcome& o) {
         // The whole sentence is compared first, then RestoreReportIsTrue holds the same text
         // against the unit's words. A message that reads well but names the wrong blocks would
         // fail the second step.
         EXPECT_TRUE(o.err.contains(QStringLiteral(
             "the upload failed (Connect Failure!). The upload was cut off. These blocks of the "
             "file reached the unit: 0 Music, 1 MicA, 2 MicB. Block 3 Echo was sent, but the unit "
             "did not confirm it.")))
             << o.err.toStdString();
         RestoreReportIsTrue(o, o.err);
     },
     Fixture::GoodBackup,
     nullptr,
     UnplugAt(3)},
    {"RestoreAsksFirstAndNoMeansNothingSent",
     1,
     {"--port", "{unit0}", "restore", "site.Nddt"},
     1,
     [](const Outcome& o) { NothingReceived(o); },
     Fixture::GoodBackup,
     nullptr,
     {},
     {},
     "n\n"},
    {"RestoreAskedAndConfirmed",
     1,
     {"--port", "{unit0}", "restore", "site.Nddt"},
     0,
     [](const Outcome& o) { EXPECT_TRUE(BlocksEqualFixture(o.after[0])); },
     Fixture::GoodBackup,
     nullptr,
     {},
     {},
     "y\n"},
    {"ModeListShowsTheNames",
     1,
     {"--port", "{unit0}", "mode", "list"},
     0,
     [](const Outcome& o) {
         EXPECT_TRUE(o.out.startsWith(QStringLiteral("1\t") +
                                      QString::fromStdString(o.before[0].modes[0].name) + "\n"))
             << o.out.toStdString();
         // One line for each mode and nothing else on standard output, so a script can read the
         // list line by line.
         EXPECT_EQ(o.out.count(QLatin1Char('\n')), ModeCount);
     }},
    {"ModeCallSwitchesTheUnit",
     1,
     {"--port", "{unit0}", "mode", "call", "3"},
     0,
     [](const Outcome& o) {
         // The command counts modes from 1 and the unit from 0, so calling 3 gives 2 here. The
         // next check shows that the blocks stored for that mode became the unit's current ones.
         EXPECT_EQ(o.after[0].CurrentMode(), 2);
         EXPECT_EQ(o.after[0].blocks, o.before[0].modes[2].blocks);
     }},
    {"ModeSaveAsUserWithThePasswordFromTheEnvironment",
     1,
     {"--verbose", "--port", "{unit0}", "mode", "save", "4", "Wedding"},
     0,
     [](const Outcome& o) {
         EXPECT_EQ(o.after[0].modes[3].name, "Wedding");
         // Back to the level it had.
         EXPECT_EQ(o.after[0].system[UserLevelWord], Users);
         Hides(o, SimSystemPassword);
     },
     Fixture::None,
     AsUser,
     {},
     {{"VANTREL_SYSTEM_PASSWORD", SimSystemPassword}}},
    // An empty name, as an unset variable in a script gives, is refused before anything is
    // sent; --yes takes it.
    {"ModeSaveWithAnEmptyNameIsRefusedUnlessYes",
     1,
     {"--port", "{unit0}", "mode", "save", "4", " "},
     1,
     [](const Outcome& o) {
         // The argument is a single blank, not an empty string, so this also shows that a name
         // made of blanks alone counts as empty.
         EXPECT_TRUE(o.err.contains(QStringLiteral(
             "the name is empty: mode 4 would keep no name; give --yes to save it so")))
             << o.err.toStdString();
         EXPECT_EQ(o.after[0].modes[3].name, o.before[0].modes[3].name);
     }},
    {"ModeSaveWithAnEmptyNameAndYesClearsTheName",
     1,
     {"--port", "{unit0}", "mode", "save", "4", "", "--yes"},
     0,
     [](const Outcome& o) { EXPECT_EQ(o.after[0].modes[3].name, ""); }},
    {"ModeSaveNeverConfirmedSaysItsOutcomeIsUnknown",
     1,
     {"--port", "{unit0}", "mode", "save", "4", "Wedding"},
     3,
     [](const Outcome& o) {
         EXPECT_TRUE(o.err.contains(QStringLiteral(
             "the mode save failed (Device Disconnect!). The unit did not confirm the save of "
             "mode 4 (\"Wedding\"): whether it stored it is not known.")))
             << o.err.toStdString();
         // The simulated unit did store the name and merely kept quiet. This is why the message
         // may say neither that the save failed nor that it worked.
         EXPECT_EQ(o.after[0].modes[3].name, "Wedding");
     },
     Fixture::None,
     nullptr,
     SilentFromSaveOfMode4()},
    // The save raised the level; the write that lowers it again never went out.
    {"ModeSaveNeverConfirmedAfterRaisingTheLevelSaysTheLevelStays",
     1,
     {"--port", "{unit0}", "mode", "save", "4", "Wedding"},
     3,
     [](const Outcome& o) {
         EXPECT_TRUE(o.err.contains(QStringLiteral(
             "whether it stored it is not known. Run \"vantrel-cli mode list\" to see which name "
             "the mode holds now. The unit stays at the Administrators level.")))
             << o.err.toStdString();
         EXPECT_FALSE(o.err.contains(QStringLiteral("Connect again"))) << o.err.toStdString();
         // The level was raised to Administrators (1) for the save, and the silent unit could not
         // be brought back to Users. The check confirms that the message tells the unit's real
         // state.
         EXPECT_EQ(o.after[0].system[UserLevelWord], 1);
     },
     Fixture::None,
     AsUser,
     SilentFromSaveOfMode4(),
     {{"VANTREL_SYSTEM_PASSWORD", SimSystemPassword}}},
    // The unit took the call and went silent during the download that follows.
    {"ModeCallWhoseDownloadIsCutSaysTheUnitSwitched",
     1,
     {"--port", "{unit0}", "mode", "call", "5"},
     3,
     [](const Outcome& o) {
         EXPECT_TRUE(o.err.contains(QStringLiteral(
             "The unit switched to mode 5; only the download of its setting that follows a call "
             "was cut off, which changes nothing in the unit. Run \"vantrel-cli dump\" to see "
             "the setting it holds.")))
             << o.err.toStdString();
         EXPECT_FALSE(o.err.contains(QStringLiteral("window"))) << o.err.toStdString();
         // Mode 5 is index 4. The unit really switched before it went silent, so the message is
         // right to separate the call from the download after it.
         EXPECT_EQ(o.after[0].CurrentMode(), 4);
     },
     Fixture::None,
     nullptr,
     SilentFromCallOfMode5(2)},
    {"ModeSaveWithThePasswordOnStandardInput",
     1,
     {"--verbose", "--password-stdin", "--port", "{unit0}", "mode", "save", "4", "Wedding"},
     0,
     [](const Outcome& o) {
         EXPECT_EQ(o.after[0].modes[3].name, "Wedding");
         Hides(o, SimSystemPassword);
     },
     Fixture::None,
     AsUser,
     {},
     {},
     SimSystemPassword.toUtf8() + "\n"},
    {"ModeSaveWithAWrongPasswordIsRefused",
     1,
     {"--verbose", "--port", "{unit0}", "mode", "save", "4", "Wedding"},
     5,
     [](const Outcome& o) {
         EXPECT_EQ(o.after[0].modes[3].name, o.before[0].modes[3].name);
         // A wrong password must stay out of the output as much as the right one, since it may be
         // a mistyped real one.
         Hides(o, QStringLiteral("135790"));
         Hides(o, SimSystemPassword);
     },
     Fixture::None,
     AsUser,
     {},
     {{"VANTREL_SYSTEM_PASSWORD", "135790"}}},
    {"KeyLockedUnitRefusesAChangeWithoutItsPassword",
     1,
     {"--port", "{unit0}", "mode", "call", "3"},
     5,
     [](const Outcome& o) { EXPECT_EQ(o.after[0].CurrentMode(), o.before[0].CurrentMode()); },
     Fixture::None,
     KeyLocked},
    {"KeyLockedUnitTakesAChangeWithItsPassword",
     1,
     {"--port", "{unit0}", "mode", "call", "3"},
     0,
     [](const Outcome& o) {
         EXPECT_EQ(o.after[0].CurrentMode(), 2);
         Hides(o, SimKeyLockPassword);
     },
     Fixture::None,
     KeyLocked,
     {},
     {{"VANTREL_KEY_LOCK_PASSWORD", SimKeyLockPassword}}},
    // A typed value never becomes another one: out of range is refused with the range.
    {"SetOutOfRangeIsRefusedWithTheRange",
     1,
     {"--port", "{unit0}", "set", QString(MainLevel) + "=250%", "Main output EQ band 1 gain=#7"},
     1,
     [](const Outcome& o) {
         const ParameterName* word = FindParameter(std::string_view(MainLevel));
         NothingReceived(o);
         // The expected range is made from the parameter's own limits, so the case follows the
         // table if they change. The second setting of the call is valid, and still nothing is
         // sent: one bad value refuses the whole call.
         EXPECT_TRUE(o.err.contains(QStringLiteral("250% is outside its range, ") +
                                    QString::fromStdString(ParameterValueText(*word, word->minimum)) +
                                    QStringLiteral(" to ") +
                                    QString::fromStdString(
                                        ParameterValueText(*word, word->maximum))))
             << o.err.toStdString();
     }},
    // The same setting twice: only the last would be written, and both reported as it.
    {"SetOfOneSettingTwiceIsRefused",
     1,
     {"--port", "{unit0}", "set", QString(MainLevel) + "=#7", QString(MainLevel) + "=#9"},
     1,
     [](const Outcome& o) {
         NothingReceived(o);
         EXPECT_TRUE(o.err.contains(QStringLiteral(" is given twice (#7, then #9): give each "
                                                   "setting once")))
             << o.err.toStdString();
     }},
    {"SetOfARawStepOutOfRangeIsRefused",
     1,
     {"--port", "{unit0}", "set", QString(MainLevel) + "=#9999"},
     1,
     [](const Outcome& o) {
         NothingReceived(o);
         EXPECT_TRUE(o.err.contains(QStringLiteral("#9999 is outside its range")))
             << o.err.toStdString();
     }},
    // Physical values snap as the band fields do: -3.5 dB is step 102.5, rounded half to even.
    {"SetPhysicalAndRawValuesByNameAndAddress",
     1,
     {"--port", "{unit0}", "set", QString(MainBand1Gain).toLower() + "=-3.5dB",
      QString(MainLevel) + "=#7"},
     0,
     [](const Outcome& o) {
         // The band gain has five steps to a decibel with 0 dB at step 120: -3.5 dB gives 120 -
         // 17.5 = 102.5, and rounding a half to the even step gives 102. The level is given as a
         // raw step and is taken as it is.
         EXPECT_EQ(UnitWord(o.after[0], MainBand1Gain), 102);
         EXPECT_EQ(UnitWord(o.after[0], MainLevel), 7);
         EXPECT_FALSE(o.out.contains(QStringLiteral("clamped")));
     }},
    // The window's volume rule: a limit below start and normal takes both down with it.
    {"SetOfALimitBelowTheVolumesMovesThemAsTheWindowDoes",
     1,
     {"--port", "{unit0}", "set", "Music limit volume=#30"},
     0,
     [](const Outcome& o) {
         // A precondition and not a result: if start or normal were already at 30 or below, the
         // volume rule would have nothing to move and the checks after the run would prove
         // nothing.
         ASSERT_GT(o.before[0].system[6], 30);   // 0906 music start
         ASSERT_GT(o.before[0].system[32], 30);  // 0920 music normal
         EXPECT_EQ(o.after[0].system[7], 30);
         EXPECT_EQ(o.after[0].system[6], 30);
         EXPECT_EQ(o.after[0].system[32], 30);
         // Two, because the limit was set by the operator and only start and normal were moved
         // along with it.
         EXPECT_EQ(o.out.count(QStringLiteral("moved by the volume rule")), 2)
             << o.out.toStdString();
     }},
    {"SetWithAValueOfTheWrongUnitSendsNothing",
     1,
     {"--port", "{unit0}", "set", QString(MainLevel) + "=3Hz"},
     1,
     [](const Outcome& o) { NothingReceived(o); }},
    // The music level has a word per scene: get reads the one the unit plays (Disco here).
    {"GetPrintsWhatTheUnitHolds",
     1,
     {"--quiet", "--port", "{unit0}", "get", MainLevel},
     0,
     [](const Outcome& o) {
         const ParameterName* word = FindParameter(std::string_view(MainLevel));
         const int block = BlockOf(word->address), index = IndexOf(word->address);
         // The two scenes must have separate words with different values in them. Otherwise the
         // case would pass even if get read the wrong scene's copy.
         ASSERT_NE(MirrorToImageIndex(block, index, 0), MirrorToImageIndex(block, index, 1));
         ASSERT_NE(o.before[0].blocks[block][MirrorToImageIndex(block, index, 0)],
                   o.before[0].blocks[block][MirrorToImageIndex(block, index, 1)]);
         EXPECT_EQ(o.out.trimmed().toStdString(),
                   ParameterValueText(*word, UnitWord(o.before[0], MainLevel)));
     },
     Fixture::None,
     PlaysDisco},
    {"DumpAsJsonCarriesTheUnitsSettings",
     1,
     {"--json", "--port", "{unit0}", "dump"},
     0,
     [](const Outcome& o) {
         const QJsonObject settings =
             QJsonDocument::fromJson(o.out.toUtf8()).object().value("settings").toObject();
         const ParameterName* word = FindParameter(std::string_view(MainLevel));
         const int block = BlockOf(word->address), index = IndexOf(word->address);
         // A dump lists both scenes' copies whichever one is playing, so both keys are looked up,
         // each against its own word in the unit.
         for (int scene = 0; scene < 2; ++scene) {
             const QString key = QString(MainLevel) + (scene == 0 ? " (Sing)" : " (Disco)");
             const int step = o.before[0].blocks[block][MirrorToImageIndex(block, index, scene)];
             EXPECT_EQ(settings.value(key).toString().toStdString(),
                       ParameterValueText(*word, step))
                 << key.toStdString();
         }
         EXPECT_EQ(settings.value("Mode 1 name").toString().toStdString(),
                   o.before[0].modes[0].name);
     }},
    {"EqImportSetsTheChannelsBands",
     1,
     {"--port", "{unit0}", "eq", "import", "--channel", "Main", "rew.txt"},
     0,
     [](const Outcome& o) {
         // Step 120 is 0 dB and a decibel is five steps, so -3.0 dB is 120 - 15 = 105. Type 0 is
         // the peaking filter that PK names in the file.
         EXPECT_EQ(UnitWord(o.after[0], MainBand1Gain), 105);  // -3.0 dB
         EXPECT_EQ(UnitWord(o.after[0], "Main output EQ band 1 type"), 0);
     },
     Fixture::RewFile},
    {"EqImportOfABadFileSendsNothing",
     1,
     {"--port", "{unit0}", "eq", "import", "--channel", "Main", "bad.txt"},
     4,
     [](const Outcome& o) { NothingReceived(o); },
     Fixture::BadRewFile},
    {"EqExportWritesTheChannel",
     1,
     {"--port", "{unit0}", "eq", "export", "--channel", "Main", "--format", "apo"},
     0,
     [](const Outcome& o) {
         EXPECT_TRUE(o.out.contains(QStringLiteral("Filter"))) << o.out.toStdString();
     }},
    {"DiffOfABackupAndTheUnit",
     1,
     {"--json", "--port", "{unit0}", "diff", "site.Nddt", "unit"},
     0,
     [](const Outcome& o) {
         const QJsonArray d =
             QJsonDocument::fromJson(o.out.toUtf8()).object().value("differences").toArray();
         EXPECT_GT(d.size(), 0);
     },
     Fixture::GoodBackup},
    {"DiffOfAFileWithItselfIsEmpty",
     0,
     {"--json", "diff", "site.Nddt", "site.Nddt"},
     0,
     [](const Outcome& o) {
         const QJsonObject diff = QJsonDocument::fromJson(o.out.toUtf8()).object();
         // A missing key would read as an empty array and pass the next check, so the key's
         // presence is tested first.
         ASSERT_TRUE(diff.contains("differences")) << o.out.toStdString();
         EXPECT_TRUE(diff.value("differences").toArray().isEmpty());
     },
     Fixture::GoodBackup},
    {"DiffOfADamagedFileIsRefused",
     0,
     {"diff", "site.Nddt", "site.Nddt"},
     4,
     [](const Outcome&) {},
     Fixture::DamagedBackup},
    // One password line serves every unit of the call.
    {"KeyLockPasswordFromStandardInputServesEveryUnit",
     2,
     {"--password-stdin", "--port", "{unit0}", "--port", "{unit1}", "mode", "call", "3"},
     0,
     [](const Outcome& o) {
         // Standard input holds a single password line and is then closed, so the second unit can
         // be unlocked only if the program keeps the line it read for the first.
         EXPECT_EQ(o.after[0].CurrentMode(), 2);
         EXPECT_EQ(o.after[1].CurrentMode(), 2);
         Hides(o, SimKeyLockPassword);
     },
     Fixture::None,
     KeyLocked,
     {},
     {},
     SimKeyLockPassword.toUtf8() + "\n"},
    // What the unit got, before and after, for files and values that were once taken wrongly.
    {"EqImportOfAGraphicEqFileChangesNothing",
     1,
     {"--port", "{unit0}", "eq", "import", "--channel", "Main", "graphic.txt"},
     4,
     [](const Outcome& o) {
         EXPECT_TRUE(SameBlocks(o));
         EXPECT_TRUE(
             o.err.contains(QStringLiteral("no parametric filter in graphic.txt: line 1 "
                                           "is a GraphicEQ curve")))
             << o.err.toStdString();
     },
     Fixture::None,
     nullptr,
     {},
     {},
     {},
     [](const QDir& d) {
         WriteFile(d, "graphic.txt", "GraphicEQ: 20 -1.9; 21 -1.9; 22 -1.8\r\n");
     }},
    {"EqImportOfAnEmptyFileChangesNothing",
     1,
     {"--port", "{unit0}", "eq", "import", "--channel", "Main", "empty.txt"},
     4,
     [](const Outcome& o) {
         EXPECT_TRUE(SameBlocks(o));
         EXPECT_TRUE(o.err.contains(QStringLiteral("no parametric filter in empty.txt")));
     },
     Fixture::None,
     nullptr,
     {},
     {},
     {},
     [](const QDir& d) { WriteFile(d, "empty.txt", ""); }},
    {"EqImportOfADeviceIsRefusedBeforeAnyPortOpens",
     1,
     {"--port", "{unit0}", "eq", "import", "--channel", "Main", "/dev/zero"},
     4,
     [](const Outcome& o) {
         // Reading this device does not come to an end, so the program has to look at the kind of
         // file before it reads. The check on received bytes shows that this happens before the
         // port is used.
         NothingReceived(o);
         EXPECT_TRUE(o.err.contains(QStringLiteral("/dev/zero is not a regular file")))
             << o.err.toStdString();
     }},
    {"EqImportOfAPipeIsRefusedWithoutWaiting",
     1,
     {"--port", "{unit0}", "eq", "import", "--channel", "Main", "pipe.txt"},
     4,
     [](const Outcome& o) {
         // Opening a named pipe for reading waits until something opens it for writing, and
         // nothing here does. The program has to refuse it without opening it in that way.
         NothingReceived(o);
         EXPECT_TRUE(o.err.contains(QStringLiteral("pipe.txt is not a regular file")));
     },
     Fixture::None,
     nullptr,
     {},
     {},
     {},
     [](const QDir& d) { ASSERT_EQ(::mkfifo(d.filePath("pipe.txt").toLocal8Bit(), 0600), 0); }},
    // REW saved by a Windows tool in UTF-16: -3.0 dB is step 105.
    {"EqImportReadsAUtf16File",
     1,
     {"--port", "{unit0}", "eq", "import", "--channel", "Main", "wide.txt"},
     0,
     [](const Outcome& o) { EXPECT_EQ(UnitWord(o.after[0], MainBand1Gain), 105); },
     Fixture::None,
     nullptr,
     {},
     {},
     {},
     [](const QDir& d) {
         WriteFile(d, "wide.txt",
                   Utf16Le("Filter  1: ON  PK       Fc   1000 Hz  Gain  -3.0 dB  Q  1.41\r\n"));
     }},
    {"EqImportOfMoreFiltersThanBandsNamesFirst",
     1,
     {"--port", "{unit0}", "eq", "import", "--channel", "Main", "autoeq.txt"},
     4,
     [](const Outcome& o) {
         // The file has ten filters and the Main output five bands. The import is refused as a
         // whole and not cut short silently, and the message names the option that accepts the
         // loss.
         EXPECT_TRUE(SameBlocks(o));
         EXPECT_TRUE(o.err.contains(QStringLiteral("--first imports the first 5 filters")))
             << o.err.toStdString();
     },
     Fixture::None,
     nullptr,
     {},
     {},
     {},
     [](const QDir& d) { WriteFile(d, "autoeq.txt", AutoEqTen); }},
    {"EqImportFirstTakesTheFirstBandsAndReportsTheWholeFile",
     1,
     {"--port", "{unit0}", "eq", "import", "--first", "--channel", "Main", "autoeq.txt"},
     0,
     [](const Outcome& o) {
         // Filter 1: LSC 105 Hz, +6.0 dB is step 150.
         EXPECT_EQ(UnitWord(o.after[0], MainBand1Gain), 150);
         EXPECT_EQ(UnitWord(o.after[0], "Main output EQ band 1 type"), 1);
         EXPECT_TRUE(
             o.out.contains(QStringLiteral("Against the whole file, lines 7, 8, 9, 10, 11 "
                                           "included: ")))
             << o.out.toStdString();
     },
     Fixture::None,
     nullptr,
     {},
     {},
     {},
     [](const QDir& d) { WriteFile(d, "autoeq.txt", AutoEqTen); }},
    {"EqImportOfTwoApoChannelsIsRefused",
     1,
     {"--port", "{unit0}", "eq", "import", "--channel", "Main", "apo.txt"},
     4,
     [](const Outcome& o) {
         EXPECT_TRUE(SameBlocks(o));
         EXPECT_TRUE(o.err.contains(QStringLiteral("--apo-channel names the one to import (L, R)")))
             << o.err.toStdString();
     },
     Fixture::None,
     nullptr,
     {},
     {},
     {},
     [](const QDir& d) { WriteFile(d, "apo.txt", ApoStereo); }},
    // -4.5 dB lies between two steps and takes the even one, 97.5 -> 98, as typed.
    {"EqImportOfOneNamedApoChannel",
     1,
     {"--port", "{unit0}", "eq", "import", "--apo-channel", "R", "--channel", "Main", "apo.txt"},
     0,
     [](const Outcome& o) {
         // Channel R's single filter goes to band 1 although the file numbers it 2: -6 dB is 120 -
         // 30 = 90. Band 2 is left at step 120, which is 0 dB.
         EXPECT_EQ(UnitWord(o.after[0], MainBand1Gain), 90);  // -6.0 dB, channel R's
         EXPECT_EQ(UnitWord(o.after[0], "Main output EQ band 2 gain"), 120);
     },
     Fixture::None,
     nullptr,
     {},
     {},
     {},
     [](const QDir& d) { WriteFile(d, "apo.txt", ApoStereo); }},
    {"EqImportIntoMusicInAutoIsRefused",
     1,
     {"--port", "{unit0}", "eq", "import", "--channel", "Music", "rew.txt"},
     5,
     [](const Outcome& o) {
         EXPECT_TRUE(SameBlocks(o));
         EXPECT_TRUE(o.err.contains(QStringLiteral("cannot be edited in Auto mode")));
     },
     Fixture::RewFile,
     MusicAuto},
    {"EqImportIntoMusicInManual",
     1,
     {"--port", "{unit0}", "eq", "import", "--channel", "Music", "rew.txt"},
     0,
     [](const Outcome& o) { EXPECT_EQ(UnitWord(o.after[0], "Music EQ band 1 gain"), 105); },
     Fixture::RewFile,
     MusicManual},
    // Once "84,5" became 845 and the clamp made it 200 %.
    {"SetReadsADecimalComma",
     1,
     {"--port", "{unit0}", "set", QString(MainLevel) + "=84,5%"},
     0,
     [](const Outcome& o) {
         // One step of the level is 2 %, so 84.5 % is 42.25 steps and becomes 42. Reading the
         // comma as nothing would have given 845 %.
         EXPECT_EQ(UnitWord(o.after[0], MainLevel), 42);  // 84 %
         EXPECT_FALSE(o.out.contains(QStringLiteral("clamped"))) << o.out.toStdString();
     }},
    // Once "Q=" was dropped on any word and the level went to 2 %.
    {"SetOfAQOnALevelSendsNothing",
     1,
     {"--port", "{unit0}", "set", QString(MainLevel) + "=Q=1.4"},
     1,
     [](const Outcome& o) {
         NothingReceived(o);
         EXPECT_TRUE(o.err.contains(QStringLiteral("not a value of Main output music level")));
     }},
    {"SetOfTheOperatorLevelWithoutThePasswordIsRefused",
     1,
     {"--port", "{unit0}", "set", "Operator level=Administrators"},
     5,
     [](const Outcome& o) {
         EXPECT_EQ(o.after[0].system[UserLevelWord], Users);
         EXPECT_TRUE(o.err.contains(QStringLiteral("only with the system password")));
     },
     Fixture::None,
     AsUser},
    {"SetOfTheOperatorLevelWithAWrongPasswordIsRefused",
     1,
     {"--port", "{unit0}", "set", "Operator level=Administrators"},
     5,
     [](const Outcome& o) {
         EXPECT_EQ(o.after[0].system[UserLevelWord], Users);
         EXPECT_TRUE(o.err.contains(QStringLiteral("Password error")));
     },
     Fixture::None,
     AsUser,
     {},
     {{"VANTREL_SYSTEM_PASSWORD", "135790"}}},
    {"SetOfTheOperatorLevelWithThePassword",
     1,
     {"--port", "{unit0}", "set", "Operator level=Administrators"},
     0,
     [](const Outcome& o) {
         EXPECT_EQ(o.after[0].system[UserLevelWord], 1);
         Hides(o, SimSystemPassword);
     },
     Fixture::None,
     AsUser,
     {},
     {{"VANTREL_SYSTEM_PASSWORD", SimSystemPassword}}},
    {"SetOfTheKeyLockWithoutThePasswordIsRefused",
     1,
     {"--port", "{unit0}", "set", "Auto key lock=Enable"},
     5,
     [](const Outcome& o) { EXPECT_EQ(o.after[0].system[KeyLockWord], 0); }},
    {"SetOfTheMusicGainAsUserIsRefused",
     1,
     {"--port", "{unit0}", "set", "Music gain=6 dB"},
     5,
     [](const Outcome& o) {
         EXPECT_EQ(o.after[0].system[3], o.before[0].system[3]);
         EXPECT_TRUE(o.err.contains(QStringLiteral("only Administrators set the music gain")));
     },
     Fixture::None,
     AsUser},
    {"SetOfTheLevelThenTheMusicGain",
     1,
     {"--port", "{unit0}", "set", "Operator level=Administrators", "Music gain=6 dB"},
     0,
     [](const Outcome& o) {
         // Makes sure that the unit does not already hold step 2, which is 6 dB. The change then
         // proves that the settings of one call are applied in the order given, since the gain is
         // allowed only after the level is raised.
         ASSERT_NE(o.before[0].system[3], 2);
         EXPECT_EQ(o.after[0].system[3], 2);
     },
     Fixture::None,
     AsUser,
     {},
     {{"VANTREL_SYSTEM_PASSWORD", SimSystemPassword}}},
    {"SetOfAMusicBandInAutoIsRefused",
     1,
     {"--port", "{unit0}", "set", "Music EQ band 1 gain=3dB"},
     5,
     [](const Outcome& o) {
         EXPECT_TRUE(SameBlocks(o));
         EXPECT_TRUE(o.err.contains(QStringLiteral("The Music EQ cannot be edited in Auto mode")));
     },
     Fixture::None,
     MusicAuto},
    // Manual first, in the same call, as an operator would click it.
    {"SetOfManualThenAMusicBand",
     1,
     {"--port", "{unit0}", "set", "Operating mode=Manual", "Music EQ band 1 gain=3dB"},
     0,
     [](const Outcome& o) { EXPECT_EQ(UnitWord(o.after[0], "Music EQ band 1 gain"), 135); },
     Fixture::None,
     MusicAuto},
    {"GetTakesANameFromDumpWithItsScene",
     1,
     {"--quiet", "--port", "{unit0}", "get", QString(MainLevel) + " (Disco)"},
     0,
     [](const Outcome& o) {
         const ParameterName* word = FindParameter(std::string_view(MainLevel));
         const int block = BlockOf(word->address), index = IndexOf(word->address);
         // The unit plays Sing here, so this reads the copy of the scene that is not playing.
         // Reading it is allowed, while setting it is refused in a later case.
         EXPECT_EQ(o.out.trimmed().toStdString(),
                   ParameterValueText(
                       *word, o.before[0].blocks[block][MirrorToImageIndex(block, index, 1)]));
     }},
    {"SetOfTheSceneTheUnitPlaysByItsDumpName",
     1,
     {"--port", "{unit0}", "set", QString(MainLevel) + " (Disco)=#7"},
     0,
     [](const Outcome& o) { EXPECT_EQ(UnitWord(o.after[0], MainLevel), 7); },
     Fixture::None,
     PlaysDisco},
    // Word 2 of the Music block has no control; dump calls it "Music word 2 (Sing)".
    {"GetReadsAWordNoControlEditsByItsDumpName",
     1,
     {"--quiet", "--port", "{unit0}", "get", "Music word 2 (Disco)"},
     0,
     [](const Outcome& o) {
         // A word without a control has no unit or range to format it with, so the expected text
         // is the bare number.
         EXPECT_EQ(o.out.trimmed().toStdString(),
                   std::to_string(o.before[0].blocks[Music][MirrorToImageIndex(Music, 2, 1)]));
     }},
    {"SetOfAWordNoControlEditsSendsNothing",
     1,
     {"--port", "{unit0}", "set", "Music word 2 (Sing)=#3"},
     1,
     [](const Outcome& o) {
         NothingReceived(o);
         EXPECT_TRUE(o.err.contains(QStringLiteral("is edited by no control of the window")));
     }},
    {"SetOfTheOtherScenesWordIsRefused",
     1,
     {"--port", "{unit0}", "set", QString(MainLevel) + " (Disco)=#7"},
     5,
     [](const Outcome& o) {
         EXPECT_TRUE(SameBlocks(o));
         EXPECT_TRUE(o.err.contains(QStringLiteral("the unit plays Sing")));
     }},
    {"ModeSaveOfANameTheUnitCannotHoldIsRefused",
     1,
     {"--port", "{unit0}", "mode", "save", "4", QString::fromUtf8("Ünïcødé 音")},
     1,
     [](const Outcome& o) {
         NothingReceived(o);
         EXPECT_TRUE(
             o.err.contains(QString::fromUtf8("the unit cannot hold \"Ü\", \"ï\", \"ø\", "
                                              "\"é\", \"音\"")))
             << o.err.toStdString();
     }},
    {"ModeSaveCountsCharacters",
     1,
     {"--port", "{unit0}", "mode", "save", "4", "Twenty-one characters"},
     1,
     [](const Outcome& o) {
         // "Twenty-one" and "characters" have ten characters each and the blank makes 21, one more
         // than the unit keeps. The name is refused and not shortened, so the operator does not
         // find a different one later.
         NothingReceived(o);
         EXPECT_TRUE(o.err.contains(QStringLiteral("at most 20 characters; this one has 21")));
     }},
    {"RestoreOfAFileWithAMovedWordIsRefused",
     1,
     {"--port", "{unit0}", "restore", "site.Nddt", "--yes"},
     4,
     [](const Outcome& o) {
         NothingReceived(o);
         EXPECT_TRUE(o.err.contains(QStringLiteral("Data file is corrupted!")));
     },
     Fixture::MovedWordBackup},
    // help COMMAND and COMMAND --help: that command's usage, not the program's.
    {"HelpCommandPrintsThatCommandsUsage",
     0,
     {"help", "backup"},
     0,
     [](const Outcome& o) {
         EXPECT_TRUE(o.out.startsWith(QStringLiteral("usage: vantrel-cli --port NAME backup")))
             << o.out.toStdString();
         EXPECT_FALSE(o.out.contains(QStringLiteral("Commands:")));
     }},
    {"CommandHelpOptionPrintsThatCommandsUsage",
     0,
     {"restore", "x.Nddt", "--help"},
     0,
     [](const Outcome& o) {
         EXPECT_TRUE(o.out.contains(QStringLiteral("restore FILE.Nddt [--yes] [--dry-run]")))
             << o.out.toStdString();
         EXPECT_FALSE(o.out.contains(QStringLiteral("Commands:")));
     }},
    {"HelpOfAnUnknownCommandIsAUsageError",
     0,
     {"help", "flash"},
     1,
     [](const Outcome& o) { EXPECT_TRUE(o.err.contains(QStringLiteral("unknown command flash"))); }},
    // Once --yes on a backup was taken and ignored.
    {"OptionTheCommandDoesNotTakeIsAUsageError",
     1,
     {"--port", "{unit0}", "backup", "unit.Nddt", "--yes"},
     1,
     [](const Outcome& o) {
         EXPECT_TRUE(o.err.contains(QStringLiteral("backup does not take --yes")))
             << o.err.toStdString();
         EXPECT_TRUE(o.err.contains(QStringLiteral("vantrel-cli help backup")));
         NothingReceived(o);
         NoFilesBut(o, {});
     }},
    {"OptionOfTheOtherEqVerbIsAUsageError",
     1,
     {"--port", "{unit0}", "eq", "export", "--channel", "Main", "--first"},
     1,
     [](const Outcome& o) {
         EXPECT_TRUE(o.err.contains(QStringLiteral("eq export does not take --first")))
             << o.err.toStdString();
         NothingReceived(o);
     }},
    // With --json an error is one JSON object a line on standard error.
    {"JsonErrorCarriesTheExitAndTheMessage",
     1,
     {"--json", "--port", "{unit0}", "probe"},
     2,
     [](const Outcome& o) {
         // Other lines may come before the error, so the last one is parsed. Trimming first
         // matters: a line feed at the end would make the last piece an empty string.
         const QJsonObject error =
             QJsonDocument::fromJson(o.err.trimmed().split(QLatin1Char('\n')).last().toUtf8())
                 .object();
         EXPECT_EQ(error.value("exit").toInt(), 2) << o.err.toStdString();
         EXPECT_TRUE(error.value("message").toString().contains(QStringLiteral("no unit found")))
             << o.err.toStdString();
     },
     Fixture::None,
     nullptr,
     SilentAfter(0)},
    {"JsonUsageErrorAfterABadOption",
     0,
     {"probe", "--fast", "--json"},
     1,
     [](const Outcome& o) {
         // Here the whole stream is parsed as one document, so text before or after the object
         // would fail the case. --json stands after the bad option and must still decide the form
         // of the error.
         const QJsonObject error = QJsonDocument::fromJson(o.err.toUtf8()).object();
         EXPECT_EQ(error.value("exit").toInt(), 1) << o.err.toStdString();
         EXPECT_TRUE(error.value("message").toString().contains(QStringLiteral("--fast")));
     }},
    // The code, mode and level come from single reads: no block, no mode list downloaded.
    {"StatusReadsTheUnitWordByWord",
     2,
     {"--json", "status", "--port", "{unit0}", "--port", "{missing}", "--port", "{unit1}"},
     2,
     [](const Outcome& o) {
         const QJsonArray units = QJsonDocument::fromJson(o.out.toUtf8()).array();
         // The port that cannot be reached keeps its place in the array and is marked as such, so
         // three ports give three entries. It is also what makes the exit code 2 although the
         // other two units answered.
         ASSERT_EQ(units.size(), 3) << o.out.toStdString();
         const QJsonObject first = units[0].toObject();
         EXPECT_EQ(first.value("port").toString(), o.port(0));
         EXPECT_TRUE(first.value("reachable").toBool());
         EXPECT_EQ(first.value("managementCode").toString(), Hex(o.before[0]));
         EXPECT_EQ(first.value("userLevel").toString(), QStringLiteral("User"));
         EXPECT_EQ(first.value("mode").toObject().value("number").toInt(), 3);
         EXPECT_EQ(first.value("mode").toObject().value("name").toString(),
                   QStringLiteral("Hall B"));
         EXPECT_EQ(first.value("read").toString(), QStringLiteral("words"));
         EXPECT_FALSE(units[1].toObject().value("reachable").toBool());
         EXPECT_TRUE(units[2].toObject().value("reachable").toBool());
         for (const PtyUnitCounters& c : o.counters) {
             // Hello, five reads and the goodbye.
             EXPECT_LE(c.framesReceived, 7);
             EXPECT_EQ(c.goodbyes, 1);
         }
     },
     Fixture::None,
     [](UnitState& s) {
         // The three values the status line is checked against are set here: operator level User,
         // mode index 2, which is shown as number 3, and that mode's name.
         s.system[UserLevelWord] = Users;
         s.system[CurrentModeWord] = 2;
         s.modes[2].name = "Hall B";
     }},
    {"StatusPrintsOneLinePerUnit",
     1,
     {"status", "--port", "{unit0}"},
     0,
     [](const Outcome& o) {
         EXPECT_EQ(o.out.trimmed(), o.port(0) + QLatin1Char('\t') + Hex(o.before[0]) +
                                        QStringLiteral("\tmode 1-") +
                                        QString::fromStdString(o.before[0].modes[0].name) +
                                        QStringLiteral("\tAdministrators"))
             << o.out.toStdString();
     }},
    // Nothing is asked and nothing written: the unit keeps its own words.
    {"RestoreDryRunListsTheChangesAndWritesNothing",
     1,
     {"--port", "{unit0}", "restore", "site.Nddt", "--dry-run"},
     0,
     [](const Outcome& o) {
         EXPECT_TRUE(SameBlocks(o));
         // SameBlocks does not cover the system words, so they are compared on their own. A dry
         // run may read the unit but must leave both parts as they were.
         EXPECT_EQ(o.after[0].system, o.before[0].system);
         EXPECT_TRUE(o.out.contains(QStringLiteral("nothing was written (--dry-run)")))
             << o.out.toStdString();
         EXPECT_TRUE(o.out.contains(QStringLiteral(" -> "))) << o.out.toStdString();
         EXPECT_FALSE(o.err.contains(QStringLiteral("[y/N]")));
     },
     Fixture::GoodBackup},
    {"SetDryRunSaysTheValueAndWhatTheUnitHolds",
     1,
     {"--json", "--port", "{unit0}", "set", QString(MainLevel) + "=84%", "--dry-run"},
     0,
     [](const Outcome& o) {
         EXPECT_TRUE(SameBlocks(o));
         const QJsonObject done = QJsonDocument::fromJson(o.out.toUtf8()).object();
         EXPECT_TRUE(done.value("dryRun").toBool()) << o.out.toStdString();
         const QJsonObject level = done.value("settings").toArray()[0].toObject();
         // 84 % at 2 % a step is 42. nowStep is the value the unit holds at present, so the
         // operator sees both sides of the change without making it.
         EXPECT_EQ(level.value("step").toInt(), 42);
         EXPECT_EQ(level.value("nowStep").toInt(), UnitWord(o.before[0], MainLevel));
     }},
    {"SetDryRunOfALimitShowsTheVolumeRule",
     1,
     {"--port", "{unit0}", "set", "Music limit volume=#30", "--dry-run"},
     0,
     [](const Outcome& o) {
         EXPECT_EQ(o.after[0].system, o.before[0].system);
         EXPECT_EQ(o.out.count(QStringLiteral("moved by the volume rule")), 2)
             << o.out.toStdString();
     }},
    {"EqImportDryRunListsTheWordsAndWritesNothing",
     1,
     {"--port", "{unit0}", "eq", "import", "--channel", "Main", "rew.txt", "--dry-run"},
     0,
     [](const Outcome& o) {
         EXPECT_TRUE(SameBlocks(o));
         EXPECT_TRUE(o.out.contains(QString(MainBand1Gain) + QStringLiteral(" would be -3.0 dB")))
             << o.out.toStdString();
         EXPECT_TRUE(o.out.contains(QStringLiteral("nothing was written (--dry-run)")));
     },
     Fixture::RewFile},
    {"DiffExitCodeOfTwoDifferentIsOne",
     1,
     {"--port", "{unit0}", "diff", "unit", "site.Nddt", "--exit-code"},
     1,
     [](const Outcome& o) { EXPECT_TRUE(o.out.contains(QStringLiteral("differ"))); },
     Fixture::GoodBackup},
    {"DiffExitCodeOfTwoEqualIsZero",
     0,
     {"diff", "site.Nddt", "site.Nddt", "--exit-code"},
     0,
     [](const Outcome&) {},
     Fixture::GoodBackup},
    {"DiffWithoutExitCodeStaysZero",
     1,
     {"--port", "{unit0}", "diff", "unit", "site.Nddt"},
     0,
     [](const Outcome&) {},
     Fixture::GoodBackup},
    {"DiffExitCodeKeepsTheErrorsCode",
     0,
     {"diff", "gone.Nddt", "site.Nddt", "--exit-code"},
     4,
     [](const Outcome&) {},
     Fixture::GoodBackup},
    // The destination is checked before the download: the unit hears nothing.
    {"BackupIntoAMissingFolderIsRefusedFirst",
     1,
     {"--port", "{unit0}", "backup", "{dir}/none/unit.Nddt"},
     4,
     [](const Outcome& o) {
         // Failing after the download would cost the operator the whole wait, so the folder is
         // looked for first and the unit receives no byte.
         NothingReceived(o);
         EXPECT_TRUE(o.err.contains(QStringLiteral("there is no folder"))) << o.err.toStdString();
     }},
    {"BackupToAFolderIsRefusedFirst",
     1,
     {"--port", "{unit0}", "backup", "{dir}"},
     4,
     [](const Outcome& o) {
         NothingReceived(o);
         EXPECT_TRUE(o.err.contains(QStringLiteral("is a folder"))) << o.err.toStdString();
     }},
    {"EqExportIntoAMissingFolderIsRefusedFirst",
     1,
     {"--port", "{unit0}", "eq", "export", "--channel", "Main", "{dir}/none/main.txt"},
     4,
     [](const Outcome& o) {
         NothingReceived(o);
         EXPECT_TRUE(o.err.contains(QStringLiteral("there is no folder"))) << o.err.toStdString();
     }},
    {"ModeCallAsJson",
     1,
     {"--json", "--port", "{unit0}", "mode", "call", "2"},
     0,
     [](const Outcome& o) {
         const QJsonObject done = QJsonDocument::fromJson(o.out.toUtf8()).object();
         EXPECT_EQ(done.value("port").toString(), o.port(0));
         EXPECT_EQ(done.value("called").toObject().value("number").toInt(), 2)
             << o.out.toStdString();
         // The JSON gives the number as typed, 2, while the unit keeps the index, 1. Comparing
         // both guards against mixing up the two ways of counting.
         EXPECT_EQ(o.after[0].CurrentMode(), 1);
     }},
    {"ModeSaveAsJson",
     1,
     {"--json", "--port", "{unit0}", "mode", "save", "4", "Late show"},
     0,
     [](const Outcome& o) {
         const QJsonObject saved =
             QJsonDocument::fromJson(o.out.toUtf8()).object().value("saved").toObject();
         EXPECT_EQ(saved.value("number").toInt(), 4) << o.out.toStdString();
         EXPECT_EQ(saved.value("name").toString(), QStringLiteral("Late show"));
     }},
    {"EqExportAsJsonCarriesTheText",
     1,
     {"--json", "--port", "{unit0}", "eq", "export", "--channel", "Main", "--format", "apo"},
     0,
     [](const Outcome& o) {
         const QJsonObject done = QJsonDocument::fromJson(o.out.toUtf8()).object();
         EXPECT_EQ(done.value("format").toString(), QStringLiteral("apo")) << o.out.toStdString();
         EXPECT_TRUE(done.value("text").toString().contains(QStringLiteral("Filter")));
     }},
    {"UnknownCommandIsAUsageError",
     0,
     {"flash"},
     1,
     [](const Outcome& o) { EXPECT_TRUE(o.err.contains(QStringLiteral("unknown command"))); }},
};

// The row's name becomes part of the test's name. googletest accepts only letters, digits and
// underscores there and requires the names in one suite to be unique, so a new row has to keep to
// that.
INSTANTIATE_TEST_SUITE_P(Cases, CliEndToEndTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The environment RunCase sets up, for the tests that start the program themselves. The two have
// to agree, or a password or a settings file of the tester's machine would change how the signal
// tests run.
QProcessEnvironment CliEnvironment(const QTemporaryDir& temp) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("VANTREL_SYSTEM_PASSWORD"));
    env.remove(QStringLiteral("VANTREL_KEY_LOCK_PASSWORD"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), temp.filePath(QStringLiteral("config")));
    return env;
}

// True once one block has arrived in full. The signal test polls this to learn how far a restore
// has come, since the program's own output is read only after it ends.
bool HoldsFileBlock(const UnitState& unit, int block) {
    const ParameterModel file = FixtureImage();
    for (int i = 0; i < UploadWordCount(block); ++i)
        if (unit.blocks[block][i] != file.Image(block, i)) return false;
    return true;
}

// Ctrl-C or SIGTERM in the middle of a restore: the block in flight is finished, the message
// names the blocks that reached the unit, the unit is told goodbye, the status is 130.
TEST(CliStopTest, SignalDuringARestoreSaysWhatReachedTheUnit) {
    struct Case {
        const char* name;
        int signal;
        SimFaults faults;
        // Choosing block 1 places the signal early in the upload. Choosing block 4 waits for the
        // block that the unit stores without answering.
        int sentBlock;  // the signal goes once the unit holds this block of the file
        bool answered;  // the unit answers the block in flight
    };
    SimFaults silentFromBlock4;
    // With zero further answers block 4 is stored but not confirmed, the state in which the
    // message must name it as sent and leave its fate open.
    silentFromBlock4.silentAfterFrames = 0;
    silentFromBlock4.strike = {0x090F, 4, 1};
    for (const Case& c :
         {Case{"SIGINT, the unit answers", SIGINT, {}, 1, true},
          Case{"SIGTERM, the unit is silent from block 4", SIGTERM, silentFromBlock4, 4, false}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir temp;
        Outcome o;
        UnitModel model;
        o.before.push_back(model.state);
        PtyUnitServer unit(model);
        PtyUnitServerOptions options;
        options.faults = c.faults;
        ASSERT_TRUE(unit.Start(options)) << unit.LastError();
        WriteFixture(temp.filePath(QStringLiteral("site.Nddt")), Fixture::GoodBackup);
        QProcess cli;
        cli.setProcessEnvironment(CliEnvironment(temp));
        cli.setWorkingDirectory(temp.path());
        cli.start(
            QStringLiteral(VANTREL_CLI_BINARY),
            {"--port", QString::fromStdString(unit.PortPath()), "restore", "site.Nddt", "--yes"});
        ASSERT_TRUE(cli.waitForStarted(5000));
        // The moment is read from the unit's state and not from a fixed delay, so the test does
        // not depend on how fast the machine is. qWaitFor keeps handling events while it waits.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return HoldsFileBlock(unit.Snapshot(), c.sentBlock); }, 60000));
        // The unit is kept busy for a moment, so that the next block is on its way, unanswered,
        // when the signal comes: the program has to wait for its answer.
        std::thread busy([&unit] {
            // The 400 ms start at about the same time as the 250 ms wait below, so the signal
            // arrives with roughly 150 ms left in which the unit is still held up.
            unit.WithModel(
                [](UnitModel&) { std::this_thread::sleep_for(std::chrono::milliseconds(400)); });
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        // EXPECT and not ASSERT: returning here would destroy the thread object while it can still
        // be joined, which ends the whole test program through std::terminate.
        EXPECT_EQ(::kill(static_cast<pid_t>(cli.processId()), c.signal), 0);
        busy.join();
        ASSERT_TRUE(cli.waitForFinished(20000));
        o.exit = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
        o.err = QString::fromUtf8(cli.readAllStandardError());
        o.after.push_back(unit.Snapshot());
        const PtyUnitCounters counters = unit.Counters();
        unit.Stop();

        // 130 is 128 plus the number of SIGINT, the value shells use for an interrupted command.
        // The program gives it for SIGTERM as well, so both cases expect the same code.
        EXPECT_EQ(o.exit, 130) << o.err.toStdString();
        EXPECT_TRUE(o.err.contains(QStringLiteral("stopped by ") +
                                   (c.signal == SIGINT ? "SIGINT" : "SIGTERM") +
                                   ". The upload was stopped."))
            << o.err.toStdString();
        RestoreReportIsTrue(o, o.err);
        // The sentence about an unconfirmed block must appear in the silent case and must be
        // absent in the other, where the program waited for the answer before it stopped.
        EXPECT_EQ(o.err.contains(QStringLiteral("was sent, but the unit did not confirm it")),
                  !c.answered)
            << o.err.toStdString();
        if (!c.answered) {
            EXPECT_TRUE(o.err.contains(QStringLiteral(
                "These blocks of the file reached the unit: 0 Music, 1 MicA, 2 MicB, 3 Echo. "
                "Block 4 Reverb was sent")))
                << o.err.toStdString();
        }
        // Exactly one goodbye in both cases: a stopped run still takes its leave of the unit, even
        // of one that no longer answers.
        EXPECT_EQ(counters.goodbyes, 1);
    }
}

// Ctrl-C or SIGTERM while a mode save or call waits for the unit: the message is the run's own
// (no window, no next connect), a raised level is said, the status is 130.
TEST(CliStopTest, SignalDuringAModeSaveOrCallSaysWhatToRun) {
    struct Case {
        const char* name;
        int signal;
        SimFaults faults;
        bool asUser;  // the save raises the level with the system password first
        QStringList command;
        // Tests the unit's state and not the program's output. A silent unit still applies what it
        // is sent, so the stored name or the switched mode shows that the request has arrived and
        // the program is waiting.
        std::function<bool(const UnitState&)> ready;  // the signal goes once this holds
        QString said;
    };
    const auto saved = [](const UnitState& u) { return u.modes[3].name == "Wedding"; };
    const auto called = [](const UnitState& u) { return u.CurrentMode() == 4; };
    // Shared by the first two cases; the second adds the sentence about the level. The text has to
    // name a command to run, because the program ends here and has no later connection in which to
    // look.
    const QString saveUnknown = QStringLiteral(
        "The unit did not confirm the save of mode 4 (\"Wedding\"): whether it stored it is not "
        "known. Run \"vantrel-cli mode list\" to see which name the mode holds now.");
    const QStringList save{"mode", "save", "4", "Wedding"};
    const QStringList call{"mode", "call", "5"};
    for (const Case& c :
         {Case{"SIGINT, a save never confirmed", SIGINT, SilentFromSaveOfMode4(), false, save,
               saved, saveUnknown},
          Case{"SIGTERM, a save never confirmed after raising the level", SIGTERM,
               SilentFromSaveOfMode4(), true, save, saved,
               saveUnknown + " The unit stays at the Administrators level."},
          Case{"SIGINT, a call never confirmed", SIGINT, SilentFromCallOfMode5(0), false, call,
               called,
               QStringLiteral(": whether it switched to it is not known. Run \"vantrel-cli dump\" "
                              "to see the setting the unit holds now.")},
          Case{"SIGTERM, the download after a call", SIGTERM, SilentFromCallOfMode5(2), false, call,
               called,
               QStringLiteral("The unit switched to mode 5; only the download of its setting that "
                              "follows a call was cut off")}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir temp;
        UnitModel model;
        // The other cases keep the default level, Administrators, so that their saves need no
        // password and their messages must not mention the level.
        if (c.asUser) AsUser(model.state);
        PtyUnitServer unit(model);
        PtyUnitServerOptions options;
        options.faults = c.faults;
        ASSERT_TRUE(unit.Start(options)) << unit.LastError();
        QProcessEnvironment env = CliEnvironment(temp);
        if (c.asUser) env.insert(QStringLiteral("VANTREL_SYSTEM_PASSWORD"), SimSystemPassword);
        QProcess cli;
        cli.setProcessEnvironment(env);
        cli.setWorkingDirectory(temp.path());
        cli.start(QStringLiteral(VANTREL_CLI_BINARY),
                  QStringList{"--port", QString::fromStdString(unit.PortPath())} + c.command);
        ASSERT_TRUE(cli.waitForStarted(5000));
        // Waits for the request to take effect in the unit. A signal sent earlier could stop the
        // program before the save or the call went out, and the expected message would then be
        // wrong.
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.ready(unit.Snapshot()); }, 60000));
        // Past the unit's answer, when it gives one: the download after a call is under way.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ASSERT_EQ(::kill(static_cast<pid_t>(cli.processId()), c.signal), 0);
        ASSERT_TRUE(cli.waitForFinished(20000));
        const QString err = QString::fromUtf8(cli.readAllStandardError());
        const UnitState after = unit.Snapshot();
        const PtyUnitCounters counters = unit.Counters();
        unit.Stop();

        // A process killed by the signal itself would report a crash exit. A normal one shows that
        // the program caught the signal, said goodbye and ended by itself.
        EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(cli.exitCode(), 130) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("stopped by ") +
                                 (c.signal == SIGINT ? "SIGINT" : "SIGTERM") + ". "))
            << err.toStdString();
        EXPECT_TRUE(err.contains(c.said)) << err.toStdString();
        // Only the level raised for the save is said to stay.
        EXPECT_EQ(err.contains(QStringLiteral("Administrators level")), c.asUser)
            << err.toStdString();
        for (const char* windowOnly : {"Connect again", "window"})
            EXPECT_FALSE(err.contains(QLatin1String(windowOnly))) << err.toStdString();
        // Administrators from the start, or raised for the save and left so.
        EXPECT_EQ(after.system[UserLevelWord], 1);
        EXPECT_EQ(counters.goodbyes, 1);
    }
}

// A stop at the password prompt of a terminal leaves the terminal's echo on again.
TEST(CliStopTest, SignalAtThePasswordPromptPutsTheEchoBack) {
    // The prompt has to put the echo back for both signals. Each round gets a new unit, folder and
    // terminal, so a terminal left without echo cannot carry over.
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
        QTemporaryDir temp;
        UnitModel model;
        // At the Users level a mode save needs the system password. CliEnvironment has removed the
        // variable that could supply it, so the program has to ask at the terminal.
        AsUser(model.state);
        const UnitState before = model.state;
        PtyUnitServer unit(model);
        ASSERT_TRUE(unit.Start()) << unit.LastError();
        testing::PseudoTerminal terminal;  // the operator's
        ASSERT_TRUE(terminal.ok());
        const QString tty = QString::fromStdString(terminal.slaveName());
        // The test's own descriptor, for reading the terminal's settings before, during and after
        // the run. O_NOCTTY keeps the terminal from becoming the controlling terminal of the test
        // process.
        const int side = ::open(terminal.slaveName().c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(side, 0);
        // Also gives false when the settings cannot be read. The checks before the run and after
        // it ask for true, so a failed read cannot pass for an echo that was put back.
        const auto echoOn = [side] {
            termios t{};
            return tcgetattr(side, &t) == 0 && (t.c_lflag & ECHO) != 0;
        };
        ASSERT_TRUE(echoOn());

        QProcess cli;
        cli.setProcessEnvironment(CliEnvironment(temp));
        cli.setWorkingDirectory(temp.path());
        // The program has to see a terminal on standard input, or there would be no echo to switch
        // off. The two output streams go to the same terminal, so the test finds the prompt
        // whichever one it is written to.
        cli.setStandardInputFile(tty);
        cli.setStandardOutputFile(tty, QIODevice::Append);
        cli.setStandardErrorFile(tty, QIODevice::Append);
        cli.start(
            QStringLiteral(VANTREL_CLI_BINARY),
            {"--port", QString::fromStdString(unit.PortPath()), "mode", "save", "4", "Wedding"});
        ASSERT_TRUE(cli.waitForStarted(5000));
        std::string shown;
        const auto take = [&] {
            // Reads at most 256 bytes and waits up to 50 ms. The text is collected in shown across
            // calls, because the prompt may arrive in pieces and a search in one piece alone could
            // miss it.
            const Bytes got = terminal.Read(256, std::chrono::milliseconds(50));
            shown.append(got.begin(), got.end());
        };
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                take();
                return shown.find("System password: ") != std::string::npos;
            },
            60000))
            << shown;
        // The prompt hides what is typed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !echoOn(); }, 5000));
        // Sent only after the prompt was seen and the echo was found off. An earlier signal would
        // find the echo still on, and the check that it came back would prove nothing.
        ASSERT_EQ(::kill(static_cast<pid_t>(cli.processId()), signal), 0);
        ASSERT_TRUE(cli.waitForFinished(20000));
        // Collects what the program wrote between the signal and its end. The message checked
        // below is in this last part.
        take();
        EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(cli.exitCode(), 130);
        EXPECT_TRUE(echoOn());
        EXPECT_NE(shown.find("at the prompt; nothing more was sent"), std::string::npos) << shown;
        const PtyUnitCounters counters = unit.Counters();
        // The stop came before a password was given, so mode 4 must still have its old name, in
        // keeping with the message that nothing more was sent.
        EXPECT_EQ(unit.Snapshot().modes[3].name, before.modes[3].name);
        unit.Stop();
        // The program had already connected to the unit when it asked for the password, so even a
        // stop at the prompt owes the unit its one goodbye.
        EXPECT_EQ(counters.goodbyes, 1);
        ::close(side);
    }
}

}  // namespace
}  // namespace vantrel
