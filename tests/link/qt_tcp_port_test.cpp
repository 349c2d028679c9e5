/*
 * Checks LinePort over loopback TCP sockets, with a listening peer in the same process, along with
 * the parser for network port names. Open starts the connection and returns; received bytes, a
 * lost connection and a failed open are reported later through callbacks. The waits therefore use
 * qWaitFor, which keeps the event loop running while it polls.
 */
#include "link_qt/qt_tcp_port.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "link/frame.h"
#include "link_qt/line_port.h"

namespace vantrel {
namespace {

// The port must lie in 1 to 65535, so 0 and 65536 are refused, as are a missing host or port, a
// path and a user name. Brackets around an IPv6 host are stripped: "[::1]" gives "::1".
TEST(NetworkPortNameTest, TakesHostAndPortOnly) {
    struct Case {
        const char* name;
        const char* host;  // nullptr: refused
        int port;
    };
    for (const Case& c :
         {Case{"tcp://10.0.0.7:4001", "10.0.0.7", 4001},
          Case{"tcp://dsp-hall.local:2001", "dsp-hall.local", 2001},
          Case{"tcp://[::1]:4001", "::1", 4001}, Case{"tcp://10.0.0.7", nullptr, 0},
          Case{"tcp://10.0.0.7:0", nullptr, 0}, Case{"tcp://10.0.0.7:65536", nullptr, 0},
          Case{"tcp://:4001", nullptr, 0}, Case{"tcp://10.0.0.7:4001/dev/ttyS0", nullptr, 0},
          Case{"tcp://user@10.0.0.7:4001", nullptr, 0}, Case{"/dev/ttyUSB0", nullptr, 0}}) {
        const auto address = ParseNetworkPortName(c.name);
        ASSERT_EQ(address.has_value(), c.host != nullptr) << c.name;
        if (!address) continue;
        EXPECT_EQ(address->host, QString::fromLatin1(c.host)) << c.name;
        EXPECT_EQ(address->port, c.port) << c.name;
    }
}

// A listening socket on loopback, the far end of one connection.
class TcpPeer {
  public:
    // Without a port argument the system picks a free one, so Name is useful only after listen has
    // succeeded; tests assert ok first.
    TcpPeer() { ok = server.listen(QHostAddress::LocalHost); }
    std::string Name() const { return "tcp://127.0.0.1:" + std::to_string(server.serverPort()); }
    bool Accept() {
        if (!server.waitForNewConnection(3000)) return false;
        // The server owns this socket and deletes it with itself, so it must not be used after the
        // peer is gone.
        socket = server.nextPendingConnection();
        return socket != nullptr;
    }

    QTcpServer server;
    QTcpSocket* socket = nullptr;
    bool ok = false;
};

TEST(QtTcpPortTest, AFrameWrittenWhileConnectingArrivesInOnePieceAndRepliesCome) {
    TcpPeer peer;
    ASSERT_TRUE(peer.ok);
    LinePort port;
    std::size_t reported = 0;
    port.onReceive = [&](std::size_t count) { reported = count; };
    ASSERT_TRUE(port.Open(peer.Name()));
    EXPECT_TRUE(port.IsOpen());
    // The search sends its hello right after the open, before the connection stands.
    const Bytes hello = BuildWordFrame(frame::Write, 0x0930, 0x11);
    std::string error;
    ASSERT_TRUE(port.Write(hello, &error)) << error;
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.socket->bytesAvailable() >= 8; }, 3000));
    const QByteArray sent = peer.socket->readAll();
    EXPECT_EQ(Bytes(sent.begin(), sent.end()), hello);

    peer.socket->write(QByteArray("\xFE\xBB", 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return port.BytesWaiting() == 2; }, 3000));
    EXPECT_EQ(reported, 2u);
    // 10 is an upper limit: Read returns the two bytes that are waiting.
    EXPECT_EQ(port.Read(10), (Bytes{0xFE, 0xBB}));
}

TEST(QtTcpPortTest, ADroppedConnectionIsAVanishedDevice) {
    TcpPeer peer;
    ASSERT_TRUE(peer.ok);
    LinePort port;
    std::string vanished;
    port.onVanished = [&](const std::string& name) { vanished = name; };
    ASSERT_TRUE(port.Open(peer.Name()));
    ASSERT_TRUE(peer.Accept());
    // The condition has a side effect: each poll tries to send a byte until one is accepted. A
    // null error pointer is allowed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return port.Write({0x01}, nullptr); }, 1000));
    peer.socket->close();  // the device server went away
    ASSERT_TRUE(QTest::qWaitFor([&] { return !port.IsOpen(); }, 3000));
    EXPECT_EQ(vanished, peer.Name());
    std::string error;
    EXPECT_FALSE(port.Write({0x01}, &error));
    EXPECT_FALSE(error.empty());
}

TEST(QtTcpPortTest, ARefusedConnectionSaysWhyAndCloses) {
    std::string name;
    {
        // The name is taken while the server still listens, because it contains the port number.
        // Leaving the scope closes the socket, so connecting to that port is refused.
        TcpPeer closed;  // a port that nothing listens on once this ends
        ASSERT_TRUE(closed.ok);
        name = closed.Name();
    }
    LinePort port;
    std::string failed, cause, vanished;
    port.onOpenFailed = [&](const std::string& n, const std::string& c) {
        failed = n;
        cause = c;
    };
    port.onVanished = [&](const std::string& n) { vanished = n; };
    // Open succeeds even though nobody listens; the refusal arrives through onOpenFailed once the
    // event loop runs.
    ASSERT_TRUE(port.Open(name));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failed.empty(); }, 3000));
    EXPECT_EQ(failed, name);
    EXPECT_TRUE(cause.starts_with("connection refused")) << cause;
    EXPECT_EQ(port.OpenFailureCause(), cause);
    EXPECT_FALSE(port.IsOpen());
    // A connection that never stood is reported as a failed open only, not as a vanished device as
    // well.
    EXPECT_TRUE(vanished.empty());
}

TEST(QtTcpPortTest, AMistypedNetworkNameDoesNotOpen) {
    LinePort port;
    // A malformed name fails inside Open itself, so the cause can be read without running the
    // event loop.
    EXPECT_FALSE(port.Open("tcp://10.0.0.7"));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.OpenFailureCause(), "not a network port (tcp://HOST:PORT)");
}

}  // namespace
}  // namespace vantrel
