/*
 * Reads typed values out of a JSON tree, giving an empty optional instead of throwing or
 * converting loosely. The one-argument reads check the stored JSON type and then the range;
 * integer handling goes through one helper that brings signed and unsigned storage to int64. The
 * reads by key find the member first and pass it to the matching one-argument read, so both forms
 * follow the same rules.
 */
#include "engine/codec/JsonRead.h"

#include <cfloat>
#include <limits>

namespace engine {
namespace {

// The integer value of a tree integer when it fits an int64.
std::optional<std::int64_t> IntegerOf(const JsonTree& value) {
    // Must be tested first: the library's is_number_integer is also true for unsigned values, and
    // one above 2^63 - 1 would turn negative when read as int64.
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(unsignedValue);
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    return std::nullopt;
}

// The floating type's value of an integer, when it converts back to the same integer.
template <class Floating>
std::optional<Floating> ExactlyAs(std::int64_t integer) {
    // For example, 16777217 (2^24 + 1) becomes the float 16777216, which converts back to a
    // different integer, so the result is empty.
    const auto converted = static_cast<Floating>(integer);
    // 2^63 itself (a rounded INT64_MAX) has no int64 to compare with.
    constexpr auto kTwoTo63 = static_cast<Floating>(0x1p63);
    // The bound is tested before the cast back, because converting 2^63 to int64 is undefined
    // behaviour.
    if (converted >= kTwoTo63 || static_cast<std::int64_t>(converted) != integer) {
        return std::nullopt;
    }
    return converted;
}

// The read function's optional is also the return type, so a missing member and one of the wrong
// type look alike to the caller.
template <class Read>
auto ReadMember(const JsonTree& object, std::string_view key, Read read) -> decltype(read(object)) {
    const JsonTree* member = FindMember(object, key);
    if (member == nullptr) {
        return std::nullopt;
    }
    return read(*member);
}

}  // namespace

// The pointer leads into the tree and is not owned by the caller. A member holding JSON null gives
// a non-null pointer, which tells it apart from a missing key.
const JsonTree* FindMember(const JsonTree& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto member = object.find(key);
    return member == object.end() ? nullptr : &*member;
}

// An integer such as 2147483648 gives nothing here but can still be read with TryGetInt64.
std::optional<std::int32_t> TryGetInt32(const JsonTree& value) {
    const std::optional<std::int64_t> integer = IntegerOf(value);
    if (!integer || *integer < std::numeric_limits<std::int32_t>::min() ||
        *integer > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*integer);
}

std::optional<std::int64_t> TryGetInt64(const JsonTree& value) {
    return IntegerOf(value);
}

std::optional<float> TryGetFloat(const JsonTree& value) {
    if (value.is_number_float()) {
        const auto wide = value.get<double>();
        // Casting a double beyond the float range is undefined, so it is refused first. Within the
        // range, a fraction is rounded to a nearby float; only integers must be exact. NaN fails
        // both comparisons and passes through as NaN.
        if (wide > FLT_MAX || wide < -FLT_MAX) {
            return std::nullopt;
        }
        return static_cast<float>(wide);
    }
    const std::optional<std::int64_t> integer = IntegerOf(value);
    return integer ? ExactlyAs<float>(*integer) : std::nullopt;
}

std::optional<double> TryGetDouble(const JsonTree& value) {
    if (value.is_number_float()) {
        return value.get<double>();
    }
    const std::optional<std::int64_t> integer = IntegerOf(value);
    // Integers are exact up to 2^53; 9007199254740993 (2^53 + 1) gives nothing.
    return integer ? ExactlyAs<double>(*integer) : std::nullopt;
}

// The numbers 0 and 1 and the text "true" are not accepted as bools.
std::optional<bool> TryGetBool(const JsonTree& value) {
    if (!value.is_boolean()) {
        return std::nullopt;
    }
    return value.get<bool>();
}

std::optional<std::string_view> TryGetString(const JsonTree& value) {
    if (!value.is_string()) {
        return std::nullopt;
    }
    // get_ref refers to the string stored in the tree; a copy made here would die on return and
    // leave the view dangling.
    return std::string_view(value.get_ref<const std::string&>());
}

// The lambda picks the one-argument overload; the bare name TryGetInt32 is overloaded, so the
// template could not deduce its type. The reads below do the same.
std::optional<std::int32_t> TryGetInt32(const JsonTree& object, std::string_view key) {
    return ReadMember(object, key, [](const JsonTree& v) { return TryGetInt32(v); });
}

std::optional<std::int64_t> TryGetInt64(const JsonTree& object, std::string_view key) {
    return ReadMember(object, key, [](const JsonTree& v) { return TryGetInt64(v); });
}

std::optional<float> TryGetFloat(const JsonTree& object, std::string_view key) {
    return ReadMember(object, key, [](const JsonTree& v) { return TryGetFloat(v); });
}

std::optional<double> TryGetDouble(const JsonTree& object, std::string_view key) {
    return ReadMember(object, key, [](const JsonTree& v) { return TryGetDouble(v); });
}

std::optional<bool> TryGetBool(const JsonTree& object, std::string_view key) {
    return ReadMember(object, key, [](const JsonTree& v) { return TryGetBool(v); });
}

std::optional<std::string_view> TryGetString(const JsonTree& object, std::string_view key) {
    return ReadMember(object, key, [](const JsonTree& v) { return TryGetString(v); });
}

}  // namespace engine
