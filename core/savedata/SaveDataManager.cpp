/*
 * Owns the save buckets and drives them from start-up to each write. CreateForStartup builds a
 * manager and runs Initialise, which fills three linked containers: m_buckets owns the buckets in
 * creation order, and two maps hold plain pointers to them, by storage key and by value key.
 * Deletes, like the typed reads and writes, go through Locate to the bucket that claims the key.
 * Changed buckets are written out at Save, which pause and quit also call.
 */
#include "core/savedata/SaveDataManager.h"

#include <algorithm>

#include "core/savedata/KeyListBucket.h"
#include "core/utils/Application.h"
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/Preferences.h"

namespace QvCore::SaveData {

SaveDataManager::SaveDataManager(std::string applicationVersion)
    : m_applicationVersion(std::move(applicationVersion)) {}

SaveDataManager::SaveDataManager() : SaveDataManager(Utils::Application::GetApplicationVersion()) {}

std::shared_ptr<Services::ISaveDataManager> SaveDataManager::CreateForStartup(
    engine::Ref<engine::Component> saveDataInterface) {
    auto* del = dynamic_cast<IDelegate*>(saveDataInterface.Get());
    if (del == nullptr) {
        engine::Log::Warning("SaveData: no save-data interface in the scene: no project buckets");
    }
    auto manager = std::make_shared<SaveDataManager>();
    manager->Initialise(del);
    return manager;
}

void SaveDataManager::Initialise(IDelegate* del) {
    CreateBuckets(del);
    // Claiming and loading come before the transfers, because a transfer works through this
    // manager and Locate finds a bucket only for claimed keys.
    for (const auto& bucket : m_buckets) {
        bucket->AddKeys(m_keyBucketDict);
    }
    for (const auto& bucket : m_buckets) {
        bucket->LoadFromDisk();
    }
    // Every transfer finishes before the first removal, so no removal can delete an old value that
    // another bucket has yet to move.
    TransferAnyDataBetweenBuckets();
    RemoveAnyOldKeys();
}

void SaveDataManager::CreateBuckets(IDelegate* del) {
    for (std::unique_ptr<BucketBase>& bucket : CreateFrameworkBuckets()) {
        AddBucket(std::move(bucket), false);
    }
    if (del == nullptr) {
        return;
    }
    std::vector<std::unique_ptr<BucketBase>> projectBuckets;
    del->CreateProjectBuckets(projectBuckets);
    for (std::unique_ptr<BucketBase>& bucket : projectBuckets) {
        AddBucket(std::move(bucket), false);
    }
}

void SaveDataManager::TransferAnyDataBetweenBuckets() {
    // An index stays usable if a bucket adds another through the manager it is handed; an iterator
    // could be invalidated when m_buckets grows.
    for (std::size_t i = 0; i < m_buckets.size(); ++i) {
        m_buckets[i]->TransferAnyKeysToAnotherBucket(*this);
    }
}

void SaveDataManager::RemoveAnyOldKeys() {
    for (std::size_t i = 0; i < m_buckets.size(); ++i) {
        m_buckets[i]->RemoveAnyOldKeys(*this);
    }
}

void SaveDataManager::AddBucket(std::unique_ptr<BucketBase> bucket, bool allowReplaceBucket) {
    if (!bucket) {
        return;
    }
    const std::string& storageKey = bucket->GetBucketKey();
    const auto registered = m_storageKeyBucketDict.find(storageKey);
    if (registered != m_storageKeyBucketDict.end()) {
        // CreateBuckets passes false, so a project bucket that repeats a framework bucket's
        // storage key is dropped.
        if (!allowReplaceBucket) {
            return;
        }
        BucketBase* old = registered->second;
        std::erase_if(m_buckets, [old](const auto& held) { return held.get() == old; });
        // The maps do not own buckets, so entries for the destroyed one must go too, or
        // GetBucketForKey would return a dangling pointer.
        std::erase_if(m_keyBucketDict, [old](const auto& entry) { return entry.second == old; });
        m_storageKeyBucketDict.erase(registered);
    }
    m_storageKeyBucketDict.emplace(storageKey, bucket.get());
    m_buckets.push_back(std::move(bucket));
}

BucketBase* SaveDataManager::GetBucketForKey(const std::string& paramKey) const {
    const auto found = m_keyBucketDict.find(paramKey);
    return found != m_keyBucketDict.end() ? found->second : nullptr;
}

SaveDataManager::Slot SaveDataManager::Locate(const std::string& key,
                                              const std::string& subKey) const {
    BucketBase* bucket = GetBucketForKey(key);
    if (bucket == nullptr) {
        return {nullptr, {}};
    }
    // For example, upgrade_purchased with sub-key 3 is looked up as upgrade_purchased and stored
    // as upgrade_purchased3, so sub-keys need no claim of their own.
    return {bucket, subKey.empty() ? key : key + subKey};
}

void SaveDataManager::DeleteKey(const std::string& key, const std::string& subKey) {
    const Slot slot = Locate(key, subKey);
    if (slot.bucket != nullptr) {
        slot.bucket->DeleteKey(slot.fullKey);
    }
}

void SaveDataManager::DeleteKey(const std::string& key) {
    DeleteKey(key, std::string());
    // Otherwise a later read would find no bucket value and fall back to the old preference,
    // bringing the deleted value back.
    engine::Preferences::DeleteKey(key);
}

void SaveDataManager::DeleteAll() {
    for (const auto& bucket : m_buckets) {
        bucket->DeleteAll();
    }
    if (!engine::Engine::HasCurrent()) {
        engine::Preferences::DeleteAll();
    }
}

std::string SaveDataManager::CutLegacyKey(const std::string& fullKey) const {
    for (const auto& bucket : m_buckets) {
        if (std::string cut = bucket->CutLegacyKey(fullKey); !cut.empty()) {
            return cut;
        }
    }
    return fullKey;
}

void SaveDataManager::Save() {
    std::vector<BucketBase*> written;
    for (const auto& bucket : m_buckets) {
        if (bucket->SaveToDisk(m_applicationVersion)) {
            written.push_back(bucket.get());
        }
    }
    if (!engine::Preferences::Save()) {
        engine::Log::Error("SaveData: the store did not save; " + std::to_string(written.size()) +
                           " changed buckets are written again at the next save point");
        return;
    }
    // Confirming waits for the store's own save, since a bucket confirmed before a failed save
    // would no longer count as changed.
    for (BucketBase* bucket : written) {
        bucket->ConfirmSavedToDisk();
    }
}

void SaveDataManager::DoOnApplicationPause(bool pause) {
    if (pause) {
        Save();
    }
}

void SaveDataManager::DoOnApplicationQuit() {
    Save();
}

}  // namespace QvCore::SaveData
