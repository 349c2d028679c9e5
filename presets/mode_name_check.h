#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// The unit keeps a mode name as one byte per character, the character's code minus 32, and
// gives back "?" for any code above 127: it holds the printable ASCII characters, blank to
// '~', and no others. Counted in characters, at most 20.
// The operator's words for a name (UTF-8) the unit cannot hold; nothing when it can.
std::optional<std::string> ModeNameFault(std::string_view utf8Name);

}  // namespace vantrel
