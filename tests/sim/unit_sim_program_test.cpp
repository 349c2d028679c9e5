#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "link/system_addresses.h"
#include "program_info.h"
#include "tests/sim/pty_test_support.h"

namespace vantrel {
namespace {

using namespace std::chrono_literals;
using testing::OpenRawPort;
using testing::ReadFor;
using testing::WriteAll;

const Bytes Ack{frame::ShortStart, frame::AckBB};

// vantrel-unit-sim as a child process with its stdout on a pipe.
class UnitSimProgram {
  public:
    explicit UnitSimProgram(std::vector<std::string> args) {
        int out[2];
        if (pipe(out) != 0) return;
        args.insert(args.begin(), VANTREL_UNIT_SIM_PROGRAM);
        pid = fork();
        if (pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        stdoutFd = out[0];
    }
    ~UnitSimProgram() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (stdoutFd >= 0) close(stdoutFd);
    }

    // The first line it prints, or "" when none comes in time.
    std::string FirstLine() {
        std::string line;
        while (true) {
            const Bytes b = ReadFor(stdoutFd, 1, 5s);
            if (b.empty() || b[0] == '\n') return b.empty() ? "" : line;
            line.push_back(static_cast<char>(b[0]));
        }
    }

    // Sends SIGTERM; the exit status, or -1 when it does not end in time.
    int Terminate() {
        kill(pid, SIGTERM);
        for (int i = 0; i < 500; ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(10ms);
        }
        return -1;
    }

    pid_t pid = -1;
    int stdoutFd = -1;
};

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

TEST(UnitSimProgramTest, ServesThePrintedPortAndDumpsItsStateOnSigterm) {
    char folder[] = "/tmp/vantrel-sim-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dump = std::string(folder) + "/unit.json";
    const std::string link = std::string(folder) + "/ttyUnit";

    UnitSimProgram program({"--dump", dump, "--link", link});
    ASSERT_GT(program.pid, 0);
    const std::string portPath = program.FirstLine();
    ASSERT_FALSE(portPath.empty());

    const int port = OpenRawPort(link);  // the link leads to the same terminal
    ASSERT_GE(port, 0) << link;
    const Bytes frames[] = {
        BuildWordFrame(frame::Write, sysaddr::LinkControl, linkcmd::Hello),
        BuildWordFrame(frame::Write, 0x0500, 55),  // Main music level, Sing
        BuildWordFrame(frame::Write, 0x0001, 1),   // Disco from now on
        BuildWordFrame(frame::Write, 0x0500, 66),  // the Disco partner, word 1
    };
    for (const Bytes& f : frames) {
        ASSERT_TRUE(WriteAll(port, f));
        EXPECT_EQ(ReadFor(port, 2, 2s), Ack);
    }
    ASSERT_TRUE(WriteAll(port, BuildLongFrame(frame::Request, sysaddr::Identification, {})));
    EXPECT_EQ(ReadFor(port, 11, 2s).size(), 11u);
    close(port);

    EXPECT_EQ(program.Terminate(), 0);
    struct stat st {};
    EXPECT_NE(lstat(link.c_str(), &st), 0) << "link left behind";

    const std::vector<std::string> lines = Lines(dump);
    const auto has = [&](const std::string& text) {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("\"scene\": 1,"));
    EXPECT_TRUE(has("\"currentMode\": 0,"));
    EXPECT_TRUE(has("\"identification\": \"56450117\""));
    EXPECT_TRUE(has("\"modeNames\": [\"Karaoke\", \"Party\""));
    EXPECT_TRUE(has("\"systemPasswordSet\": true"));
    EXPECT_FALSE(has("888888"));
    // "blocks": [ then one line per block; block 5 is the sixth.
    std::size_t blocksAt = 0;
    while (blocksAt < lines.size() && lines[blocksAt].find("\"blocks\"") == std::string::npos)
        ++blocksAt;
    ASSERT_LT(blocksAt + 6, lines.size());
    EXPECT_EQ(lines[blocksAt + 6].rfind("    [55, 66, ", 0), 0u) << lines[blocksAt + 6];
    std::istringstream music(lines[blocksAt + 1]);
    int words = 0;
    for (std::string w; std::getline(music, w, ',');) ++words;
    EXPECT_EQ(words, 106);

    std::remove(dump.c_str());
    rmdir(folder);
}

TEST(UnitSimProgramTest, UnknownOptionIsRefused) {
    UnitSimProgram program({"--frobnicate"});
    ASSERT_GT(program.pid, 0);
    EXPECT_EQ(program.FirstLine(), "");
    int status = 0;
    waitpid(program.pid, &status, 0);
    program.pid = -1;
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

// Packagers and help2man ask every program for its version.
TEST(UnitSimProgramTest, VersionIsTheProjects) {
    UnitSimProgram program({"--version"});
    ASSERT_GT(program.pid, 0);
    EXPECT_EQ(program.FirstLine(), std::string("vantrel-unit-sim ") + ProgramVersion);
    int status = 0;
    waitpid(program.pid, &status, 0);
    program.pid = -1;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace vantrel
