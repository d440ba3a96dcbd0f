#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/savedata/BucketBase.h"

namespace QvCore::SaveData {

// A bucket that claims a fixed list of keys under a fixed storage key.
class KeyListBucket : public BucketBase {
public:
    KeyListBucket(std::string bucketKey, std::vector<std::string> keys);

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    const std::string& GetBucketKey() const override { return m_bucketKey; }
    const std::vector<std::string>& GetKeys() const { return m_keys; }

private:
    std::string m_bucketKey;
    std::vector<std::string> m_keys;
};

// The framework's thirteen buckets, in creation order: "BUCKET_DEVICE", "BUCKET_USE_STATS",
// "BUCKET_DEBUG", "BUCKET_GAME_CORE", "BUCKET_CORE", "GDPR", "Audio", "BUCKET_RATING",
// "BUCKET_HAPTIC_MANAGER", "BUCKET_CLIENT_AB", "BUCKET_ANALYTICS_PROVIDER_LOCAL_STORAGE",
// "BUCKET_ANALYTICS", "BUCKET_ATTRIBUTION".
std::vector<std::unique_ptr<BucketBase>> CreateFrameworkBuckets();

}  // namespace QvCore::SaveData
