#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/services/CoreServices.h"
#include "engine/codec/JsonTree.h"

// The saved forms of lists and dictionaries: the JSON text of a plain record, {"savedList":[...]}
// or {"key":[...],"value":[...]}, kept as one text value of a bucket. Read and written by the
// engine's JSON converter (engine/reflect/JsonConvert.h), so numbers keep their full precision.
// Any thread.
namespace QvCore::SaveData::PlainRecords {

// Nothing when the items are not a list.
std::optional<std::string> WriteList(const engine::JsonTree& items);
// The items; nothing when the text is not such a record.
std::optional<engine::JsonTree> ReadList(std::string_view text);

// Nothing when the keys or the values are not a list.
std::optional<std::string> WriteDictionary(const Services::ISaveDataManager::JsonPairs& pairs);
// The pairs up to the shorter of the two lists; empty when the text is not such a record.
Services::ISaveDataManager::JsonPairs ReadDictionary(std::string_view text);

}  // namespace QvCore::SaveData::PlainRecords
