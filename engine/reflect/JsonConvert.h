#pragma once

#include <string>
#include <string_view>

#include "engine/codec/JsonTree.h"
#include "engine/codec/Result.h"
#include "engine/reflect/TypeBuilder.h"

// The JSON converter for plain records: any type with a codec (records with a Reflect function,
// lists, numbers ...) to JSON and back. Lists are JSON arrays and records JSON objects of their
// fields, so a holder record with a list field `savedList` reads and writes
// {"savedList":[1,2]}, and one with parallel lists `key` and `value` {"key":[...],"value":[...]}.
// Reading starts from the type's defaults: absent members keep them, members that name no field
// are skipped, and a value of the wrong type is an error naming the field.
namespace engine {

// Strict JSON text with integers kept as integers and other numbers as doubles.
Result<JsonTree> ParseContentJson(std::string_view text);

template <Serialisable T>
JsonTree ToJsonTree(const T& value) {
    return Codec<T>::Write(value);
}

// Compact text, no spaces.
template <Serialisable T>
std::string ToJson(const T& value) {
    return WriteJsonCompact(ToJsonTree(value));
}

template <Serialisable T>
Result<T> FromJsonTree(const JsonTree& json) {
    T value{};
    ReadContext context({}, ReadOptions{.ignoreUnknownFields = true});
    if (!Codec<T>::Read(json, value, context)) {
        return Error{context.ErrorText()};
    }
    return value;
}

template <Serialisable T>
Result<T> FromJson(std::string_view text) {
    Result<JsonTree> json = ParseContentJson(text);
    if (!json) {
        return Error{json.ErrorText()};
    }
    return FromJsonTree<T>(*json);
}

}  // namespace engine
