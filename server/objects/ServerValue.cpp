/*
 * Sorts decoded JSON values into kinds and converts them to the field types. The number and text
 * conversions switch on KindOf, and ToInt32 builds on ToInt64. A value that doesn't fit gives
 * nullopt, not a default, which lets the field parser leave the field as it was.
 */
#include "server/objects/ServerValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/codec/JsonRead.h"
#include "engine/reflect/Codecs.h"

namespace QvServer::Requests {
namespace {

using engine::JsonTree;

// Held as 64-bit values so that range checks compare before anything is narrowed.
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// A float rounded to the nearest integer, halves to even; nothing outside the 64-bit range.
std::optional<std::int64_t> RoundedFloat(const JsonTree& value) {
    const double number = value.get<double>();
    // The bound lies a little below 2^63 (about 9.223e18), so the cast below can't overflow; NaN
    // and the infinities are turned away first.
    if (!std::isfinite(number) || number >= 9.2e18 || number <= -9.2e18) {
        return std::nullopt;
    }
    // In the default rounding mode 2.5 gives 2, 3.5 gives 4 and -1.5 gives -2.
    return static_cast<std::int64_t>(std::nearbyint(number));
}

template <class T>
std::optional<T> ParsedDecimal(const std::string& text) {
    T number{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // from_chars stops at the first character it can't use, so the whole text must be consumed: as
    // an integer "12" parses, while "12abc", "12.5" and " 12" give nothing. The JSON number 12.5,
    // by contrast, is rounded to 12.
    if (error != std::errc() || stop != end || text.empty()) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

ServerValueKind KindOf(const JsonTree& value) {
    switch (value.type()) {
        case JsonTree::value_t::null:
            return ServerValueKind::Null;
        case JsonTree::value_t::object:
            return ServerValueKind::Table;
        case JsonTree::value_t::array:
            return ServerValueKind::List;
        case JsonTree::value_t::string:
            return ServerValueKind::Text;
        case JsonTree::value_t::boolean:
            return ServerValueKind::Bool;
        case JsonTree::value_t::number_float:
            return ServerValueKind::Float;
        case JsonTree::value_t::number_integer:
        case JsonTree::value_t::number_unsigned: {
            const std::optional<std::int64_t> number = engine::TryGetInt64(value);
            // An integer with no int64 form becomes Other, which every conversion below refuses.
            if (!number) {
                return ServerValueKind::Other;
            }
            // The kind follows the size of the value, not how it was stored: 2147483647 is Int32
            // and 2147483648 is Int64.
            return *number >= kInt32Min && *number <= kInt32Max ? ServerValueKind::Int32
                                                                : ServerValueKind::Int64;
        }
        default:
            return ServerValueKind::Other;
    }
}

bool IsNumber(ServerValueKind kind) {
    return kind == ServerValueKind::Int32 || kind == ServerValueKind::Int64 ||
           kind == ServerValueKind::Float;
}

std::optional<std::int64_t> ToInt64(const JsonTree& value) {
    switch (KindOf(value)) {
        case ServerValueKind::Int32:
        case ServerValueKind::Int64:
            return engine::TryGetInt64(value);
        case ServerValueKind::Float:
            return RoundedFloat(value);
        case ServerValueKind::Text:
            return ParsedDecimal<std::int64_t>(value.get_ref<const std::string&>());
        default:
            return std::nullopt;
    }
}

std::optional<std::int32_t> ToInt32(const JsonTree& value) {
    const std::optional<std::int64_t> number = ToInt64(value);
    // Checked after rounding, so 2147483647.4 fits as 2147483647, while 2147483647.5 rounds up to
    // 2147483648 and is refused instead of wrapping.
    if (!number || *number < kInt32Min || *number > kInt32Max) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*number);
}

std::optional<float> ToFloat(const JsonTree& value) {
    switch (KindOf(value)) {
        case ServerValueKind::Int32:
        case ServerValueKind::Int64:
            // The dereference holds because KindOf reports these kinds only when TryGetInt64 gave
            // a value. Large integers lose precision: 16777217 becomes 16777216.
            return static_cast<float>(*engine::TryGetInt64(value));
        case ServerValueKind::Float:
            return static_cast<float>(value.get<double>());
        case ServerValueKind::Text:
            return ParsedDecimal<float>(value.get_ref<const std::string&>());
        default:
            return std::nullopt;
    }
}

std::optional<std::string> ToText(const JsonTree& value) {
    switch (KindOf(value)) {
        case ServerValueKind::Text:
            return value.get<std::string>();
        case ServerValueKind::Int32:
        case ServerValueKind::Int64:
            return std::to_string(*engine::TryGetInt64(value));
        case ServerValueKind::Float:
            // The number is narrowed to float first, so digits beyond float precision are gone
            // before the text is made.
            return engine::detail::FloatToJson(static_cast<float>(value.get<double>())).dump();
        default:
            return std::nullopt;
    }
}

// Nothing is coerced: 1, 0 and "true" all give nullopt.
std::optional<bool> ToBool(const JsonTree& value) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    return std::nullopt;
}

}  // namespace QvServer::Requests
