/*
 * Parses JSON text with a number rule that picks the narrowest fitting kind for each number:
 * signed integer, then unsigned, then double.
 */
#include "engine/reflect/JsonConvert.h"

#include <charconv>
#include <cstdint>

#include "engine/codec/JsonParse.h"

namespace engine {
namespace {

// Whole numbers past the signed range are kept as unsigned ones while they fit.
Result<JsonTree> ContentNumber(std::string_view text) {
    const char* end = text.data() + text.size();
    // Text with a point or exponent is a double even when whole, so 1.0 does not become an
    // integer. 18446744073709551615 fails as signed and is kept as unsigned; one more than that
    // falls through to the double below.
    if (text.find_first_of(".eE") == std::string_view::npos) {
        std::int64_t integer = 0;
        const auto parsed = std::from_chars(text.data(), end, integer);
        if (parsed.ec == std::errc{} && parsed.ptr == end) {
            return JsonTree(integer);
        }
        std::uint64_t large = 0;
        const auto parsedLarge = std::from_chars(text.data(), end, large);
        if (parsedLarge.ec == std::errc{} && parsedLarge.ptr == end) {
            return JsonTree(large);
        }
    }
    double number = 0.0;
    const auto parsed = std::from_chars(text.data(), end, number);
    // Both tests are needed: the first catches values such as 1e999, the second any characters
    // left over.
    if (parsed.ec != std::errc{} || parsed.ptr != end) {
        return Error{"number " + std::string(text) + " is out of range"};
    }
    return JsonTree(number);
}

}  // namespace

Result<JsonTree> ParseContentJson(std::string_view text) {
    return ParseJson(text, JsonParseOptions{.numberRule = ContentNumber});
}

}  // namespace engine
