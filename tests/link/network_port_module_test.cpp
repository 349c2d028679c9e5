#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include "link_qt/line_port.h"
#include "link_qt/network_port.h"

namespace vantrel {
namespace {

bool QtNetworkMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Network");
}

// A loopback port that nothing listens on: bound for a moment to learn a free number.
// Empty when no socket could be bound.
std::string ClosedLoopbackName() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return {};
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool bound = bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    close(s);
    return bound ? "tcp://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) : std::string();
}

// This program, like the window and the command line, does not link Qt Network: the port
// loads it with its module at the first tcp:// name and works as the linked one did.
TEST(NetworkPortModuleTest, QtNetworkComesWithTheFirstNetworkPort) {
    LinePort port;
    EXPECT_FALSE(port.Open("/dev/nonexistent-serial-port"));
    EXPECT_FALSE(QtNetworkMapped());

    const std::string closed = ClosedLoopbackName();
    ASSERT_FALSE(closed.empty());
    std::string cause;
    port.onOpenFailed = [&](const std::string&, const std::string& c) { cause = c; };
    ASSERT_TRUE(port.Open(closed)) << port.OpenFailureCause();
    EXPECT_TRUE(QtNetworkMapped());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cause.empty(); }, 3000));
    EXPECT_TRUE(cause.starts_with("connection refused")) << cause;
    EXPECT_FALSE(port.IsOpen());
}

// An installed program finds the module only beside itself: a build tree's folder compiled
// into it is never searched, whoever may create it on the user's machine.
TEST(NetworkPortModuleTest, AnInstalledProgramLoadsTheModuleOnlyFromBesideItself) {
    const QStringList installed = NetworkPortModuleCandidates(QStringLiteral("/usr/bin"));
    ASSERT_EQ(installed.size(), 1);
    EXPECT_TRUE(installed.front().startsWith(QStringLiteral("/usr/bin/")))
        << installed.front().toStdString();
    const QStringList tree = NetworkPortModuleCandidates(QCoreApplication::applicationDirPath());
    EXPECT_EQ(tree.size(), 2);
}

}  // namespace
}  // namespace vantrel
