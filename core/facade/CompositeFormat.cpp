#include "core/facade/CompositeFormat.h"

#include <charconv>

namespace QvCore::Facade {
namespace {

// The value of the placeholder at `at` ("{digits}") and its length, or nothing.
bool ReadPlaceholder(std::string_view format, std::size_t at,
                     const std::vector<std::string>& values, std::string_view& value,
                     std::size_t& length) {
    const std::size_t close = format.find('}', at + 1);
    if (close == std::string_view::npos || close == at + 1) {
        return false;
    }
    std::size_t index = 0;
    const char* first = format.data() + at + 1;
    const char* last = format.data() + close;
    const auto [end, error] = std::from_chars(first, last, index);
    if (error != std::errc() || end != last || index >= values.size()) {
        return false;
    }
    value = values[index];
    length = close - at + 1;
    return true;
}

}  // namespace

std::string FormatComposite(std::string_view format, const std::vector<std::string>& values) {
    std::string text;
    text.reserve(format.size());
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        const bool doubled = i + 1 < format.size() && format[i + 1] == c;
        if ((c == '{' || c == '}') && doubled) {
            text.push_back(c);
            i += 2;
            continue;
        }
        std::string_view value;
        std::size_t length = 0;
        if (c == '{' && ReadPlaceholder(format, i, values, value, length)) {
            text.append(value);
            i += length;
            continue;
        }
        text.push_back(c);
        ++i;
    }
    return text;
}

}  // namespace QvCore::Facade
