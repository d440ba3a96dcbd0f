/*
 * Holds the checks behind the plain value codecs. The readers test the JSON type first and the
 * range after it, and on a mismatch return context.Fail with a message that describes the
 * offending value through DescribeJson. ReadInteger and ReadUnsigned work in 64 bits; the header's
 * templates pass in the limits of the narrower type. FloatToJson serves the other direction.
 */
#include "engine/reflect/Codecs.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/codec/JsonRead.h"

namespace engine {
namespace detail {
namespace {

constexpr std::size_t kDescribedTextLength = 40;

// The first `length` bytes of the text, shortened so that no UTF-8 character is cut.
std::string_view CutOnCharacter(std::string_view text, std::size_t length) {
    const auto isContinuation = [&](std::size_t at) {
        return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
    };
    // Steps back while the first byte left out is a continuation byte. If a two-byte character
    // fills bytes 39 and 40, a length of 40 becomes 39 and the whole character goes. The size test
    // keeps text[length] in bounds.
    while (length > 0 && length < text.size() && isContinuation(length)) {
        --length;
    }
    return text.substr(0, length);
}

}  // namespace

std::string DescribeJson(const JsonTree& json) {
    switch (json.type()) {
        case JsonTree::value_t::null:
            return "null";
        case JsonTree::value_t::object:
            return "an object";
        case JsonTree::value_t::array:
            return "a list";
        case JsonTree::value_t::string: {
            const auto& text = json.get_ref<const std::string&>();
            // Long text is cut before it is written as JSON, so no escape sequence is split and
            // the dots follow the closing quote.
            return text.size() <= kDescribedTextLength
                       ? WriteJsonCompact(json)
                       : WriteJsonCompact(std::string(CutOnCharacter(text, kDescribedTextLength))) +
                             "...";
        }
        default:
            return WriteJsonCompact(json);
    }
}

bool ReadInteger(const JsonTree& json, std::int64_t min, std::int64_t max, std::int64_t& out,
                 ReadContext& context) {
    const std::optional<std::int64_t> value = TryGetInt64(json);
    if (!value) {
        return context.Fail("expected an integer, got " + DescribeJson(json));
    }
    if (*value < min || *value > max) {
        return context.Fail(std::to_string(*value) + " is out of range (" + std::to_string(min) +
                            " to " + std::to_string(max) + ")");
    }
    out = *value;
    return true;
}

bool ReadUnsigned(const JsonTree& json, std::uint64_t max, std::uint64_t& out,
                  ReadContext& context) {
    // Unsigned numbers are taken first, since values above the int64 maximum do not fit the signed
    // branch below.
    if (json.is_number_unsigned()) {
        out = json.get<std::uint64_t>();
    } else if (json.is_number_integer() && json.get<std::int64_t>() >= 0) {
        out = static_cast<std::uint64_t>(json.get<std::int64_t>());
    } else if (json.is_number_integer()) {
        return context.Fail(json.dump() + " is negative");
    } else {
        return context.Fail("expected an integer, got " + DescribeJson(json));
    }
    // `out` is already set here, so a caller may use it only after a true result.
    if (out > max) {
        return context.Fail(std::to_string(out) + " is out of range (0 to " + std::to_string(max) +
                            ")");
    }
    return true;
}

bool ReadNumber(const JsonTree& json, double& out, ReadContext& context) {
    if (!json.is_number()) {
        return context.Fail("expected a number, got " + DescribeJson(json));
    }
    out = json.get<double>();
    return true;
}

JsonTree FloatToJson(float value) {
    // JSON has no infinity or NaN, so these become null.
    if (!std::isfinite(value)) {
        return nullptr;
    }
    char text[32];
    // Printing the float itself gives the fewest digits: 0.1f becomes "0.1" and then the double
    // 0.1, where a plain cast would give 0.10000000149011612. to_chars adds no terminator, and
    // strtod needs one.
    const auto written = std::to_chars(text, text + sizeof text, value);
    *written.ptr = '\0';
    return std::strtod(text, nullptr);
}

}  // namespace detail

bool Codec<bool>::Read(const JsonTree& json, bool& value, ReadContext& context) {
    if (!json.is_boolean()) {
        return context.Fail("expected true or false, got " + detail::DescribeJson(json));
    }
    value = json.get<bool>();
    return true;
}

bool Codec<std::string>::Read(const JsonTree& json, std::string& value, ReadContext& context) {
    if (json.is_null()) {
        value.clear();
        return true;
    }
    if (!json.is_string()) {
        return context.Fail("expected a string, got " + detail::DescribeJson(json));
    }
    value = json.get<std::string>();
    return true;
}

}  // namespace engine
