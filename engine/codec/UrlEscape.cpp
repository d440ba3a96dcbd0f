/*
 * Converts text to and from percent-escaped form one byte at a time, with no knowledge of
 * characters. Both directions must be given the same style, since only PlusForSpace treats '+' as
 * a space. "a b+c" becomes "a+b%2bc" in that style and "a%20b%2Bc" in the other.
 */
#include "engine/codec/UrlEscape.h"

namespace engine {
namespace {

bool IsUnreserved(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

bool KeptInPlusStyle(unsigned char byte) {
    // '%' and '+' must be in this list: left as they are, they would be read back as an escape and
    // a space.
    constexpr std::string_view kEscaped = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    return byte >= 0x20 && byte <= 0x7E && kEscaped.find(static_cast<char>(byte)) == kEscaped.npos;
}

void AppendPercent(std::string& out, unsigned char byte, const char* digits) {
    out += '%';
    // The high four bits come first: 0x2B gives digits 2 and 11, so "%2B" with the upper-case
    // table.
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::string UrlEscape(std::string_view text, UrlEscapeStyle style) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (style == UrlEscapeStyle::Rfc3986) {
            if (IsUnreserved(byte)) {
                out += c;
            } else {
                AppendPercent(out, byte, "0123456789ABCDEF");
            }
        } else if (byte == ' ') {
            out += '+';
        } else if (KeptInPlusStyle(byte)) {
            out += c;
        } else {
            AppendPercent(out, byte, "0123456789abcdef");
        }
    }
    return out;
}

Result<std::string> UrlUnescape(std::string_view text, UrlEscapeStyle style) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+' && style == UrlEscapeStyle::PlusForSpace) {
            out += ' ';
        } else if (c != '%') {
            out += c;
        } else {
            // Both digits must lie inside the text; -1 stands for a missing or bad digit, and a
            // bad high digit fails the low one too. "%4" fails, while "%41" gives 4 * 16 + 1 = 65,
            // 'A'.
            const int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
            const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
            if (low < 0) {
                return Error{"URL unescape: '%' without two hexadecimal digits at position " +
                             std::to_string(i)};
            }
            out += static_cast<char>(high * 16 + low);
            // Skips the two digits; the loop's own step passes the '%'.
            i += 2;
        }
    }
    return out;
}

}  // namespace engine
