#include "presets/mode_name_check.h"

#include <algorithm>

#include "params/device_texts.h"

namespace vantrel {

namespace {

// The length of the UTF-8 sequence that starts with this byte; 1 for a stray byte.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::optional<std::string> ModeNameFault(std::string_view name) {
    std::string refused;
    int characters = 0;
    for (std::size_t i = 0; i < name.size(); ++characters) {
        const auto lead = static_cast<unsigned char>(name[i]);
        const std::size_t length = std::min(SequenceLength(lead), name.size() - i);
        if (lead < 0x20 || lead > 0x7E) {
            const std::string shown = lead < 0x20 || lead == 0x7F
                                          ? std::string("a control character")
                                          : "\"" + std::string(name.substr(i, length)) + "\"";
            if (refused.find(shown) == std::string::npos)
                refused += (refused.empty() ? "" : ", ") + shown;
        }
        i += length;
    }
    if (!refused.empty())
        return "A mode name takes letters A-Z and a-z, digits, blanks and the signs of "
               "ASCII only; the unit cannot hold " +
               refused;
    if (characters > ModeNameLength)
        return "A mode name has at most " + std::to_string(ModeNameLength) +
               " characters; this one has " + std::to_string(characters);
    return std::nullopt;
}

}  // namespace vantrel
