/*
 * Maps plain C++ values to JSON and back through specialisations of Codec, each with a kKind, a
 * Read that reports failure through the context, and a Write. The compiler picks the
 * specialisation from the value's type, and the list codecs call the codec of their element type,
 * so nested lists work by recursion. Scalars are read into a local first and stored only on
 * success, while lists are filled in place and may be partly changed when a Read fails. Number
 * checks that need no template are left to the detail functions.
 */
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ValueCodec.h"

// JSON forms of the plain value types: numbers, bools, strings, enums and lists.
namespace engine {

namespace detail {
bool ReadInteger(const JsonTree& json, std::int64_t min, std::int64_t max, std::int64_t& out,
                 ReadContext& context);
bool ReadUnsigned(const JsonTree& json, std::uint64_t max, std::uint64_t& out,
                  ReadContext& context);
bool ReadNumber(const JsonTree& json, double& out, ReadContext& context);
// The shortest decimal that reads back as the same float, so 0.1f is written as 0.1.
JsonTree FloatToJson(float value);
}  // namespace detail

template <>
struct Codec<bool> {
    static constexpr ValueKind kKind = ValueKind::Bool;
    static bool Read(const JsonTree& json, bool& value, ReadContext& context);
    static JsonTree Write(const bool& value) { return value; }
};

// std::integral accepts bool as well, which has its own codec above and must not read from
// numbers.
template <std::integral T>
requires(!std::same_as<T, bool>) struct Codec<T> {
    static constexpr ValueKind kKind = ValueKind::Integer;
    static bool Read(const JsonTree& json, T& value, ReadContext& context) {
        if constexpr (std::is_signed_v<T>) {
            std::int64_t read = 0;
            // The limits of T are checked in 64 bits before the cast, so the cast cannot lose
            // anything. For std::int8_t, 200 fails against -128 to 127 and `value` keeps what it
            // had.
            if (!detail::ReadInteger(json, std::numeric_limits<T>::min(),
                                     std::numeric_limits<T>::max(), read, context)) {
                return false;
            }
            value = static_cast<T>(read);
        } else {
            std::uint64_t read = 0;
            if (!detail::ReadUnsigned(json, std::numeric_limits<T>::max(), read, context)) {
                return false;
            }
            value = static_cast<T>(read);
        }
        return true;
    }
    static JsonTree Write(const T& value) { return value; }
};

template <std::floating_point T>
struct Codec<T> {
    static constexpr ValueKind kKind = ValueKind::Float;
    static bool Read(const JsonTree& json, T& value, ReadContext& context) {
        double read = 0.0;
        if (!detail::ReadNumber(json, read, context)) {
            return false;
        }
        value = static_cast<T>(read);
        return true;
    }
    static JsonTree Write(const T& value) {
        // A float takes the shortest-decimal route; a double is stored as it is, since JSON
        // numbers are held as doubles already.
        if constexpr (std::same_as<T, float>) {
            return detail::FloatToJson(value);
        } else {
            return static_cast<double>(value);
        }
    }
};

// Strings: a JSON string; null reads as empty.
template <>
struct Codec<std::string> {
    static constexpr ValueKind kKind = ValueKind::String;
    static bool Read(const JsonTree& json, std::string& value, ReadContext& context);
    static JsonTree Write(const std::string& value) { return value; }
};

// Any JSON value, kept as it is: data whose shape is its owner's business (saved lists).
template <>
struct Codec<JsonTree> {
    static constexpr ValueKind kKind = ValueKind::Json;
    // Accepts every value, null included, so the context is not needed.
    static bool Read(const JsonTree& json, JsonTree& value, ReadContext&) {
        value = json;
        return true;
    }
    static JsonTree Write(const JsonTree& value) { return value; }
};

// Enums: see EnumName (their value names, from ReflectEnum next to the enum).

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    ReflectEnum(E{});
};

// Reads a name or a number but writes the number. ReflectEnum is found by argument-dependent
// lookup, which is why it has to stand in the enum's own namespace. An enum without it still
// works, from numbers alone.
template <class E>
requires std::is_enum_v<E>
struct Codec<E> {
    using Underlying = std::underlying_type_t<E>;
    static constexpr ValueKind kKind = ValueKind::Enum;
    static bool Read(const JsonTree& json, E& value, ReadContext& context) {
        if constexpr (NamedEnum<E>) {
            if (json.is_string()) {
                const auto& text = json.get_ref<const std::string&>();
                for (const auto& entry : ReflectEnum(E{})) {
                    if (entry.name == text) {
                        value = entry.value;
                        return true;
                    }
                }
                // A string that matches no name ends here and is not tried as a number, so "2"
                // does not stand for the value 2.
                return context.Fail("no value named " + detail::DescribeJson(json));
            }
        }
        // The number is checked against the range of the underlying type, not against the listed
        // names, so a value without a name is accepted.
        Underlying number{};
        if (!Codec<Underlying>::Read(json, number, context)) {
            return false;
        }
        value = static_cast<E>(number);
        return true;
    }
    static JsonTree Write(const E& value) { return static_cast<Underlying>(value); }
};

// Lists: a JSON array. Elements are read in place, so references into them stay valid.
template <class E>
struct Codec<std::vector<E>> {
    static constexpr ValueKind kKind = ValueKind::List;
    static const ValueCodec* Element() { return &CodecFor<E>(); }
    static bool Read(const JsonTree& json, std::vector<E>& value, ReadContext& context) {
        if (!json.is_array()) {
            return context.Fail("expected a list, got " + detail::DescribeJson(json));
        }
        // Old contents are dropped and the full size is set before any element is read. Growing
        // the vector inside the loop could move elements, and the Ref codec hands the linker a
        // callback that holds a reference to its element.
        value.assign(json.size(), E{});
        for (std::size_t i = 0; i < json.size(); ++i) {
            // Kept in a named local so that it lives until the element has been read; a temporary
            // would be destroyed at once.
            const auto step = context.EnterIndex(i);
            // std::vector<bool> hands out proxy objects instead of bool references, so the element
            // goes through a real bool.
            if constexpr (std::same_as<E, bool>) {
                bool element = false;
                if (!Codec<bool>::Read(json[i], element, context)) {
                    return false;
                }
                value[i] = element;
            } else if (!Codec<E>::Read(json[i], value[i], context)) {
                return false;
            }
        }
        return true;
    }
    static JsonTree Write(const std::vector<E>& value) {
        JsonTree list = JsonTree::array();
        for (const auto& element : value) {
            list.push_back(Codec<E>::Write(element));
        }
        return list;
    }
};

// Fixed-size arrays: a JSON array of at most N elements; elements it leaves out keep their
// values. Written whole.
template <class E, std::size_t N>
struct Codec<std::array<E, N>> {
    static constexpr ValueKind kKind = ValueKind::List;
    static const ValueCodec* Element() { return &CodecFor<E>(); }
    static bool Read(const JsonTree& json, std::array<E, N>& value, ReadContext& context) {
        // The size is checked before anything is written, so a list that is too long changes
        // nothing. With N = 3, [7, 8] sets the first two elements and leaves the third, and an
        // empty list leaves all of them.
        if (!json.is_array() || json.size() > N) {
            return context.Fail("expected a list of at most " + std::to_string(N) + ", got " +
                                detail::DescribeJson(json));
        }
        for (std::size_t i = 0; i < json.size(); ++i) {
            const auto step = context.EnterIndex(i);
            if (!Codec<E>::Read(json[i], value[i], context)) {
                return false;
            }
        }
        return true;
    }
    static JsonTree Write(const std::array<E, N>& value) {
        // All N elements are written, so reading the result back replaces the whole array.
        JsonTree list = JsonTree::array();
        for (const auto& element : value) {
            list.push_back(Codec<E>::Write(element));
        }
        return list;
    }
};

}  // namespace engine
