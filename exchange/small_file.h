#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

// The files that an installer hands over (EQ texts, readable settings, backups to compare)
// are small: a device, a pipe or a file that keeps growing must never be read without end.
enum class SmallFileFault { None, Missing, NotRegular, TooLarge, Unreadable };

struct SmallFile {
    std::string bytes;
    SmallFileFault fault = SmallFileFault::None;
    std::string message;  // "NAME is not a regular file ..."; empty when read
};

constexpr std::uintmax_t LargestEqFileBytes = 1 << 20;
constexpr std::uintmax_t LargestSettingsFileBytes = 8 << 20;

// Reads a regular file of at most `limit` bytes; the read itself stops past the limit.
// `shownName` names the file in the message.
SmallFile ReadSmallFile(std::string_view utf8Path, std::uintmax_t limit,
                        std::string_view shownName);

}  // namespace vantrel
