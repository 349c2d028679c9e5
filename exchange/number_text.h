#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// Numbers in files never follow the computer's locale: '.' is the separator, always.
std::string FixedText(double value, int decimals);
// A whole token as a finite number ("63", "-5.0", "+3", "1e3"); anything else gives nothing.
std::optional<double> NumberOfText(std::string_view text);

}  // namespace vantrel
