/*
 * Turns mixed-case names into upper-case constant names and trims white space, working byte by
 * byte.
 */
#include "core/utils/StringUtils.h"

#include <cctype>

namespace QvCore::Utils {
namespace {

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

std::string StringUtils::ConvertToConstCase(std::string_view input) {
    std::string result;
    result.reserve(input.size() + input.size() / 4);
    bool lowerSeen = false;
    for (std::size_t i = 0; i < input.size(); ++i) {
        const char c = input[i];
        // Only a capital after a lower-case letter starts a word, so "maxHTTPSize" gives
        // "MAX_HTTPSIZE".
        if (i > 0 && IsUpper(c) && lowerSeen) {
            result += '_';
            lowerSeen = false;
        }
        // An underscore already there resets the flag, so "max_Size" does not get a second one.
        if (c == '_') {
            lowerSeen = false;
        } else if (IsLower(c)) {
            lowerSeen = true;
        }
        if (!IsWhiteSpace(c)) {
            result += IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
        }
    }
    return result;
}

std::string_view StringUtils::Trim(std::string_view text) {
    // The cast matters because std::isspace is undefined for negative char values.
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    // Still a view into the caller's text, which must outlive it.
    return text;
}

}  // namespace QvCore::Utils
