#include "core/savedata/PlainRecords.h"

namespace QvCore::SaveData::PlainRecords {
namespace {

using engine::JsonTree;

// Strict JSON; numbers keep their full precision.
std::optional<JsonTree> ParseObject(std::string_view text) {
    JsonTree tree = JsonTree::parse(text, nullptr, false);
    if (!tree.is_object()) {
        return std::nullopt;
    }
    return tree;
}

std::optional<std::string> Write(const JsonTree& record) {
    try {
        return record.dump(-1, ' ', false, JsonTree::error_handler_t::strict);
    } catch (const JsonTree::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> WriteList(const JsonTree& items) {
    if (!items.is_array()) {
        return std::nullopt;
    }
    return Write(JsonTree{{SAVED_LIST, items}});
}

std::optional<JsonTree> ReadList(std::string_view text) {
    std::optional<JsonTree> record = ParseObject(text);
    if (!record) {
        return std::nullopt;
    }
    const auto items = record->find(SAVED_LIST);
    if (items == record->end() || !items->is_array()) {
        return std::nullopt;
    }
    return std::move(*items);
}

std::optional<std::string> WriteDictionary(const Services::ISaveDataManager::JsonPairs& pairs) {
    if (!pairs.keys.is_array() || !pairs.values.is_array()) {
        return std::nullopt;
    }
    return Write(JsonTree{{KEY, pairs.keys}, {VALUE, pairs.values}});
}

Services::ISaveDataManager::JsonPairs ReadDictionary(std::string_view text) {
    Services::ISaveDataManager::JsonPairs pairs;
    std::optional<JsonTree> record = ParseObject(text);
    if (!record) {
        return pairs;
    }
    const auto keys = record->find(KEY);
    const auto values = record->find(VALUE);
    if (keys == record->end() || !keys->is_array()) {
        return pairs;
    }
    const std::size_t valueCount =
        values != record->end() && values->is_array() ? values->size() : 0;
    for (std::size_t i = 0; i < keys->size() && i < valueCount; ++i) {
        pairs.keys.push_back((*keys)[i]);
        pairs.values.push_back((*values)[i]);
    }
    return pairs;
}

}  // namespace QvCore::SaveData::PlainRecords
