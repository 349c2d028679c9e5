// Start-up to the first frame shown, and the peak memory, of the editor beside the minimal
// Qt Widgets window built in the tree, in one run, alternating the two; with PLAIN (the
// plain window of as many standard widgets) also the time until every page is built.
//   start_bench EDITOR MINIMAL [RUNS [PLAIN]]
// Each child is started with VANTREL_FIRST_FRAME_PROBE=1 and reports the moment its first
// frame was flushed, then the moment the work queued after it is done, and exits; the peak
// resident set comes from wait4().
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double milliseconds = -1;
    double readyMilliseconds = -1;  // once what follows the first frame is done
    double peakMegabytes = -1;
};

long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

Run Start(const char* program) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "VANTREL_FIRST_FRAME_PROBE=", 26) != 0) env.emplace_back(*e);
    env.emplace_back("VANTREL_FIRST_FRAME_PROBE=1");
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    for (std::string& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(program), nullptr};
    pid_t pid = 0;
    const long long started = MonotonicNs();
    const int rc = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        std::fprintf(stderr, "cannot start %s: %s\n", program, std::strerror(rc));
        return {};
    }
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);

    Run run;
    const size_t at = text.find("first-frame ");
    if (at != std::string::npos)
        run.milliseconds = double(std::atoll(text.c_str() + at + 12) - started) / 1e6;
    const size_t ready = text.find("window-ready ");
    if (ready != std::string::npos)
        run.readyMilliseconds = double(std::atoll(text.c_str() + ready + 13) - started) / 1e6;
    run.peakMegabytes = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    return run;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s EDITOR MINIMAL [RUNS [PLAIN]]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 9;
    const char* plain = argc > 4 ? argv[4] : nullptr;
    std::vector<double> editorMs, editorMb, minimalMs, minimalMb, editorReadyMs, plainReadyMs;
    Start(argv[2]);  // warms the file cache for all
    Start(argv[1]);
    if (plain) Start(plain);
    for (int i = 0; i < runs; ++i) {
        const Run m = Start(argv[2]);
        const Run e = Start(argv[1]);
        const Run p = plain ? Start(plain) : Run{0, 0, 0};
        if (m.milliseconds < 0 || e.milliseconds < 0 || p.readyMilliseconds < 0) {
            std::fprintf(stderr, "a child did not report its first frame\n");
            return 1;
        }
        std::printf("run %d: minimal %.1f ms %.1f MB, editor %.1f ms (all pages %.1f ms) %.1f MB",
                    i + 1, m.milliseconds, m.peakMegabytes, e.milliseconds, e.readyMilliseconds,
                    e.peakMegabytes);
        if (plain) std::printf(", plain window all pages %.1f ms", p.readyMilliseconds);
        std::printf("\n");
        plainReadyMs.push_back(p.readyMilliseconds);
        editorReadyMs.push_back(e.readyMilliseconds);
        minimalMs.push_back(m.milliseconds);
        minimalMb.push_back(m.peakMegabytes);
        editorMs.push_back(e.milliseconds);
        editorMb.push_back(e.peakMegabytes);
    }
    const double tm = Median(minimalMs), te = Median(editorMs);
    const double mm = Median(minimalMb), me = Median(editorMb);
    std::printf("median start-up: minimal %.1f ms, editor %.1f ms\n", tm, te);
    // The editor builds some pages after its first frame; they count in its peak memory.
    std::printf("median until the editor's hidden pages are built too: %.1f ms\n",
                Median(editorReadyMs));
    if (plain)
        std::printf("median until the plain window's pages are built: %.1f ms (ratio %.2f)\n",
                    Median(plainReadyMs), Median(editorReadyMs) / Median(plainReadyMs));
    std::printf("median peak memory: minimal %.1f MB, editor %.1f MB\n", mm, me);
    std::printf("ratio: start-up %.2f (goal <= 1.25), peak memory %.2f (goal <= 1.3)\n", te / tm,
                me / mm);
    return 0;
}
