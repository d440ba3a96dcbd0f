#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/services/CoreServices.h"
#include "engine/codec/JsonTree.h"

// The saved forms of lists and dictionaries: the JSON text of a plain record, {"savedList":[...]}
// or {"key":[...],"value":[...]}, kept as one text value of a bucket. Written and read with the
// platform's JSON tree, so numbers keep their full precision. Any thread.
namespace QvCore::SaveData::PlainRecords {

inline constexpr const char* SAVED_LIST = "savedList";
inline constexpr const char* KEY = "key";
inline constexpr const char* VALUE = "value";

// Nothing when the items cannot be written as JSON.
std::optional<std::string> WriteList(const engine::JsonTree& items);
// The items; nothing when the text is not such a record.
std::optional<engine::JsonTree> ReadList(std::string_view text);

std::optional<std::string> WriteDictionary(const Services::ISaveDataManager::JsonPairs& pairs);
// The pairs up to the shorter of the two lists; empty when the text is not such a record.
Services::ISaveDataManager::JsonPairs ReadDictionary(std::string_view text);

}  // namespace QvCore::SaveData::PlainRecords
