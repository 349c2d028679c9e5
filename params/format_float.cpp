#include "params/format_float.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vantrel {
namespace {

// Enough significant digits to drop the binary noise of x / 5 - 24 and the like, few enough
// that the noise never decides a half.
constexpr int SignificantDigits = 15;

// printf and strtod round correctly, as std::to_chars and std::from_chars do, so the digits
// are theirs; to_chars with a precision walks tables that cost the window some 130 KB of the
// C++ library's pages it touches for nothing else. Written and read in the same C locale,
// whatever its decimal point.
double TidyDecimal(double value) {
    // A whole or half number below 1e14 has at most 15 digits: printed and read back it is
    // itself (most values on the window's steps, scaled, are such).
    if (std::abs(value) < 1e14 && value * 2 == std::floor(value * 2)) return value;
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, "%.*g", SignificantDigits, value);
    if (n <= 0 || n >= int(sizeof buffer)) return value;
    return std::strtod(buffer, nullptr);
}

}  // namespace

std::string FormatFloat(double value, int decimals) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (decimals < 0) decimals = 0;

    const double scaled = TidyDecimal(std::abs(value) * std::pow(10.0, decimals));
    const double whole = std::round(scaled);  // halves away from zero

    char buffer[400];  // the largest double has 309 digits
    // A whole number that fits is written as an integer, digit for digit the same.
    auto [end, ec] = whole < 9e18 ? std::to_chars(buffer, buffer + sizeof buffer,
                                                  static_cast<long long>(whole))
                                  : std::to_chars(buffer, buffer + sizeof buffer, whole,
                                                  std::chars_format::fixed, 0);
    std::string digits = ec == std::errc() ? std::string(buffer, end) : std::string("0");
    if (digits.size() <= static_cast<std::size_t>(decimals))
        digits.insert(0, decimals + 1 - digits.size(), '0');
    if (decimals > 0) digits.insert(digits.size() - decimals, 1, '.');
    if (value < 0 && whole != 0) digits.insert(0, 1, '-');
    return digits;
}

}  // namespace vantrel
