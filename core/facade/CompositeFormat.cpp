/*
 * Expands numbered placeholders in a single left-to-right pass. Output is built in a separate
 * string, so the untouched format can still be returned when a brace turns out to be malformed
 * halfway through. Filled values are appended and never scanned again, so braces inside a value
 * come out as they are.
 */
#include "core/facade/CompositeFormat.h"

#include <charconv>
#include <optional>

namespace QvCore::Facade {
namespace {

// The index of the placeholder "{digits}" that starts at `at`, and its length; nothing when the
// text there is not one.
std::optional<std::size_t> ReadPlaceholder(std::string_view format, std::size_t at,
                                           std::size_t& length) {
    // For "{12}" at position 0, close is 3, the digits span positions 1 to 2 and length becomes 4.
    // "{}" is rejected because close directly follows the opening brace.
    const std::size_t close = format.find('}', at + 1);
    if (close == std::string_view::npos || close == at + 1) {
        return std::nullopt;
    }
    std::size_t index = 0;
    const char* first = format.data() + at + 1;
    const char* last = format.data() + close;
    const auto [end, error] = std::from_chars(first, last, index);
    // Parsing stops at the first non-digit, so "{0:x}" leaves end short of last and is rejected.
    // An index too large for size_t sets error.
    if (error != std::errc() || end != last) {
        return std::nullopt;
    }
    length = close - at + 1;
    return index;
}

}  // namespace

std::string FormatComposite(std::string_view format, const std::vector<std::string>& values) {
    std::string text;
    text.reserve(format.size());
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c != '{' && c != '}') {
            text.push_back(c);
            ++i;
            continue;
        }
        // Doubled braces must be tested before placeholders: "{{0}}" then yields "{0}" and not a
        // filled value.
        if (i + 1 < format.size() && format[i + 1] == c) {
            text.push_back(c);
            i += 2;
            continue;
        }
        std::size_t length = 0;
        const std::optional<std::size_t> index =
            c == '{' ? ReadPlaceholder(format, i, length) : std::nullopt;
        // A lone '}' gets here with no index. With two values, "{2}" also ends here, and text
        // already built is discarded.
        if (!index || *index >= values.size()) {
            return std::string(format);
        }
        text.append(values[*index]);
        i += length;
    }
    return text;
}

}  // namespace QvCore::Facade
