#pragma once

#include <string>

namespace vantrel {

// The window's picture formatting: "#0" is decimals = 0, "#0.0" is decimals = 1.
// Halves round away from zero on the value's decimal digits (62.5 gives "63", 1.15 with one
// decimal gives "1.2", whatever its binary neighbour is); '.' is always the separator, there is
// no thousands separator, and a minus sign only when the rounded value is not zero (-0.4 gives
// "0").
std::string FormatFloat(double value, int decimals);

}  // namespace vantrel
