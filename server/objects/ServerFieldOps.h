#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "server/objects/ServerObjectBase.h"
#include "server/objects/ServerValue.h"

// How each kind of field is parsed from a decoded server value and written back.
namespace QvServer::Requests {
namespace detail {

using engine::JsonTree;

template <class M>
struct FieldOps;

template <class T>
concept ServerClass = std::is_base_of_v<ServerObjectBase, T>;

template <class T>
inline constexpr bool kIsList = false;
template <class E>
inline constexpr bool kIsList<std::vector<E>> = true;

template <class T, auto Convert>
struct ScalarOps {
    // Stores the value or its conversion; false (field unchanged) when none applies.
    static bool TryParse(T& field, const JsonTree& value) {
        const std::optional<T> converted = Convert(value);
        if (!converted) {
            return false;
        }
        field = *converted;
        return true;
    }
    static void Parse(T& field, const JsonTree& value, bool) { TryParse(field, value); }
    static JsonTree Write(const T& field, bool) { return field; }
};

template <>
struct FieldOps<bool> : ScalarOps<bool, &ToBool> {};
template <>
struct FieldOps<std::int32_t> : ScalarOps<std::int32_t, &ToInt32> {};
template <>
struct FieldOps<std::int64_t> : ScalarOps<std::int64_t, &ToInt64> {};
template <>
struct FieldOps<float> : ScalarOps<float, &ToFloat> {};
template <>
struct FieldOps<std::string> : ScalarOps<std::string, &ToText> {};

// Any value, kept as it came: the entries of a document's free tables.
template <>
struct FieldOps<JsonTree> {
    static bool TryParse(JsonTree& field, const JsonTree& value) {
        field = value;
        return true;
    }
    static void Parse(JsonTree& field, const JsonTree& value, bool) { field = value; }
    static JsonTree Write(const JsonTree& field, bool) { return field; }
};

inline const JsonTree& TableOrEmpty(const JsonTree& value) {
    static const JsonTree empty = JsonTree::object();
    return value.is_object() ? value : empty;
}

// A nested object: the field's current one, or a new one, parsed from the value's table. An
// absent object is written as null, which a parse skips, so it stays absent when read back.
template <ServerClass E>
struct FieldOps<std::shared_ptr<E>> {
    static void Parse(std::shared_ptr<E>& field, const JsonTree& value, bool) {
        if (!field) {
            field = std::make_shared<E>();
        }
        field->ParseResponse(TableOrEmpty(value), true);
    }
    static JsonTree Write(const std::shared_ptr<E>& field, bool onlyUploadableFields) {
        return field ? field->GenerateHashTable(onlyUploadableFields) : JsonTree();
    }
};

// A list: made anew from the value's list when it has elements (or empty lists are wanted);
// elements that do not convert keep their defaults.
template <class E>
struct FieldOps<std::vector<E>> {
    static void Parse(std::vector<E>& field, const JsonTree& value, bool initEmptyArrays) {
        static const JsonTree empty = JsonTree::array();
        const JsonTree& list = value.is_array() ? value : empty;
        if (list.empty() && !initEmptyArrays) {
            return;
        }
        std::vector<E> parsed(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            FieldOps<E>::Parse(parsed[i], list[i], initEmptyArrays);
        }
        field = std::move(parsed);
    }
    static JsonTree Write(const std::vector<E>& field, bool onlyUploadableFields) {
        JsonTree list = JsonTree::array();
        for (const E& element : field) {
            list.push_back(FieldOps<E>::Write(element, onlyUploadableFields));
        }
        return list;
    }
};

// A dictionary: entries of the value's table are added to the field's dictionary (objects and
// dictionaries already under a key are updated in place, lists made anew); entries that do not
// convert are skipped.
template <class V>
struct FieldOps<std::map<std::string, V>> {
    static void Parse(std::map<std::string, V>& field, const JsonTree& value, bool) {
        for (const auto& [key, entry] : TableOrEmpty(value).items()) {
            if constexpr (requires(V v) { FieldOps<V>::TryParse(v, entry); }) {
                V converted{};
                if (FieldOps<V>::TryParse(converted, entry)) {
                    field[key] = std::move(converted);
                }
            } else if constexpr (kIsList<V>) {
                V list{};
                FieldOps<V>::Parse(list, entry, true);
                field[key] = std::move(list);
            } else {
                FieldOps<V>::Parse(field[key], entry, false);
            }
        }
    }
    static JsonTree Write(const std::map<std::string, V>& field, bool onlyUploadableFields) {
        JsonTree table = JsonTree::object();
        for (const auto& [key, entry] : field) {
            table[key] = FieldOps<V>::Write(entry, onlyUploadableFields);
        }
        return table;
    }
};

}  // namespace detail

template <class Self>
template <class B>
MappingBuilder<Self>& MappingBuilder<Self>::Base() {
    static_assert(std::is_base_of_v<B, Self> && !std::is_same_v<B, Self>);
    for (const auto& [key, mapping] : ServerObjectMappings::TableOf<B>().Entries()) {
        m_table.Add(key, mapping);
    }
    return *this;
}

template <class Self>
template <class C, class M>
MappingBuilder<Self>& MappingBuilder<Self>::Map(std::string serverKey, M C::*field,
                                                bool uploadable) {
    static_assert(std::is_base_of_v<C, Self> && std::is_base_of_v<ServerObjectBase, C>);
    MapObject mapping;
    mapping.uploadable = uploadable;
    mapping.parse = [field](ServerObjectBase& object, const engine::JsonTree& value,
                            bool initEmptyArrays) {
        detail::FieldOps<M>::Parse(static_cast<C&>(object).*field, value, initEmptyArrays);
    };
    mapping.write = [field](ServerObjectBase& object, bool onlyUploadableFields) {
        return detail::FieldOps<M>::Write(static_cast<C&>(object).*field, onlyUploadableFields);
    };
    m_table.Add(std::move(serverKey), std::move(mapping));
    return *this;
}

template <class T>
const MappingTable& ServerObjectMappings::TableOf() {
    static const MappingTable table = [] {
        MappingTable built;
        MappingBuilder<T> builder(built);
        T::AddMappings(builder);
        return built;
    }();
    return table;
}

}  // namespace QvServer::Requests
