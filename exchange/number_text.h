#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// Numbers in files never follow the computer's locale: '.' is the separator, always. A value
// too large for plain digits is written in exponent form ("1e+300"), never as a wrong number.
std::string FixedText(double value, int decimals);

// A whole token read as a finite number, or why it is none.
struct NumberRead {
    std::optional<double> value;
    std::string fault;  // set when the token is no number; names a comma when one is the cause
};
// "63", "-5.0", "+3", "1e3"; also a decimal comma as tools under European locales write it
// ("-3,5", "0,707", "1000,5"). A comma that may as well group thousands ("1,000", "-3,500")
// and any other comma ("1,2,3", "1.000,5") is refused, with the comma named.
NumberRead ReadNumberText(std::string_view text);
std::optional<double> NumberOfText(std::string_view text);

}  // namespace vantrel
