#pragma once

#include <array>
#include <string>

namespace vantrel {

constexpr int ModeCount = 15;
constexpr int ModeNameLength = 20;

// What the unit tells about itself besides its parameter words: the stored modes' names,
// both passwords (digit texts) and its identification (8 hexadecimal digits).
struct DeviceTexts {
    std::array<std::string, ModeCount> modeNames{};
    std::string systemPassword;
    std::string keyLockPassword;
    std::string deviceId;
};

}  // namespace vantrel
