#pragma once

#include <cstdint>
#include <string_view>

#include "engine/codec/Result.h"

namespace QvCore::Utils {

// The kind the framework's JSON reader gives a number by the text as written.
enum class JsonNumberKind {
    Int,    // 32-bit integer
    Long,   // 64-bit integer
    Float,  // 32-bit float
};

struct JsonNumber {
    JsonNumberKind kind = JsonNumberKind::Int;
    std::int64_t integer = 0;  // Int and Long
    float real = 0.0f;         // Float
};

// The number typing rule. A text with '.' is a 32-bit float in any plain style (sign, exponent);
// beyond the float range it is an infinity, below it a zero. Otherwise by the length of the text,
// sign included: up to 9 characters a 32-bit integer; 10 or 11 a 64-bit integer, given as a
// 32-bit one when its magnitude is at most 2147483647; 12 or more a 64-bit integer. A text that
// does not parse as the chosen type fails ("1E5", "1-2", past 64 bits).
engine::Result<JsonNumber> ParseJsonNumber(std::string_view text);

}  // namespace QvCore::Utils
