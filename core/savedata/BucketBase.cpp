/*
 * Holds a bucket's values in memory and turns them into a stored record and back. Saving goes from
 * SaveToDisk through BuildCompressedData to the preferences store; loading goes from LoadFromDisk
 * through ReadRecord to BuildDecompressedData, where server data joins the same path. SetValue,
 * DeleteKey and DeleteAll set the changed mark, SaveToDisk only reads it and ConfirmSavedToDisk
 * clears it, so a bucket whose save was not confirmed is written again at the next one.
 */
#include "core/savedata/BucketBase.h"

#include "core/json/JsonSerializer.h"
#include "core/utils/Compression.h"
#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"

namespace QvCore::SaveData {

using engine::JsonTree;
using Utils::JsonSerializer;

namespace {

// The tree must be an object, which both callers check first, because get_ref throws on any other
// type. It is taken by value so that its values can be moved out instead of copied.
engine::Result<BucketBase::Data> MembersOf(JsonTree object) {
    BucketBase::Data data;
    data.reserve(object.size());
    for (auto& [key, value] : object.get_ref<JsonTree::object_t&>()) {
        data.insert_or_assign(key, std::move(value));
    }
    return data;
}

engine::Result<BucketBase::Data> ReadCompressedValues(const JsonTree& record) {
    // The const operator[] must not be given an absent key, so contains is asked first.
    const JsonTree* data =
        record.contains(BucketBase::KEY_DATA) ? &record[BucketBase::KEY_DATA] : nullptr;
    if (data == nullptr || !data->is_string()) {
        return engine::Error{"the compressed record has no data text"};
    }
    // The limit is passed into the decompression because the length of the compressed text says
    // little about the size it expands to.
    engine::Result<std::string> json = Utils::Compression::DecompressStringGZip(
        data->get_ref<const std::string&>(), BucketBase::MAX_VALUES_JSON_BYTES);
    if (!json) {
        return engine::Error{json.ErrorText()};
    }
    std::optional<JsonTree> values = JsonSerializer::JsonDecode(*json);
    if (!values || !values->is_object()) {
        return engine::Error{"the decompressed data is not a JSON object"};
    }
    return MembersOf(std::move(*values));
}

}  // namespace

void BucketBase::AddKeys(KeyBucketDict&) {}

void BucketBase::TransferAnyKeysToAnotherBucket(SaveDataManager&) {}

void BucketBase::RemoveAnyOldKeys(SaveDataManager&) {}

void BucketBase::ProcessDataFromDisk() {}

// The pointer leads into m_data. Adding other keys keeps it valid; deleting this key, DeleteAll
// and LoadFromDisk leave it dangling.
const JsonTree* BucketBase::GetValue(const std::string& key) const {
    const auto found = m_data.find(key);
    return found != m_data.end() ? &found->second : nullptr;
}

void BucketBase::SetValue(const std::string& key, JsonTree value) {
    m_data.insert_or_assign(key, std::move(value));
    m_needsSaveToDisk = true;
}

void BucketBase::DeleteKey(const std::string& key) {
    if (m_data.erase(key) > 0) {
        m_needsSaveToDisk = true;
    }
}

void BucketBase::DeleteAll() {
    m_data.clear();
    // The stored record goes at once, while the mark below makes the next SaveToDisk write a
    // record with no values in its place.
    engine::Preferences::DeleteKey(GetBucketKey());
    m_needsSaveToDisk = true;
}

bool BucketBase::SaveToDisk(const std::string& applicationVersion) {
    if (!m_needsSaveToDisk) {
        return false;
    }
    // On failure the store keeps the bucket's previous record and the mark stays set, so later
    // saves try again.
    std::optional<std::string> record = BuildCompressedData(applicationVersion);
    if (!record) {
        engine::Log::Error("SaveData: bucket " + GetBucketKey() +
                           " holds a value JSON cannot carry; it was not written");
        return false;
    }
    engine::Preferences::SetString(GetBucketKey(), std::move(*record));
    return true;
}

void BucketBase::LoadFromDisk() {
    m_data.clear();
    std::string text = engine::Preferences::GetString(GetBucketKey());
    if (!text.empty()) {
        engine::Result<Data> data = ReadRecord(text);
        if (data) {
            m_data = std::move(*data);
        } else {
            const std::string sideKey = GetBucketKey() + CORRUPT_RECORD_SUFFIX;
            engine::Log::Error("SaveData: the record of bucket " + GetBucketKey() +
                               " cannot be read (" + data.ErrorText() +
                               "); the bucket starts empty and the record is kept as " + sideKey);
            // ReadRecord only had a view of the text, so it is still whole here and can be moved.
            // A later unreadable record replaces the one under the side key.
            engine::Preferences::SetString(sideKey, std::move(text));
        }
    }
    // Reached on every path, so an override must also cope with an empty bucket, as when there is
    // no record or it cannot be read.
    ProcessDataFromDisk();
}

std::optional<std::string> BucketBase::BuildCompressedData(
    const std::string& applicationVersion) const {
    // Keys are unique already: appended without the tree's duplicate search.
    JsonTree values = JsonTree::object();
    auto& members = values.get_ref<JsonTree::object_t&>();
    members.reserve(m_data.size());
    for (const auto& [key, value] : m_data) {
        members.emplace_back(key, value);
    }
    std::optional<std::string> json = JsonSerializer::JsonEncode(values);
    if (!json) {
        return std::nullopt;
    }
    engine::Result<std::string> compressed = Utils::Compression::CompressStringGZip(*json);
    if (!compressed) {
        engine::Log::Error("SaveData: compressing bucket " + GetBucketKey() + " failed (" +
                           compressed.ErrorText() + "); it is written uncompressed");
        // This text has no wrapper around the values, and BuildDecompressedData reads such a
        // record as the values themselves.
        return json;
    }
    JsonTree record = JsonTree::object();
    record.emplace(KEY_VERSION, applicationVersion);
    record.emplace(KEY_COMPRESSED, true);
    record.emplace(KEY_DATA, std::move(*compressed));
    return JsonSerializer::JsonEncode(record);
}

engine::Result<BucketBase::Data> BucketBase::BuildDecompressedData(JsonTree record) {
    if (!record.is_object()) {
        return engine::Error{"the record is not a JSON object"};
    }
    const auto compressed = record.find(KEY_COMPRESSED);
    // The type is checked before get<bool>, which throws on a value of another type.
    // {"compressed": true, "data": "..."} is unpacked, while {"a": 1} is taken as the single value
    // a.
    if (compressed != record.end() && compressed->is_boolean() && compressed->get<bool>()) {
        return ReadCompressedValues(record);
    }
    return MembersOf(std::move(record));
}

engine::Result<BucketBase::Data> BucketBase::ReadRecord(std::string_view text) {
    std::optional<JsonTree> record = JsonSerializer::JsonDecode(text);
    if (!record) {
        return engine::Error{"the record is not JSON"};
    }
    return BuildDecompressedData(std::move(*record));
}

void BucketBase::HandleLegacyServerData(const JsonTree&) {}

void BucketBase::HandleBucketServerData(const Data&) {}

std::string BucketBase::CutLegacyKey(const std::string&) const {
    return {};
}

void BucketBase::CompareKeysGreater(const Data& serverData, const std::string& param,
                                    const std::string& append) {
    const std::string key = param + append;
    const auto server = serverData.find(key);
    const auto local = m_data.find(key);
    if (server == serverData.end() || local == m_data.end() ||
        !server->second.is_number_integer() || !local->second.is_number_integer()) {
        return;
    }
    // With 7 on the server and 5 here, 7 is stored and the bucket is marked changed; with 5
    // against 7, or with equal numbers, nothing happens.
    if (server->second.get<std::int64_t>() > local->second.get<std::int64_t>()) {
        SetValue(key, server->second);
    }
}

bool BucketBase::HandleServerData(const JsonTree& data) {
    engine::Result<Data> serverData = BuildDecompressedData(data);
    if (!serverData) {
        engine::Log::Error("SaveData: the server's data for bucket " + GetBucketKey() +
                           " cannot be read (" + serverData.ErrorText() + "); nothing is taken");
        return false;
    }
    // Local values win: {a: 1} here and {a: 5, b: 2} from the server give {a: 1, b: 2}. An
    // override that wants the server's a can take it in HandleBucketServerData, which gets the
    // full set afterwards.
    for (const auto& [key, value] : *serverData) {
        if (!m_data.contains(key) && !m_keysToIgnoreOnServerLoad.contains(key)) {
            SetValue(key, value);
        }
    }
    HandleBucketServerData(*serverData);
    return true;
}

void BucketBase::ClaimKey(KeyBucketDict& keyBucketDict, const std::string& key) {
    // emplace leaves an existing entry as it is, so the first claim holds. A second claim by the
    // same bucket passes silently.
    const auto [claimed, added] = keyBucketDict.emplace(key, this);
    if (!added && claimed->second != this) {
        engine::Log::Error("SaveData: key " + key + " is claimed by buckets " +
                           claimed->second->GetBucketKey() + " and " + GetBucketKey() +
                           "; it stays with the first");
    }
}

}  // namespace QvCore::SaveData
