#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace QvCore::Utils {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point of the UTF-8 sequence at `index`, which moves past it. An invalid or truncated
// sequence (overlong forms and surrogates included) gives the replacement character and moves by
// one byte. `index` must be inside the text.
char32_t DecodeUtf8(std::string_view text, std::size_t& index);

// Appends the UTF-8 form of a code point; surrogates and values past U+10FFFF append the
// replacement character.
void AppendUtf8(std::string& out, char32_t codePoint);

// The text as the server's hashes see it: each ASCII byte kept, every other character one '?'
// per UTF-16 unit (two for characters past U+FFFF), each invalid byte one '?'.
std::string ToAsciiText(std::string_view utf8);

}  // namespace QvCore::Utils
