#include "engine/codec/JsonNumberRule.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

namespace engine {
namespace {

Error NumberError(std::string_view text, const char* why) {
    return Error{"number " + std::string(text) + " " + why};
}

Result<JsonTree> ParseInteger(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        return NumberError(text, "does not fit a 64-bit integer");
    }
    if (error != std::errc{} || end != text.data() + text.size()) {
        return NumberError(text, "is not an integer");
    }
    return JsonTree(value);
}

// Exponents past this are read as this: far beyond any float either way, and small enough that
// adding a text's digit count cannot overflow.
constexpr std::int64_t kExponentLimit = std::int64_t{1} << 48;

// The power of ten of the first significant digit of a decimal text such as "-0.05e3" (1 here).
std::int64_t LeadingPowerOfTen(std::string_view text) {
    const std::size_t exponentAt = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, exponentAt);
    std::int64_t exponent = 0;
    if (exponentAt != std::string_view::npos) {
        std::string_view digits = text.substr(exponentAt + 1);
        if (!digits.empty() && digits.front() == '+') {
            digits.remove_prefix(1);
        }
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
        if (error == std::errc::result_out_of_range) {
            exponent = digits.front() == '-' ? -kExponentLimit : kExponentLimit;
        }
        exponent = std::clamp(exponent, -kExponentLimit, kExponentLimit);
    }
    const std::size_t first = mantissa.find_first_of("123456789");
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const auto leading = static_cast<std::int64_t>(point) - static_cast<std::int64_t>(first);
    return (first < point ? leading - 1 : leading) + exponent;
}

// Values too small for a float become zero of their sign; too large ones fail.
Result<JsonTree> ParseFloat32(std::string_view text) {
    const char* first = text.data();
    const char* last = first + text.size();
    float value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc::result_out_of_range) {
        if (LeadingPowerOfTen(text) >= 0) {
            return NumberError(text, "is out of the 32-bit float range");
        }
        value = text.front() == '-' ? -0.0f : 0.0f;
    } else if (error != std::errc{} || end != last) {
        return NumberError(text, "is not a number");
    }
    return JsonTree(static_cast<double>(value));
}

}  // namespace

Result<JsonTree> ServerJsonNumberRule(std::string_view numberText) {
    if (numberText.find_first_of(".eE") != std::string_view::npos) {
        return ParseFloat32(numberText);
    }
    return ParseInteger(numberText);
}

}  // namespace engine
