#pragma once

#include <string>
#include <typeindex>

#include "engine/codec/JsonTree.h"
#include "engine/reflect/ReadContext.h"

namespace engine {

class TypeInfo;

enum class ValueKind {
    Bool,
    Integer,
    Float,
    String,
    Enum,
    Vector,
    Color,
    Curve,
    List,
    Record,
    ObjectRef,
    AssetRef,
    Call,
    Event,
    Json,
};

// Reads and writes values of one C++ type as JSON, behind a type-erased face so that field
// tables can hold any serialised type. One shared instance per type (CodecFor<T>()).
class ValueCodec {
public:
    virtual ~ValueCodec() = default;
    virtual ValueKind Kind() const = 0;
    virtual std::type_index CppType() const = 0;
    // Reads `json` into `value`, an object of CppType(); false after context.Fail.
    virtual bool Read(const JsonTree& json, void* value, ReadContext& context) const = 0;
    virtual JsonTree Write(const void* value) const = 0;
    // Lists: the codec of their elements.
    virtual const ValueCodec* Element() const { return nullptr; }
    // Records: their field table.
    virtual const TypeInfo* Record() const { return nullptr; }
};

// The JSON form of a value type: specialised for every serialisable type with
//   static constexpr ValueKind kKind;
//   static bool Read(const JsonTree&, T&, ReadContext&);
//   static JsonTree Write(const T&);
// and, for containers and records, static Element() / Record().
template <class T>
struct Codec;

template <class T>
concept Serialisable = requires(const JsonTree& json, T& value, ReadContext& context) {
    { Codec<T>::Read(json, value, context) } -> std::same_as<bool>;
    { Codec<T>::Write(value) } -> std::same_as<JsonTree>;
};

namespace detail {

template <Serialisable T>
class TypedCodec final : public ValueCodec {
public:
    ValueKind Kind() const override { return Codec<T>::kKind; }
    std::type_index CppType() const override { return typeid(T); }
    bool Read(const JsonTree& json, void* value, ReadContext& context) const override {
        return Codec<T>::Read(json, *static_cast<T*>(value), context);
    }
    JsonTree Write(const void* value) const override {
        return Codec<T>::Write(*static_cast<const T*>(value));
    }
    const ValueCodec* Element() const override {
        if constexpr (requires { Codec<T>::Element(); }) {
            return Codec<T>::Element();
        } else {
            return nullptr;
        }
    }
    const TypeInfo* Record() const override {
        if constexpr (requires { Codec<T>::Record(); }) {
            return Codec<T>::Record();
        } else {
            return nullptr;
        }
    }
};

// A short description of a JSON value for error texts: `"three"`, `12`, `a list`, `null`.
std::string DescribeJson(const JsonTree& json);

}  // namespace detail

template <Serialisable T>
const ValueCodec& CodecFor() {
    static const detail::TypedCodec<T> codec;
    return codec;
}

}  // namespace engine
