/*
 * Defines the framework's buckets as a table of storage keys and save keys, and builds a
 * KeyListBucket from each row. A bucket does nothing with its list until AddKeys enters it in the
 * shared dictionary, which links each key to the bucket that holds its value.
 */
#include "core/savedata/KeyListBucket.h"

namespace QvCore::SaveData {
namespace {

struct BucketDefinition {
    const char* bucketKey;
    std::vector<std::string> keys;
};

// Both kinds of string name data in existing saves: with a changed bucket key the old record is no
// longer found, and with a changed save key the old value is. The BUCKET_GAME_CORE keys must equal
// ProgressManager's LEVEL_KEY and STAGE_KEY.
const std::vector<BucketDefinition>& FrameworkBucketDefinitions() {
    static const std::vector<BucketDefinition> s_definitions = {
        {"BUCKET_DEVICE", {"vendor_id"}},
        {"BUCKET_USE_STATS",
         {"stats_session_count", "stats_boot_count", "stats_install_time",
          "stats_session_count_this_version", "stats_boot_count_this_version",
          "stats_session_finished_time_stamp", "accumulative_session_time", "total_number_of_plays",
          "interstitials_watched", "current_install_version", "original_install_version"}},
        {"BUCKET_DEBUG", {"debugger_settings"}},
        {"BUCKET_GAME_CORE", {"progress_manager_level_index", "progress_manager_stage_index"}},
        {"BUCKET_CORE", {"IDFA_HARD_ACCEPTED", "IDFA_HARD_ANSWERED", "PUSH_NOTIFICATION_ENABLED"}},
        {"GDPR", {"agreed_", "time_agreed_"}},
        {"Audio", {"MUSIC_ENABLED", "SFX_ENABLED"}},
        {"BUCKET_RATING", {"RATING_SHOWN"}},
        {"BUCKET_HAPTIC_MANAGER", {"haptic_enabled"}},
        {"BUCKET_CLIENT_AB", {"AB_TEST_GROUP"}},
        {"BUCKET_ANALYTICS_PROVIDER_LOCAL_STORAGE", {"item_count", "item_json"}},
        {"BUCKET_ANALYTICS", {"sent_player_install_event"}},
        {"BUCKET_ATTRIBUTION",
         {"attr_total_impressions", "attr_total_revenue", "current_cv", "migrated_to_appsflyer",
          "revenue_since_last_cv_update", "session_time_since_last_cv_update"}},
    };
    return s_definitions;
}

}  // namespace

KeyListBucket::KeyListBucket(std::string bucketKey, std::vector<std::string> keys)
    : m_bucketKey(std::move(bucketKey)), m_keys(std::move(keys)) {}

// The dictionary receives plain pointers to this bucket, so the bucket must outlive it.
void KeyListBucket::AddKeys(KeyBucketDict& keyBucketDict) {
    for (const std::string& key : m_keys) {
        ClaimKey(keyBucketDict, key);
    }
}

std::vector<std::unique_ptr<BucketBase>> CreateFrameworkBuckets() {
    std::vector<std::unique_ptr<BucketBase>> buckets;
    for (const BucketDefinition& definition : FrameworkBucketDefinitions()) {
        // The key list is copied, because the table is shared and serves later calls too.
        buckets.push_back(std::make_unique<KeyListBucket>(definition.bucketKey, definition.keys));
    }
    return buckets;
}

}  // namespace QvCore::SaveData
