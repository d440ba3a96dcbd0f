#pragma once

#include <string>
#include <string_view>

#include "engine/codec/Result.h"

namespace engine {

enum class UrlEscapeStyle {
    // RFC 3986: letters, digits and "-._~" stay, every other byte becomes %XX (upper-case).
    Rfc3986,
    // Web-form style of game-server queries: a space becomes '+'; bytes below 0x20 or above 0x7E
    // and each of @&;:<>=?"'/\!#%+$,{}|^[]` become %xx (lower-case); every other byte stays.
    PlusForSpace,
};

// Escapes a query key or value byte by byte (UTF-8 text gives its bytes escaped).
std::string UrlEscape(std::string_view text, UrlEscapeStyle style = UrlEscapeStyle::Rfc3986);

// Reverses UrlEscape: %XX in either case becomes its byte; with PlusForSpace '+' becomes a space.
// A '%' not followed by two hexadecimal digits fails.
Result<std::string> UrlUnescape(std::string_view text,
                                UrlEscapeStyle style = UrlEscapeStyle::Rfc3986);

}  // namespace engine
