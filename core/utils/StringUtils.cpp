#include "core/utils/StringUtils.h"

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
        if (i > 0 && IsUpper(c) && lowerSeen) {
            result += '_';
            lowerSeen = false;
        }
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

}  // namespace QvCore::Utils
