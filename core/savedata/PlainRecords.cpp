/*
 * Converts lists and dictionaries to and from the text of a small record with fixed field names.
 * The Write functions refuse trees that are not lists, and the Read functions check again, since
 * stored text may hold anything.
 */
#include "core/savedata/PlainRecords.h"

#include "engine/reflect/JsonConvert.h"

namespace QvCore::SaveData::PlainRecords {
namespace {

using engine::JsonTree;

// The reflected names are the field names in the saved text, so renaming one makes existing
// records unreadable.
struct SavedList {
    JsonTree savedList;

    static void Reflect(engine::TypeBuilder<SavedList>& t) {
        t.Field("savedList", &SavedList::savedList);
    }
};

struct SavedDictionary {
    JsonTree key;
    JsonTree value;

    static void Reflect(engine::TypeBuilder<SavedDictionary>& t) {
        t.Field("key", &SavedDictionary::key).Field("value", &SavedDictionary::value);
    }
};

}  // namespace

std::optional<std::string> WriteList(const JsonTree& items) {
    if (!items.is_array()) {
        return std::nullopt;
    }
    return engine::ToJson(SavedList{items});
}

std::optional<JsonTree> ReadList(std::string_view text) {
    engine::Result<SavedList> record = engine::FromJson<SavedList>(text);
    if (!record || !record->savedList.is_array()) {
        return std::nullopt;
    }
    return std::move(record->savedList);
}

std::optional<std::string> WriteDictionary(const Services::ISaveDataManager::JsonPairs& pairs) {
    if (!pairs.keys.is_array() || !pairs.values.is_array()) {
        return std::nullopt;
    }
    // The lengths are not compared here; uneven lists are written as given and cut when read.
    return engine::ToJson(SavedDictionary{pairs.keys, pairs.values});
}

Services::ISaveDataManager::JsonPairs ReadDictionary(std::string_view text) {
    Services::ISaveDataManager::JsonPairs pairs;
    engine::Result<SavedDictionary> record = engine::FromJson<SavedDictionary>(text);
    if (!record || !record->key.is_array()) {
        return pairs;
    }
    const JsonTree& keys = record->key;
    const JsonTree& values = record->value;
    // Values that are not a list count as none, which gives an empty result. Keys ["a", "b", "c"]
    // with values [1, 2] give a = 1 and b = 2, and c is dropped.
    const std::size_t valueCount = values.is_array() ? values.size() : 0;
    for (std::size_t i = 0; i < keys.size() && i < valueCount; ++i) {
        pairs.keys.push_back(keys[i]);
        pairs.values.push_back(values[i]);
    }
    return pairs;
}

}  // namespace QvCore::SaveData::PlainRecords
