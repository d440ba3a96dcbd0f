#pragma once

#include <string>
#include <string_view>

#include "engine/codec/Bytes.h"
#include "engine/codec/Result.h"

namespace engine {

// Base64 of the data: standard alphabet (RFC 4648 section 4), '=' padding, no line breaks.
std::string Base64Encode(ByteView data);

// The data of a Base64 text in the form Base64Encode writes. Anything else fails: a length that
// is not a multiple of 4, characters outside the alphabet (white space included), misplaced '='.
// Like most readers of the format, it ignores the unused low bits of the last character before
// the padding, which Base64Encode writes as zero: "Zh==" reads as "f", the same as "Zg==".
Result<Bytes> Base64Decode(std::string_view text);

}  // namespace engine
