#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/codec/JsonTree.h"
#include "engine/codec/Result.h"

namespace QvCore::SaveData {

class BucketBase;
class SaveDataManager;

// Bare save key to the bucket that claims it.
using KeyBucketDict = std::unordered_map<std::string, BucketBase*>;

// A save bucket: a named map of values kept as one record of the preferences store (the static
// engine::Preferences) under the bucket's storage key. Values change in memory and mark the
// bucket changed; SaveDataManager writes the changed buckets at its save points.
//
// The record is a JSON object {"version": application version, "compressed": true, "data":
// Base64 of the gzip of the values' JSON}; a record without the compressed flag is the values'
// object itself. Main thread only.
class BucketBase {
public:
    static constexpr const char* KEY_VERSION = "version";
    static constexpr const char* KEY_COMPRESSED = "compressed";
    static constexpr const char* KEY_DATA = "data";
    // The longest values' JSON a compressed record may hold. The game writes a few hundred
    // bytes per bucket; the cap bounds what a damaged or hostile record costs to read (the tree
    // read from a text takes a few dozen bytes per byte of text at most).
    static constexpr std::size_t MAX_VALUES_JSON_BYTES = std::size_t{1} << 20;
    // Appended to the storage key for the raw text of a record that could not be read.
    static constexpr const char* CORRUPT_RECORD_SUFFIX = ".corrupt";

    using Data = std::unordered_map<std::string, engine::JsonTree>;

    virtual ~BucketBase() = default;

    // Claims this bucket's keys in the dictionary.
    virtual void AddKeys(KeyBucketDict& keyBucketDict);
    // Start-up steps after every bucket has loaded, in bucket order: moves, then removals.
    virtual void TransferAnyKeysToAnotherBucket(SaveDataManager& saveDataManager);
    virtual void RemoveAnyOldKeys(SaveDataManager& saveDataManager);
    // The storage key of the record.
    virtual const std::string& GetBucketKey() const = 0;
    // Called after every load.
    virtual void ProcessDataFromDisk();

    // Server transfer: bucket data kept on the server, offered back to the bucket.
    // Data of an older record form; the base ignores it.
    virtual void HandleLegacyServerData(const engine::JsonTree& data);
    // The server's values after HandleServerData took what the bucket lacked; the base ignores
    // them.
    virtual void HandleBucketServerData(const Data& serverData);
    // The bare key inside a full key of an older form; empty when this bucket knows none.
    virtual std::string CutLegacyKey(const std::string& fullKey) const;
    // Stores the server's int under param + append when both hold one there and the server's is
    // greater (other values, or a missing one, change nothing).
    virtual void CompareKeysGreater(const Data& serverData, const std::string& param,
                                    const std::string& append);

    // nullptr when the bucket holds no such key.
    const engine::JsonTree* GetValue(const std::string& key) const;
    // Replaces or adds, and marks the bucket changed (also for an equal value).
    void SetValue(const std::string& key, engine::JsonTree value);
    // Removes a present key and marks the bucket changed; an absent key changes nothing.
    void DeleteKey(const std::string& key);
    // Empties the bucket, deletes its record from the store and marks the bucket changed.
    void DeleteAll();
    const Data& GetData() const { return m_data; }
    bool NeedsSaveToDisk() const { return m_needsSaveToDisk; }

    // When changed, puts the record into the store (not yet saved) and answers true. The bucket
    // stays marked changed until ConfirmSavedToDisk, once the store has saved.
    bool SaveToDisk(const std::string& applicationVersion);
    void ConfirmSavedToDisk() { m_needsSaveToDisk = false; }
    // Replaces the values with the stored record's. An unreadable record leaves the bucket
    // empty, is logged and its text is kept under the side key until it is written over.
    void LoadFromDisk();

    // The record's text; the plain values' object when compressing fails.
    std::optional<std::string> BuildCompressedData(const std::string& applicationVersion) const;
    // The values of a record read as JSON.
    static engine::Result<Data> BuildDecompressedData(engine::JsonTree record);
    // The values of a record's text.
    static engine::Result<Data> ReadRecord(std::string_view text);

    // Takes in a record the server kept (compressed or plain, as on disk): every value under a
    // key the bucket does not hold and does not ignore is stored; then HandleBucketServerData
    // with all of them. An unreadable record changes nothing, is logged and answers false.
    bool HandleServerData(const engine::JsonTree& data);
    // Keys that server data never fills in.
    void IgnoreKeyOnServerLoad(const std::string& key) { m_keysToIgnoreOnServerLoad.insert(key); }
    const std::unordered_set<std::string>& GetKeysToIgnoreOnServerLoad() const {
        return m_keysToIgnoreOnServerLoad;
    }
    void SetRecievedServerDataFlag(bool recieved) { m_recievedRecentServerData = recieved; }
    bool GetRecievedServerDataFlag() const { return m_recievedRecentServerData; }

protected:
    // Adds the key with this bucket; a key another bucket claimed stays with it (an error).
    void ClaimKey(KeyBucketDict& keyBucketDict, const std::string& key);

private:
    Data m_data;
    bool m_needsSaveToDisk = false;
    std::unordered_set<std::string> m_keysToIgnoreOnServerLoad;
    bool m_recievedRecentServerData = false;
};

}  // namespace QvCore::SaveData
