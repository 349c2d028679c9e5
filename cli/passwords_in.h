#pragma once

#include <optional>
#include <string>

namespace vantrel {

// Where the command line's passwords come from: an environment variable, else standard
// input (--password-stdin, or a prompt without echo while it is a terminal). Never the
// command line, and the text is never printed.
class PasswordSource {
  public:
    explicit PasswordSource(bool fromStdin) : fromStdin_(fromStdin) {}

    // The variable's value, or the next line of standard input; nothing when neither gives
    // one.
    std::optional<std::string> Get(const char* variable, const char* prompt) const;

  private:
    bool fromStdin_;
};

inline constexpr const char* SystemPasswordVariable = "VANTREL_SYSTEM_PASSWORD";
inline constexpr const char* KeyLockPasswordVariable = "VANTREL_KEY_LOCK_PASSWORD";

// One line of standard input without its line end; nothing at its end or once a stop signal
// came (StopSignals).
std::optional<std::string> ReadStdinLine();

}  // namespace vantrel
