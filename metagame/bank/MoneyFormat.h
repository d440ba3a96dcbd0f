#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace QvGameplay {

// A whole number written by a numeric format pattern such as "#,##0" (the localised money
// format): the run from the first to the last digit placeholder ('0' or '#') is the number, text
// around it is kept as written. Each '0' before the decimal point is a digit always shown, a ','
// among them groups the digits in threes, and each '0' after a '.' adds a zero decimal. A
// negative value starts with '-'. A pattern without a digit placeholder gives the plain decimal.
std::string FormatMoney(std::int64_t value, std::string_view format);

}  // namespace QvGameplay
