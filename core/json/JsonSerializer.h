#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/codec/Bytes.h"
#include "engine/codec/JsonTree.h"

namespace QvCore::Utils {

// The framework's own JSON reader and writer, for save buckets, localisation files and the
// analytics store. Stateless; any thread.
//
// Reading is lenient: one value is read from the start and the rest of the text is ignored;
// commas between members and items are optional and extra ones are skipped; a repeated member
// name keeps its first place and the last value; an unknown escape stands for the character
// itself. Numbers follow ParseJsonNumber (JsonNumber.h): integers are stored as integers, floats
// as the double of the 32-bit float.
//
// Writing: strings escape '"', '\\', the five short control escapes, and every other character
// outside 32..126 as \u with four lower-case hex digits (UTF-16 units; invalid UTF-8 as \ufffd);
// integers as plain digits; other numbers with at most 15 significant digits, an exponent
// mantissa always holding a "." ("1.0E+20"), NaN and infinities as 0. Compact objects and all
// arrays separate their entries with ", "; pretty objects sort their member names and indent 3
// spaces per level, while arrays (and everything in them) stay compact.
class JsonSerializer {
public:
    // The writer's starting buffer size, in characters.
    static constexpr std::size_t BUILDER_CAPACITY = 2000;

    // The value, or nothing when the text does not parse.
    static std::optional<engine::JsonTree> JsonDecode(std::string_view json);
    // The value (null on failure), with success false on failure.
    static engine::JsonTree JsonDecode(std::string_view json, bool& success);
    // The bytes as ASCII text (every byte past 127 read as '?'), then as above.
    static std::optional<engine::JsonTree> JsonDecode(engine::ByteView bytes);

    // The text, or nothing when the tree holds a value JSON cannot carry (binary data).
    static std::optional<std::string> JsonEncode(const engine::JsonTree& value,
                                                 bool isPretty = false);
};

}  // namespace QvCore::Utils
