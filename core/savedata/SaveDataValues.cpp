/*
 * Converts between typed values and the JSON values held in buckets. Int, bool, float and string
 * reads share Get, which takes one reader for the stored JSON and another for the old preference;
 * GetLong looks up its bucket itself. Scalar writes end in Set, which drops values for unclaimed
 * keys. Lists and dictionaries are turned into text by PlainRecords and then travel as strings, so
 * they follow the string rules for wrong types and old preferences.
 */
#include <charconv>

#include "core/savedata/PlainRecords.h"
#include "core/savedata/SaveDataManager.h"
#include "engine/codec/JsonRead.h"
#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"

// The typed values of SaveDataManager: how each type is kept in a bucket and read back.
namespace QvCore::SaveData {
namespace {

using engine::JsonTree;
using engine::Preferences;

// A stored value of another type than the one asked for is a programming error.
void ReportWrongType(const std::string& fullKey, const char* type) {
    engine::Log::Error("SaveData: " + fullKey + " does not hold " + type +
                       "; the default is answered");
}

// Succeeds only if the whole text is one number in range: 12 parses, while 12x, an empty text or
// an overflowing value gives nullopt. std::from_chars rejects a leading plus, so it is cut first;
// a lone plus is left in place and fails.
template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
    if (text.size() > 1 && text.front() == '+') {
        text.remove_prefix(1);
    }
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> ReadInt(const JsonTree& value) {
    return engine::TryGetInt32(value);
}

// Numeric text is accepted as well as a JSON number, so a stored string 0.25 reads as 0.25 and is
// not reported as a wrong type.
std::optional<float> ReadFloat(const JsonTree& value) {
    if (value.is_number()) {
        return static_cast<float>(value.get<double>());
    }
    if (value.is_string()) {
        return ParseWhole<float>(value.get_ref<const std::string&>());
    }
    return std::nullopt;
}

std::optional<std::string> ReadString(const JsonTree& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    // A stored null counts as an empty string, not as a wrong type, so the caller's default is not
    // used for it.
    if (value.is_null()) {
        return std::string();
    }
    return std::nullopt;
}

}  // namespace

// This template is defined here, not in the header, so only code in this source file can
// instantiate it; a new typed getter that uses it belongs here too.
template <class T, class Read, class ReadLegacy>
T SaveDataManager::Get(const std::string& key, const std::string& subKey, T defaultValue,
                       const char* type, Read read, ReadLegacy readLegacy) {
    const Slot slot = Locate(key, subKey);
    if (slot.bucket == nullptr) {
        return defaultValue;
    }
    if (const JsonTree* stored = slot.bucket->GetValue(slot.fullKey)) {
        std::optional<T> value = read(*stored);
        if (!value) {
            ReportWrongType(slot.fullKey, type);
        }
        return value ? std::move(*value) : std::move(defaultValue);
    }
    // The old preference is looked up by the bare key even when a sub-key is given. With 7 stored
    // there under k, GetInt for k with sub-key 2 returns 7 until k2 has a bucket value. The value
    // found is returned without being copied into the bucket.
    return Preferences::HasKey(key) ? readLegacy(defaultValue) : std::move(defaultValue);
}

int SaveDataManager::GetInt(const std::string& key, const std::string& subKey, int defaultValue) {
    return Get(key, subKey, defaultValue, "an int", ReadInt,
               [&key](int fallback) { return Preferences::GetInt(key, fallback); });
}

bool SaveDataManager::GetBool(const std::string& key, const std::string& subKey,
                              bool defaultValue) {
    const auto readBool = [](const JsonTree& stored) -> std::optional<bool> {
        const std::optional<int> value = ReadInt(stored);
        // Only 1 is true; any other int, such as 2, reads as false without an error.
        return value ? std::optional<bool>(*value == 1) : std::nullopt;
    };
    return Get(key, subKey, defaultValue, "a bool", readBool,
               [&key](bool fallback) { return Preferences::GetInt(key, fallback ? 1 : 0) == 1; });
}

float SaveDataManager::GetFloat(const std::string& key, const std::string& subKey,
                                float defaultValue) {
    return Get(key, subKey, defaultValue, "a float", ReadFloat,
               [&key](float fallback) { return Preferences::GetFloat(key, fallback); });
}

std::string SaveDataManager::GetString(const std::string& key, const std::string& subKey,
                                       const std::string& defaultValue) {
    return Get(
        key, subKey, defaultValue, "a string", ReadString,
        [&key](const std::string& fallback) { return Preferences::GetString(key, fallback); });
}

// Kept as decimal text; no fallback to the preferences store.
std::int64_t SaveDataManager::GetLong(const std::string& key, const std::string& subKey,
                                      std::int64_t defaultValue) {
    const Slot slot = Locate(key, subKey);
    const JsonTree* stored = slot.bucket ? slot.bucket->GetValue(slot.fullKey) : nullptr;
    // Unlike Get, this answers the default for a value of another type without logging an error.
    if (stored == nullptr || !stored->is_string()) {
        return defaultValue;
    }
    // Text that is present but does not parse gives 0, not the caller's default.
    return ParseWhole<std::int64_t>(stored->get_ref<const std::string&>()).value_or(0);
}

void SaveDataManager::Set(const std::string& key, const std::string& subKey, JsonTree value) {
    const Slot slot = Locate(key, subKey);
    if (slot.bucket != nullptr) {
        slot.bucket->SetValue(slot.fullKey, std::move(value));
    }
}

void SaveDataManager::SetInt(const std::string& key, const std::string& subKey, int value) {
    Set(key, subKey, value);
}

void SaveDataManager::SetBool(const std::string& key, const std::string& subKey, bool value) {
    // Stored as the number 1 or 0, not as a JSON boolean, because GetBool reads it back through
    // ReadInt.
    Set(key, subKey, value ? 1 : 0);
}

void SaveDataManager::SetFloat(const std::string& key, const std::string& subKey, float value) {
    // Every float fits a double exactly, so the cast back in ReadFloat returns the same value.
    Set(key, subKey, static_cast<double>(value));
}

void SaveDataManager::SetString(const std::string& key, const std::string& subKey,
                                const std::string& value) {
    Set(key, subKey, value);
}

void SaveDataManager::SetLong(const std::string& key, const std::string& subKey,
                              std::int64_t value) {
    Set(key, subKey, std::to_string(value));
}

JsonTree SaveDataManager::GetList(const std::string& key, const std::string& subKey) {
    const std::string text = GetString(key, subKey, std::string());
    // A missing key and an unreadable text both end as an empty array, so callers cannot tell them
    // from a stored empty list.
    std::optional<JsonTree> items = text.empty() ? std::nullopt : PlainRecords::ReadList(text);
    return items ? std::move(*items) : JsonTree::array();
}

void SaveDataManager::SetList(const std::string& key, const std::string& subKey,
                              const JsonTree& items) {
    // When WriteList gives no text, nothing is set and the list stored before stays as it was.
    if (std::optional<std::string> text = PlainRecords::WriteList(items)) {
        SetString(key, subKey, *text);
    }
}

Services::ISaveDataManager::JsonPairs SaveDataManager::GetDictionary(const std::string& key,
                                                                     const std::string& subKey) {
    // A missing key reaches ReadDictionary as an empty text; there is no separate check for it as
    // in GetList.
    return PlainRecords::ReadDictionary(GetString(key, subKey, std::string()));
}

void SaveDataManager::SetDictionary(const std::string& key, const std::string& subKey,
                                    const JsonPairs& pairs) {
    // As in SetList, pairs that cannot be written leave the stored dictionary untouched.
    if (std::optional<std::string> text = PlainRecords::WriteDictionary(pairs)) {
        SetString(key, subKey, *text);
    }
}

}  // namespace QvCore::SaveData
