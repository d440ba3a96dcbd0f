/*
 * Turns a whole amount into text by a pattern: the span from the first to the last 0 or # shapes
 * the number, and the text around it is kept. Digits are padded, then grouped, then given
 * decimals, and the sign goes in front of everything. With "$#,##0.00", 1234567 becomes
 * "$1,234,567.00" and -5 becomes "-$5.00".
 */
#include "metagame/bank/MoneyFormat.h"

#include <algorithm>
#include <cstddef>

namespace QvGameplay {
namespace {

std::string GroupInThrees(const std::string& digits) {
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: "1234567" gets one at i =
        // 1 and i = 4. The test for 0 keeps "123456" from starting with one.
        if (i != 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

}  // namespace

std::string FormatMoney(std::int64_t value, std::string_view format) {
    const std::size_t first = format.find_first_of("0#");
    if (first == std::string_view::npos) {
        return std::to_string(value);
    }
    const std::size_t last = format.find_last_of("0#");
    const std::string_view number = format.substr(first, last - first + 1);
    const std::size_t point = number.find('.');
    const std::string_view integerPart = number.substr(0, point);
    const std::string_view decimalPart =
        point == std::string_view::npos ? std::string_view() : number.substr(point + 1);

    // Negated as unsigned, because negating the smallest 64-bit value as signed would overflow.
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // Zero starts with no digits, so a pattern with only # shows none, while each 0 in the integer
    // part pads one in.
    std::string digits = magnitude == 0 ? std::string() : std::to_string(magnitude);
    const auto minimumDigits =
        static_cast<std::size_t>(std::count(integerPart.begin(), integerPart.end(), '0'));
    // Padding precedes grouping so that the added zeros are grouped too: 5 with "0,000" becomes
    // "0005", then "0,005".
    if (digits.size() < minimumDigits) {
        digits.insert(0, minimumDigits - digits.size(), '0');
    }
    if (integerPart.find(',') != std::string_view::npos) {
        digits = GroupInThrees(digits);
    }
    // The amount is whole, so each 0 after the point adds a zero and a # adds nothing.
    const auto decimals =
        static_cast<std::size_t>(std::count(decimalPart.begin(), decimalPart.end(), '0'));
    if (decimals > 0) {
        digits += '.' + std::string(decimals, '0');
    }
    std::string text = value < 0 ? "-" : "";
    text += format.substr(0, first);
    text += digits;
    text += format.substr(last + 1);
    return text;
}

}  // namespace QvGameplay
