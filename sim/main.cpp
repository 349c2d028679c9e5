// vantrel-unit-sim: the simulated unit on a pseudo-terminal, for trying the editor and for
// end-to-end tests. Prints the terminal's path, serves until SIGINT or SIGTERM, then writes
// the dump if asked.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "program_info.h"
#include "sim/pty_unit_server.h"
#include "sim/sim_command_line.h"
#include "sim/unit_model.h"
#include "sim/unit_state_json.h"

namespace {

int signalPipe[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] ssize_t ignored = write(signalPipe[1], &byte, 1);
}

// Written beside the target and renamed, so a reader never sees half a dump.
bool WriteDump(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file.flush()) return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

// Serves until a signal, or the end of stdin when asked; stdin lines are commands.
void WaitForEnd(vantrel::PtyUnitServer& server, bool exitOnEof) {
    std::vector<pollfd> fds{{signalPipe[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    std::string pending;
    char buffer[256];
    while (true) {
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[0].revents != 0) return;
        if (fds.size() < 2 || fds[1].revents == 0) continue;
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            if (exitOnEof) return;
            fds.pop_back();  // no more commands
            continue;
        }
        pending.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t end = pending.find('\n'); end != std::string::npos;
             end = pending.find('\n')) {
            const std::string command = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (command == "heal") server.Heal();
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vantrel;
    const SimCommandLine options =
        ParseSimCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
        std::cout << SimUsage;
        return 0;
    }
    if (options.version) {
        std::cout << "vantrel-unit-sim " << ProgramVersion << "\n";
        return 0;
    }
    if (!options.error.empty()) {
        std::cerr << "vantrel-unit-sim: " << options.error << "\n" << SimUsage;
        return 2;
    }

    if (pipe(signalPipe) != 0) {
        std::perror("pipe");
        return 1;
    }
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    PtyUnitServerOptions serverOptions;
    serverOptions.faults = options.faults;
    serverOptions.linkPath = options.linkPath;
    if (options.verbose)
        // Each line starts with the steady clock's milliseconds, the clock other programs on
        // the machine read too, so a test can set the unit's log beside its own times.
        serverOptions.log = [](const std::string& line) {
            const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count();
            std::cerr << ms << " " << line << "\n";
        };

    UnitModel model;
    if (options.identification) model.state.identification = *options.identification;
    PtyUnitServer server(model);
    if (!server.Start(serverOptions)) {
        std::cerr << "vantrel-unit-sim: " << server.LastError() << "\n";
        return 1;
    }
    std::cout << server.PortPath() << std::endl;

    WaitForEnd(server, options.exitOnEof);
    server.Stop();

    if (!options.dumpPath.empty() &&
        !WriteDump(options.dumpPath, UnitStateJson(server.Snapshot()))) {
        std::cerr << "vantrel-unit-sim: cannot write " << options.dumpPath << "\n";
        return 1;
    }
    return 0;
}
