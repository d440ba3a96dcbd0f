#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/savedata/BucketBase.h"
#include "core/services/CoreServices.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace QvCore::SaveData {

// All saved player data: the framework's and the project's buckets, typed values addressed by a
// key and a sub-key (stored under the key followed by the sub-key, in the bucket that claims the
// bare key), the fallback to values older versions kept directly in the preferences store, and
// the writes of changed buckets at Save, on pause and on quit. Keys no bucket claims read as the
// default and are not written. Uses the preferences store bound to engine::Preferences.
// Main thread only.
class SaveDataManager final : public Services::ISaveDataManager {
public:
    // Supplies the project's buckets.
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        // Appends the project's buckets, in their order.
        virtual void CreateProjectBuckets(
            std::vector<std::unique_ptr<BucketBase>>& bucketsToAdd) = 0;
    };

    // applicationVersion goes into every record written.
    explicit SaveDataManager(std::string applicationVersion);
    SaveDataManager();

    // The start-up object's factory: a manager initialised with the scene's save-data interface
    // (a component implementing IDelegate; without one there are no project buckets).
    static std::shared_ptr<Services::ISaveDataManager> CreateForStartup(
        engine::Ref<engine::Component> saveDataInterface);

    // Creates the framework's buckets and then the delegate's, claims their keys, loads every
    // bucket, then runs each bucket's transfers and then its removals of old keys. Once.
    void Initialise(IDelegate* del);

    int GetInt(const std::string& key, const std::string& subKey, int defaultValue) override;
    std::int64_t GetLong(const std::string& key, const std::string& subKey,
                         std::int64_t defaultValue) override;
    std::string GetString(const std::string& key, const std::string& subKey,
                          const std::string& defaultValue) override;
    bool GetBool(const std::string& key, const std::string& subKey, bool defaultValue) override;
    float GetFloat(const std::string& key, const std::string& subKey, float defaultValue) override;
    void SetInt(const std::string& key, const std::string& subKey, int value) override;
    void SetLong(const std::string& key, const std::string& subKey, std::int64_t value) override;
    void SetString(const std::string& key, const std::string& subKey,
                   const std::string& value) override;
    void SetBool(const std::string& key, const std::string& subKey, bool value) override;
    void SetFloat(const std::string& key, const std::string& subKey, float value) override;

    engine::JsonTree GetList(const std::string& key, const std::string& subKey) override;
    void SetList(const std::string& key, const std::string& subKey,
                 const engine::JsonTree& items) override;
    JsonPairs GetDictionary(const std::string& key, const std::string& subKey) override;
    void SetDictionary(const std::string& key, const std::string& subKey,
                       const JsonPairs& pairs) override;

    void DeleteKey(const std::string& key, const std::string& subKey) override;
    // Also deletes a preferences entry under the bare key.
    void DeleteKey(const std::string& key);
    // Empties every bucket and deletes its record; when the game is not running (no engine),
    // the whole preferences store is cleared as well.
    void DeleteAll();

    // Writes every changed bucket, then saves the store. When the store fails to save, the
    // buckets stay marked changed for the next save point.
    void Save() override;
    // On pause only: as Save.
    void DoOnApplicationPause(bool pause) override;
    void DoOnApplicationQuit() override;

    // The bucket that claims the bare key, or nullptr.
    BucketBase* GetBucketForKey(const std::string& paramKey) const;
    // A bucket with a storage key already registered replaces the old one only when allowed.
    void AddBucket(std::unique_ptr<BucketBase> bucket, bool allowReplaceBucket);
    const std::vector<std::unique_ptr<BucketBase>>& GetBuckets() const { return m_buckets; }

    // Whether buckets take in data the server kept (BucketBase::HandleServerData): never in this
    // game.
    bool WantsServerTransfer() const { return false; }
    // The first non-empty CutLegacyKey answer of the buckets, in bucket order; else fullKey.
    std::string CutLegacyKey(const std::string& fullKey) const;

private:
    struct Slot {
        BucketBase* bucket;
        std::string fullKey;
    };

    void CreateBuckets(IDelegate* del);
    void TransferAnyDataBetweenBuckets();
    void RemoveAnyOldKeys();
    // The owning bucket and the full key; bucket nullptr when no bucket claims the key.
    Slot Locate(const std::string& key, const std::string& subKey) const;
    void Set(const std::string& key, const std::string& subKey, engine::JsonTree value);
    // A typed value: from its bucket (another type there answers the default, with an error),
    // else the legacy bare preference when there is one, else the default.
    template <class T, class Read, class ReadLegacy>
    T Get(const std::string& key, const std::string& subKey, T defaultValue, const char* type,
          Read read, ReadLegacy readLegacy);

    std::string m_applicationVersion;
    KeyBucketDict m_keyBucketDict;
    std::unordered_map<std::string, BucketBase*> m_storageKeyBucketDict;
    std::vector<std::unique_ptr<BucketBase>> m_buckets;
};

}  // namespace QvCore::SaveData
