/*
 * Turns number text into a typed value, choosing the float path when the text has a point and the
 * integer path otherwise. Both paths drop one leading plus, parse with std::from_chars and accept
 * the result only if the whole text was used. Failures carry the original text in the error.
 */
#include "core/json/JsonNumber.h"

#include <charconv>
#include <limits>
#include <string>

#include "engine/codec/JsonNumberRule.h"

namespace QvCore::Utils {
namespace {

constexpr std::int64_t kLargestInt = 2147483647;

engine::Error NumberError(std::string_view text) {
    return engine::Error{"number " + std::string(text) + " does not parse"};
}

// One leading '+' is allowed before the digits (or the point), as a sign of its own.
std::string_view WithoutPlusSign(std::string_view text) {
    // std::from_chars takes a minus but no plus, so the plus is removed here. "+-5" keeps its plus
    // and therefore fails, instead of passing as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    return text;
}

template <class Integer>
bool ParseWhole(std::string_view text, Integer& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Success alone is not enough: for "1-2" from_chars reads 1 and stops at the minus, so the end
    // position has to be compared too.
    return error == std::errc{} && end == text.data() + text.size();
}

engine::Result<JsonNumber> ParseFloat(std::string_view text) {
    const std::string_view digits = WithoutPlusSign(text);
    float value = 0.0f;
    const char* last = digits.data() + digits.size();
    const auto [end, error] = std::from_chars(digits.data(), last, value);
    // from_chars reports too large and too small with the same code and leaves value untouched, so
    // the direction is found separately. "1.0e99" becomes infinity and "-1.0e-99" becomes negative
    // zero.
    if (error == std::errc::result_out_of_range && end == last) {
        // The engine's float rule refuses values past the float range and zeroes tiny ones.
        const bool overflow = !engine::ServerJsonNumberRule(digits).Ok();
        const bool negative = digits.front() == '-';
        const float magnitude = overflow ? std::numeric_limits<float>::infinity() : 0.0f;
        value = negative ? -magnitude : magnitude;
    } else if (error != std::errc{} || end != last) {
        return NumberError(text);
    }
    return JsonNumber{JsonNumberKind::Float, 0, value};
}

engine::Result<JsonNumber> ParseInteger(std::string_view text) {
    const std::string_view digits = WithoutPlusSign(text);
    // The length is that of the text with its sign. Nine characters hold at most 999999999, which
    // fits 32 bits.
    if (text.size() <= 9) {
        std::int32_t value = 0;
        if (!ParseWhole(digits, value)) {
            return NumberError(text);
        }
        return JsonNumber{JsonNumberKind::Int, value, 0.0f};
    }
    std::int64_t value = 0;
    if (!ParseWhole(digits, value)) {
        return NumberError(text);
    }
    // The lower bound is -2147483647, so "-2147483648" stays Long although it would fit 32 bits.
    // "000000000005" is Long as well, because it has 12 characters.
    const bool fitsInt = text.size() <= 11 && value >= -kLargestInt && value <= kLargestInt;
    return JsonNumber{fitsInt ? JsonNumberKind::Int : JsonNumberKind::Long, value, 0.0f};
}

}  // namespace

engine::Result<JsonNumber> ParseJsonNumber(std::string_view text) {
    if (text.find('.') != std::string_view::npos) {
        return ParseFloat(text);
    }
    return ParseInteger(text);
}

}  // namespace QvCore::Utils
