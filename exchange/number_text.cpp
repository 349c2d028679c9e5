#include "exchange/number_text.h"

#include <charconv>
#include <cmath>

namespace vantrel {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!IsDigit(c)) return false;
    return true;
}

std::optional<double> PlainNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::string FixedText(double value, int decimals) {
    if (!std::isfinite(value)) return "out of range";
    // -0.0 would print a lone minus sign.
    if (value == 0) value = 0;
    char buffer[64];
    if (std::abs(value) >= 1e15) {
        const auto [end, ec] =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
        return ec == std::errc() ? std::string(buffer, end) : std::string("out of range");
    }
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) return "out of range";
    std::string text(buffer, end);
    if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-') text.erase(0, 1);
    return text;
}

NumberRead ReadNumberText(std::string_view text) {
    NumberRead out;
    std::string_view body = text;
    if (!body.empty() && body.front() == '+') body.remove_prefix(1);
    const std::size_t comma = body.find(',');
    if (comma == std::string_view::npos) {
        out.value = PlainNumber(body);
        if (!out.value) out.fault = "\"" + std::string(text) + "\" is not a number";
        return out;
    }
    const std::string_view sign = !body.empty() && body.front() == '-' ? "-" : "";
    const std::string_view whole = body.substr(sign.size(), comma - sign.size());
    const std::string_view fraction = body.substr(comma + 1);
    if (!AllDigits(whole) || !AllDigits(fraction)) {
        out.fault = "\"" + std::string(text) +
                    "\" is not a number: a comma is read as a decimal point only between digits, "
                    "once, as in 3,5";
        return out;
    }
    // "1,000" groups thousands in one locale and is 1.000 in another.
    if (fraction.size() == 3 && whole.size() <= 3 && whole.front() != '0') {
        out.fault = "\"" + std::string(text) +
                    "\" has a comma that may be a decimal point or a thousands separator; write " +
                    std::string(sign) + std::string(whole) + std::string(fraction) + " or " +
                    std::string(sign) + std::string(whole) + "." + std::string(fraction);
        return out;
    }
    out.value = PlainNumber(std::string(sign) + std::string(whole) + "." + std::string(fraction));
    if (!out.value) out.fault = "\"" + std::string(text) + "\" is not a number";
    return out;
}

std::optional<double> NumberOfText(std::string_view text) {
    return ReadNumberText(text).value;
}

}  // namespace vantrel
