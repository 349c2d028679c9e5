#include "sim/pty_unit_server.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "link/system_addresses.h"
#include "tests/sim/pty_test_support.h"

namespace vantrel {
namespace {

using namespace std::chrono_literals;
using testing::OpenRawPort;
using testing::ReadFor;
using testing::WriteAll;

const Bytes Ack{frame::ShortStart, frame::AckBB};
const Bytes Hello = BuildWordFrame(frame::Write, sysaddr::LinkControl, linkcmd::Hello);

Bytes BlockReply(const UnitState& state, int block) {
    Bytes words;
    for (int i = 0; i < UploadWordCount(block); ++i) AppendWord(words, state.blocks[block][i]);
    return BuildLongFrame(UnitReplyCommand, MakeAddress(block, 0), words);
}

class PtyUnitServerTest : public ::testing::Test {
  protected:
    void TearDown() override {
        if (port >= 0) close(port);
        server.Stop();
    }
    void Open() {
        port = OpenRawPort(server.PortPath());
        ASSERT_GE(port, 0) << server.PortPath();
    }

    PtyUnitServer server;
    int port = -1;
};

TEST_F(PtyUnitServerTest, AnswersHelloAndBlockRequestOnTheTerminal) {
    ASSERT_TRUE(server.Start()) << server.LastError();
    EXPECT_EQ(server.PortPath().rfind("/dev/", 0), 0u) << server.PortPath();
    Open();

    ASSERT_TRUE(WriteAll(port, Hello));
    EXPECT_EQ(ReadFor(port, 2, 2s), Ack);

    const Bytes expected = BlockReply(server.Snapshot(), MicA);
    ASSERT_TRUE(WriteAll(port, BuildWordFrame(frame::Request, sysaddr::BlockRequest, MicA)));
    EXPECT_EQ(ReadFor(port, expected.size(), 3s), expected);

    // The server counts a write once write() has returned, which may be after we read it.
    const long written = static_cast<long>(2 + expected.size());
    PtyUnitCounters counters = server.Counters();
    for (int i = 0; i < 1000 && counters.bytesWritten < written; ++i) {
        std::this_thread::sleep_for(1ms);
        counters = server.Counters();
    }
    EXPECT_EQ(counters.framesReceived, 2);
    EXPECT_EQ(counters.bytesReceived, 18);
    EXPECT_EQ(counters.bytesWritten, written);
}

TEST_F(PtyUnitServerTest, ClosingAndReopeningThePortKeepsTheUnitAnswering) {
    ASSERT_TRUE(server.Start()) << server.LastError();
    for (int round = 0; round < 3; ++round) {
        Open();
        ASSERT_TRUE(WriteAll(port, Hello));
        EXPECT_EQ(ReadFor(port, 2, 2s), Ack) << round;
        close(port);
        port = -1;
    }
}

TEST_F(PtyUnitServerTest, WriteOverThePortShowsInTheSnapshot) {
    PtyUnitServerOptions options;
    options.faults.paced = false;
    ASSERT_TRUE(server.Start(options)) << server.LastError();
    Open();
    ASSERT_TRUE(WriteAll(port, BuildWordFrame(frame::Write, 0x0500, 77)));
    EXPECT_EQ(ReadFor(port, 2, 2s), Ack);
    EXPECT_EQ(server.Snapshot().blocks[Main][0], 77);
}

TEST_F(PtyUnitServerTest, SilentUnitSendsNothing) {
    PtyUnitServerOptions options;
    options.faults.silentAfterFrames = 0;
    ASSERT_TRUE(server.Start(options)) << server.LastError();
    Open();
    ASSERT_TRUE(WriteAll(port, Hello));
    EXPECT_TRUE(ReadFor(port, 1, 300ms).empty());
}

class TemporaryFolder {
  public:
    TemporaryFolder() {
        char pattern[] = "/tmp/vantrel-sim-XXXXXX";
        path = mkdtemp(pattern) ? pattern : "";
    }
    ~TemporaryFolder() { std::system(("rm -rf '" + path + "'").c_str()); }
    std::string path;
};

TEST_F(PtyUnitServerTest, LinkNamesThePortUntilStop) {
    TemporaryFolder folder;
    PtyUnitServerOptions options;
    options.linkPath = folder.path + "/unit";
    ASSERT_TRUE(server.Start(options)) << server.LastError();
    char target[PATH_MAX] = {};
    ASSERT_GT(readlink(options.linkPath.c_str(), target, sizeof target - 1), 0);
    EXPECT_EQ(target, server.PortPath());
    server.Stop();
    struct stat st {};
    EXPECT_NE(lstat(options.linkPath.c_str(), &st), 0);
}

TEST_F(PtyUnitServerTest, StartRefusesToReplaceARealFileWithTheLink) {
    TemporaryFolder folder;
    PtyUnitServerOptions options;
    options.linkPath = folder.path + "/notes.txt";
    std::ofstream(options.linkPath) << "keep me";
    EXPECT_FALSE(server.Start(options));
    EXPECT_NE(server.LastError(), "");
    std::string kept;
    std::getline(std::ifstream(options.linkPath), kept);
    EXPECT_EQ(kept, "keep me");
}

TEST_F(PtyUnitServerTest, UnpluggedUnitComesBackUnderItsLinkName) {
    TemporaryFolder folder;
    PtyUnitServerOptions options;
    options.linkPath = folder.path + "/unit";
    options.faults.unplugSeconds = 1;
    options.faults.strike.address = sysaddr::LinkControl;
    options.faults.strike.value = linkcmd::KeepAlive;
    ASSERT_TRUE(server.Start(options)) << server.LastError();
    port = OpenRawPort(options.linkPath);
    ASSERT_GE(port, 0);
    ASSERT_TRUE(WriteAll(port, Hello));
    EXPECT_EQ(ReadFor(port, 2, 2s), Ack);
    ASSERT_TRUE(WriteAll(port, BuildWordFrame(frame::Write, sysaddr::LinkControl, linkcmd::KeepAlive)));
    // The old terminal is gone: reading it ends at once, and the link name is away.
    std::this_thread::sleep_for(200ms);
    struct stat st {};
    EXPECT_NE(lstat(options.linkPath.c_str(), &st), 0);
    close(port);
    port = -1;

    for (int i = 0; i < 40 && lstat(options.linkPath.c_str(), &st) != 0; ++i)
        std::this_thread::sleep_for(100ms);
    port = OpenRawPort(options.linkPath);
    ASSERT_GE(port, 0) << "not back";
    ASSERT_TRUE(WriteAll(port, Hello));
    EXPECT_EQ(ReadFor(port, 2, 2s), Ack);
}

}  // namespace
}  // namespace vantrel
