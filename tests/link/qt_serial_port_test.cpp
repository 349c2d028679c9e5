#include "link_qt/qt_serial_port.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <QTemporaryDir>
#include <QSet>
#include <QTest>
#include <thread>

#include "link/receiver.h"
#include "tests/support/pseudo_terminal.h"

namespace vantrel {
namespace {

using namespace std::chrono_literals;

class QtSerialPortTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pty.ok());
        ASSERT_TRUE(port.Open(pty.slaveName())) << port.ErrorText();
    }

    testing::PseudoTerminal pty;
    QtSerialPort port;
};

TEST_F(QtSerialPortTest, OpensAPseudoTerminalAndWritesAFrameInOnePiece) {
    EXPECT_TRUE(port.IsOpen());
    const Bytes hello = BuildWordFrame(frame::Write, 0x0930, 0x11);
    std::string error;
    ASSERT_TRUE(port.Write(hello, &error)) << error;
    EXPECT_EQ(pty.Read(hello.size(), 2000ms), hello);
}

// A name of this test's own: Qt locks a port by its name before opening it, so suites that
// shared one missing name would see each other's lock.
std::string MissingPortIn(const QTemporaryDir& dir) {
    return dir.filePath(QStringLiteral("no-such-port")).toStdString();
}

TEST_F(QtSerialPortTest, FailedOpenSaysWhy) {
    struct Case {
        const char* name;
        std::string port;
        std::string cause;
    };
    QTemporaryDir dir;
    // The fixture's port holds the terminal, as another program would.
    for (const Case& c : {Case{"missing", MissingPortIn(dir), "not found"},
                          Case{"held", pty.slaveName(), "in use"}}) {
        QtSerialPort second;
        EXPECT_FALSE(second.Open(c.port)) << c.name;
        EXPECT_EQ(second.OpenFailureCause(), c.cause) << c.name;
    }
}

// One device under two names (a symbolic link and the terminal, or two links) opens once:
// the second name reads "in use" until the first closes.
TEST(QtSerialPortLockTest, TwoNamesOfOneDeviceOpenOnce) {
    testing::PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    QTemporaryDir dir;
    const QString device = QString::fromStdString(pty.slaveName());
    const std::string link = dir.filePath(QStringLiteral("unit")).toStdString();
    const std::string other = dir.filePath(QStringLiteral("unit2")).toStdString();
    ASSERT_TRUE(QFile::link(device, QString::fromStdString(link)));
    ASSERT_TRUE(QFile::link(device, QString::fromStdString(other)));
    struct Case {
        const char* name;
        std::string first, second;
    };
    for (const Case& c :
         {Case{"link, then device", link, pty.slaveName()},
          Case{"device, then link", pty.slaveName(), link}, Case{"two links", link, other}}) {
        QtSerialPort first, second;
        ASSERT_TRUE(first.Open(c.first)) << c.name << ": " << first.OpenFailureCause();
        EXPECT_FALSE(second.Open(c.second)) << c.name;
        EXPECT_EQ(second.OpenFailureCause(), "in use") << c.name;
        first.Close();
        EXPECT_TRUE(second.Open(c.second)) << c.name << ": " << second.OpenFailureCause();
    }
}

// Another program on Qt that opened the device by its own name holds it for us too.
TEST(QtSerialPortLockTest, DeviceHeldByPlainQtPortIsInUseUnderALink) {
    testing::PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("unit"));
    ASSERT_TRUE(QFile::link(QString::fromStdString(pty.slaveName()), link));
    QSerialPort other;
    other.setPortName(QString::fromStdString(pty.slaveName()));
    ASSERT_TRUE(other.open(QIODevice::ReadWrite)) << other.errorString().toStdString();
    QtSerialPort port;
    EXPECT_FALSE(port.Open(link.toStdString()));
    EXPECT_EQ(port.OpenFailureCause(), "in use");
}

TEST(DescribeOpenFailureTest, NoPermissionNamesTheGroupToJoin) {
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("ttyUSB9"));
    QFile file(device);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    file.setPermissions(QFileDevice::ReadOwner);
    if (QFileInfo(device).isWritable()) GTEST_SKIP() << "running as root: every port opens";
    const std::string cause =
        DescribeOpenFailure(QSerialPort::PermissionError, device, QStringLiteral("denied"));
    EXPECT_TRUE(cause.starts_with("no permission")) << cause;
    const QString group = QFileInfo(device).group();
    if (!group.isEmpty() && group != QLatin1String("root")) {
        EXPECT_EQ(cause, "no permission: add your user to the " + group.toStdString() +
                             " group, then log in again");
    }
}

TEST_F(QtSerialPortTest, VanishedDeviceClosesThePort) {
    std::string vanished;
    port.onVanished = [&](const std::string& name) { vanished = name; };
    {
        testing::PseudoTerminal other;
        ASSERT_TRUE(other.ok());
        ASSERT_TRUE(port.Open(other.slaveName()));
    }  // the terminal's other end goes away, as an adapter pulled out does
    ASSERT_TRUE(QTest::qWaitFor([&] { return !port.IsOpen(); }, 3000));
    EXPECT_FALSE(vanished.empty());
}

TEST_F(QtSerialPortTest, ReceivedBytesReachOnReceiveWithTheirCount) {
    std::size_t reported = 0;
    port.onReceive = [&](std::size_t count) {
        reported = count;
        EXPECT_EQ(count, port.BytesWaiting());
    };
    ASSERT_TRUE(pty.Write({0xFE, 0xBB, 0x00}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return port.BytesWaiting() == 3; }, 2000));
    EXPECT_GT(reported, 0u);
    // Only what has arrived is read, however much is asked for.
    EXPECT_EQ(port.Read(100), (Bytes{0xFE, 0xBB, 0x00}));
    EXPECT_EQ(port.BytesWaiting(), 0u);
    EXPECT_TRUE(port.Read(10).empty());
}

TEST_F(QtSerialPortTest, PollReportsWhatArrivedWhileTheEventLoopWasBusy) {
    std::size_t reported = 0;
    port.onReceive = [&](std::size_t count) { reported = count; };
    ASSERT_TRUE(pty.Write({0xFE, 0xBB}));
    // The program does not return to its event loop: only the poll can hear the answer.
    for (int tries = 0; tries < 100 && reported == 0; ++tries) {
        std::this_thread::sleep_for(10ms);
        port.Poll();
    }
    EXPECT_EQ(reported, 2u);
    EXPECT_EQ(port.Read(10), (Bytes{0xFE, 0xBB}));
}

TEST_F(QtSerialPortTest, ReceiverAppliesAFrameArrivingOnTheLine) {
    ParameterModel model;
    LinkVariables link;
    DeviceTexts texts;
    Receiver rx(port, model, link, texts);
    port.onReceive = [&](std::size_t count) { rx.ComPortRxChar(count); };
    ASSERT_TRUE(pty.Write(BuildWordFrame(frame::Write, 0x0906, 5)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.replyState == ReplyState::Applied; }, 2000));
    EXPECT_EQ(model.image[System][6], 5);
}

TEST_F(QtSerialPortTest, ClosedPortRefusesWritesWithATextAndReadsNothing) {
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    std::string error;
    EXPECT_FALSE(port.Write({0x01}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(port.BytesWaiting(), 0u);
    EXPECT_TRUE(port.Read(4).empty());
}

TEST(DescribeOpenFailureTest, LockHeldByAnotherProgramIsInUse) {
    // What Qt says when another process holds the port's lock file, whether or not the
    // device is there.
    QTemporaryDir dir;
    const QString missing = QString::fromStdString(MissingPortIn(dir));
    EXPECT_EQ(DescribeOpenFailure(QSerialPort::PermissionError, missing,
                                  QSerialPort::tr("Permission error while locking the device")),
              "in use");
}

TEST(QtSerialPortOpenTest, MissingPortDoesNotOpen) {
    QTemporaryDir dir;
    QtSerialPort port;
    EXPECT_FALSE(port.Open(MissingPortIn(dir)));
    EXPECT_FALSE(port.IsOpen());
}

TEST(ListSerialPortsTest, NamedPortsComeFirstAndEveryPortOnce) {
    const QStringList listed = ListSerialPorts({});
    QStringList preferred{"/dev/pts/77", "/dev/pts/77", "ttyVantrel"};
    // A listed port named by its short name on the command line is not listed again.
    const auto available = QSerialPortInfo::availablePorts();
    if (!available.isEmpty()) preferred << available.front().portName();
    const QStringList ports = ListSerialPorts(preferred);
    ASSERT_GE(ports.size(), 2);
    EXPECT_EQ(ports[0], "/dev/pts/77");
    EXPECT_EQ(ports[1], "ttyVantrel");
    EXPECT_EQ(QSet<QString>(ports.begin(), ports.end()).size(), ports.size());
    EXPECT_EQ(ports.size(), 2 + listed.size());
}

// The list asked for ahead is the list: once, with the named ports first; later lists ask
// the system again.
TEST(ListSerialPortsTest, PrefetchedListIsTheSystemsList) {
    const QStringList direct = ListSerialPorts({});
    PrefetchSerialPorts();
    EXPECT_EQ(ListSerialPorts({"/dev/pts/77"}), QStringList{"/dev/pts/77"} + direct);
    EXPECT_EQ(ListSerialPorts({}), direct);
}

}  // namespace
}  // namespace vantrel
