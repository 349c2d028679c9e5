#include "cli/passwords_in.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace vantrel {

std::optional<std::string> ReadStdinLine() {
    std::string line;
    if (!std::getline(std::cin, line)) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::optional<std::string> PasswordSource::Get(const char* variable, const char* prompt) const {
    if (const char* value = std::getenv(variable); value && *value) return std::string(value);
    if (fromStdin_) return ReadStdinLine();
    if (!isatty(STDIN_FILENO)) return std::nullopt;
    // A person at a terminal: ask, with the echo off.
    std::fprintf(stderr, "%s: ", prompt);
    std::fflush(stderr);
    termios saved{};
    const bool canHide = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (canHide) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::optional<std::string> line = ReadStdinLine();
    if (canHide) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::fputc('\n', stderr);
    return line;
}

}  // namespace vantrel
