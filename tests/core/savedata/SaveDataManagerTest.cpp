/*
 * These tests drive a SaveDataManager over a real preferences store in a temporary folder. A value
 * set on the manager goes to the bucket that claims its key and marks that bucket as changed; a
 * save point then writes the changed buckets through whichever store is bound to
 * engine::Preferences. The tests read back at each of these stages: the bucket's own data, the
 * stored record, and a second manager started after the store was reopened. They also fix what
 * happens with unclaimed keys, mismatched types, failed writes and oversized records.
 */
#include "core/savedata/SaveDataManager.h"

#include <fstream>
#include <optional>

#include "core/savedata/SaveDataFixtures.h"
#include "engine/log/Log.h"

namespace {

using engine::JsonTree;
using QvCore::SaveData::BucketBase;
using QvCore::SaveData::KeyListBucket;
using QvCore::SaveData::SaveDataManager;

class SaveDataManagerTest : public core_test::StoreTest {
protected:
    std::unique_ptr<SaveDataManager> Start(const std::string& version = "2.0.1") {
        auto manager = std::make_unique<SaveDataManager>(version);
        manager->Initialise(&m_project);
        return manager;
    }
    // The flag read here is set by a change in a bucket and stays set until a save has succeeded,
    // so false means that nothing is waiting to be written.
    static bool AnyBucketChanged(const SaveDataManager& manager) {
        for (const auto& bucket : manager.GetBuckets()) {
            if (bucket->NeedsSaveToDisk()) {
                return true;
            }
        }
        return false;
    }

    core_test::ProjectBucketsDelegate m_project;
};

TEST_F(SaveDataManagerTest, AFreshInstallHasEmptyBucketsAndWritesNothing) {
    std::unique_ptr<SaveDataManager> manager = Start();
    EXPECT_EQ(manager->GetInt("progress_manager_level_index", {}, 0), 0);
    for (const auto& bucket : manager->GetBuckets()) {
        EXPECT_TRUE(bucket->GetData().empty()) << bucket->GetBucketKey();
    }
    EXPECT_FALSE(AnyBucketChanged(*manager));
    // With no bucket changed, saving leaves the store untouched. A fresh install therefore has no
    // record at all, rather than an empty one.
    manager->Save();
    EXPECT_FALSE(m_store->HasUnsavedChanges());
    EXPECT_FALSE(m_store->HasKey("BUCKET_GAMEPLAYSUBMODULE"));
}

TEST_F(SaveDataManagerTest, BucketsComeInTheirOrderAndClaimTheirKeys) {
    std::unique_ptr<SaveDataManager> manager = Start();
    std::vector<std::string> order;
    for (const auto& bucket : manager->GetBuckets()) {
        order.push_back(bucket->GetBucketKey());
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{
                  "BUCKET_DEVICE", "BUCKET_USE_STATS", "BUCKET_DEBUG", "BUCKET_GAME_CORE",
                  "BUCKET_CORE", "GDPR", "Audio", "BUCKET_RATING", "BUCKET_HAPTIC_MANAGER",
                  "BUCKET_CLIENT_AB", "BUCKET_ANALYTICS_PROVIDER_LOCAL_STORAGE", "BUCKET_ANALYTICS",
                  "BUCKET_ATTRIBUTION", "BUCKET_GAMEPLAYSUBMODULE", "BUCKET_GAMEPLAY"}));
    // A bucket claims the base key alone. Sub-keys are joined on at each call, so "agreed_" finds
    // the owner of "agreed_device" too.
    EXPECT_EQ(manager->GetBucketForKey("agreed_")->GetBucketKey(), "GDPR");
    EXPECT_EQ(manager->GetBucketForKey("upgrade_decay")->GetBucketKey(),
              "BUCKET_GAMEPLAYSUBMODULE");
    EXPECT_EQ(manager->GetBucketForKey("sample_ley")->GetBucketKey(), "BUCKET_GAMEPLAY");
    // Keys of buckets that are never created have no owner.
    for (const char* key :
         {"bank_currency_ammount", "COLOR_BLIND_ON", "CURRENT_TOURNAMENT_INDEX"}) {
        EXPECT_EQ(manager->GetBucketForKey(key), nullptr) << key;
    }
}

TEST_F(SaveDataManagerTest, KeysNoBucketClaimsReadTheDefaultAndAreNotWritten) {
    std::unique_ptr<SaveDataManager> manager = Start();
    // A write to an unclaimed key is dropped without an entry in any bucket, so the later read
    // gives its default of 9 and not the 5.
    manager->SetInt("bank_currency_ammount", {}, 5);
    manager->DeleteKey("bank_currency_ammount", {});
    EXPECT_EQ(manager->GetInt("bank_currency_ammount", {}, 9), 9);
    EXPECT_FALSE(AnyBucketChanged(*manager));
}

TEST_F(SaveDataManagerTest, ValuesAreKeptInTheirEncodings) {
    std::unique_ptr<SaveDataManager> manager = Start();
    // 3000000000 is above the 32-bit limit of 2147483647. Longs are kept as decimal text, while a
    // bool is kept as the number 1 or 0.
    manager->SetLong("stats_install_time", {}, 3000000000);
    manager->SetBool("haptic_enabled", {}, true);
    manager->SetFloat("attr_total_revenue", {}, 0.1f);
    manager->SetString("vendor_id", {}, "v-1");
    manager->SetInt("agreed_", "device", 1);

    EXPECT_EQ(manager->GetBucketForKey("stats_install_time")->GetData().at("stats_install_time"),
              JsonTree("3000000000"));
    EXPECT_EQ(manager->GetBucketForKey("haptic_enabled")->GetData().at("haptic_enabled"),
              JsonTree(1));
    // Key and sub-key are joined with nothing between them: "agreed_" and "device" give
    // "agreed_device".
    EXPECT_EQ(manager->GetBucketForKey("agreed_")->GetData().at("agreed_device"), JsonTree(1));
    EXPECT_EQ(manager->GetLong("stats_install_time", {}, 0), 3000000000);
    EXPECT_TRUE(manager->GetBool("haptic_enabled", {}, false));
    EXPECT_EQ(manager->GetFloat("attr_total_revenue", {}, 0), 0.1f);
    EXPECT_EQ(manager->GetString("vendor_id", {}, ""), "v-1");

    // The second half repeats the reads after a trip through the stored record, where 0.1f must
    // come back as exactly the same float.
    manager->Save();
    CloseStore();
    OpenStore();
    std::unique_ptr<SaveDataManager> restarted = Start();
    EXPECT_EQ(restarted->GetLong("stats_install_time", {}, 0), 3000000000);
    EXPECT_TRUE(restarted->GetBool("haptic_enabled", {}, false));
    EXPECT_EQ(restarted->GetFloat("attr_total_revenue", {}, 0), 0.1f);
    EXPECT_EQ(restarted->GetString("vendor_id", {}, ""), "v-1");
}

TEST_F(SaveDataManagerTest, ReadsOfOtherStoredTypes) {
    std::unique_ptr<SaveDataManager> manager = Start();
    // A long is read from text only. The number 12 counts as a wrong type and gives the default of
    // -1, but text that does not parse, such as "twelve", gives 0 and not the default.
    manager->SetInt("stats_install_time", {}, 12);  // a long stored as a number
    EXPECT_EQ(manager->GetLong("stats_install_time", {}, -1), -1);
    manager->SetString("stats_install_time", {}, "twelve");
    EXPECT_EQ(manager->GetLong("stats_install_time", {}, -1), 0);
    // Floats are more lenient than longs: both the text "2.5" and the whole number 3 are
    // converted.
    manager->SetString("attr_total_revenue", {}, "2.5");
    EXPECT_EQ(manager->GetFloat("attr_total_revenue", {}, 0), 2.5f);
    manager->SetInt("attr_total_revenue", {}, 3);
    EXPECT_EQ(manager->GetFloat("attr_total_revenue", {}, 0), 3.0f);
    // Only 1 reads as true. A stored 2 gives false even though the default is true, because the
    // default is for a missing value.
    manager->SetInt("haptic_enabled", {}, 2);
    EXPECT_FALSE(manager->GetBool("haptic_enabled", {}, true));

    // An int read of a text value gives the default and also logs an error naming the key, so the
    // mismatch does not pass unnoticed.
    engine::ScopedLogCapture log;
    manager->SetString("current_cv", {}, "text");
    EXPECT_EQ(manager->GetInt("current_cv", {}, 4), 4);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "current_cv"));
}

TEST_F(SaveDataManagerTest, ListsAndDictionariesAreTextsOfTheirPlainRecords) {
    std::unique_ptr<SaveDataManager> manager = Start();
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, and 18446744073709551615 is the
    // largest unsigned 64-bit value. Both would change if numbers passed through floating point.
    // The member "b" stands before "a" to show that the order of members is kept too.
    const char* items =
        R"([1, 2.5, 9007199254740993, 18446744073709551615, {"b": 1, "a": [null]}])";
    // The list is wrapped in an object under "savedList" and stored as one text, not as a nested
    // array.
    manager->SetList("unlocked_items", "shop", JsonTree::parse(items));
    EXPECT_EQ(manager->GetBucketForKey("unlocked_items")->GetData().at("unlocked_itemsshop"),
              JsonTree(R"({"savedList":[1,2.5,9007199254740993,18446744073709551615,)"
                       R"({"b":1,"a":[null]}]})"));
    EXPECT_EQ(manager->GetList("unlocked_items", "shop"), JsonTree::parse(items));

    QvCore::Services::ISaveDataManager::JsonPairs pairs;
    pairs.keys = JsonTree::parse(R"(["a", "b"])");
    pairs.values = JsonTree::parse("[1, 2]");
    // Keys and values are stored as two parallel arrays in one text, and entry i of one belongs to
    // entry i of the other.
    manager->SetDictionary("upgrade_decay", {}, pairs);
    EXPECT_EQ(manager->GetString("upgrade_decay", {}, ""), R"({"key":["a","b"],"value":[1,2]})");
    EXPECT_EQ(manager->GetDictionary("upgrade_decay", {}).values, pairs.values);
}

TEST_F(SaveDataManagerTest, UnreadableListsAndDictionariesReadEmpty) {
    std::unique_ptr<SaveDataManager> manager = Start();
    // Three cases lead to the same empty array: text that is not JSON, an object without
    // "savedList", and a key that was never set.
    manager->SetString("unlocked_items", {}, "{not json");
    EXPECT_EQ(manager->GetList("unlocked_items", {}), JsonTree::array());
    manager->SetString("unlocked_items", {}, R"({"other":[1]})");
    EXPECT_EQ(manager->GetList("unlocked_items", {}), JsonTree::array());
    EXPECT_EQ(manager->GetList("seen_cosmetics", {}), JsonTree::array());

    // Arrays of unequal length are cut to the shorter one. Three keys and one value leave the
    // single pair "a" and 1.
    manager->SetString("upgrade_decay", {}, R"({"key":["a","b","c"],"value":[1]})");
    const auto pairs = manager->GetDictionary("upgrade_decay", {});
    EXPECT_EQ(pairs.keys, JsonTree::parse(R"(["a"])"));
    EXPECT_EQ(pairs.values, JsonTree::parse("[1]"));
    EXPECT_TRUE(manager->GetDictionary("upgrade_purchased", {}).keys.empty());
}

TEST_F(SaveDataManagerTest, TheRecordIsVersionedCompressedJson) {
    std::unique_ptr<SaveDataManager> manager = Start("3.1.4");
    manager->SetInt("RATING_SHOWN", {}, 1);
    manager->Save();

    // The stored text is unpacked by hand, without a bucket, so that the layout itself is fixed: a
    // JSON object with exactly three members, whose "data" is the compressed JSON of the values.
    const std::optional<JsonTree> record =
        QvCore::Utils::JsonSerializer::JsonDecode(m_store->GetString("BUCKET_RATING"));
    ASSERT_TRUE(record && record->is_object());
    EXPECT_EQ(record->size(), 3u);
    EXPECT_EQ(record->at("version"), JsonTree("3.1.4"));
    EXPECT_EQ(record->at("compressed"), JsonTree(true));
    const engine::Result<std::string> json =
        QvCore::Utils::Compression::DecompressStringGZip(record->at("data").get<std::string>());
    ASSERT_TRUE(json.Ok());
    EXPECT_EQ(*json, R"({"RATING_SHOWN":1})");
    EXPECT_FALSE(m_store->HasUnsavedChanges());
}

TEST_F(SaveDataManagerTest, ABucketWhoseSaveFailedIsWrittenAgainAtTheNextSavePoint) {
    std::unique_ptr<SaveDataManager> manager = Start();
    manager->SetInt("RATING_SHOWN", {}, 1);
    core_test::TempFolder other;
    // An ordinary file stands where the store's folder would have to be, so the store below cannot
    // create its database and its save fails.
    std::ofstream(other.Path() / "file") << "a file where a folder should be";
    {
        engine::ScopedLogCapture log;
        engine::PreferencesStore unwritable(other.Path() / "file" / "preferences.db");
        engine::Preferences::Bind(&unwritable);
        // A pause is a save point. The write goes to the store bound at this moment and not to the
        // one bound when the manager started.
        manager->DoOnApplicationPause(true);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "written again"));
    }
    // The store bound in the block above has just been destroyed, so the binding must be replaced
    // before anything else uses engine::Preferences.
    engine::Preferences::Bind(m_store.get());
    EXPECT_TRUE(manager->GetBucketForKey("RATING_SHOWN")->NeedsSaveToDisk());
    // Resuming is not a save point. The failed bucket stays marked as changed and its record stays
    // absent until the quit below writes it.
    manager->DoOnApplicationPause(false);
    EXPECT_FALSE(m_store->HasKey("BUCKET_RATING"));
    manager->DoOnApplicationQuit();
    EXPECT_EQ(StoredValues("BUCKET_RATING")->at("RATING_SHOWN"), JsonTree(1));
    EXPECT_FALSE(AnyBucketChanged(*manager));
}

TEST_F(SaveDataManagerTest, DeleteAllEmptiesEveryBucketAndOutsideARunTheWholeStore) {
    // Both passes share one store. An engine object exists only in the first pass, and that is
    // what makes the game count as running.
    for (const bool running : {true, false}) {
        std::optional<engine::Engine> engine;
        if (running) {
            engine.emplace(engine::EngineOptions{std::make_unique<engine::SteppedClock>(0.02)});
        }
        std::unique_ptr<SaveDataManager> manager = Start();
        manager->SetInt("RATING_SHOWN", {}, 1);
        manager->SetInt("simple_bank_money", {}, 1);
        manager->Save();
        // This entry goes straight into the store, so no bucket knows it and emptying the buckets
        // cannot remove it.
        m_store->SetInt("permissions_asked", 1);
        manager->DeleteAll();
        EXPECT_EQ(manager->GetInt("RATING_SHOWN", {}, 0), 0);
        EXPECT_FALSE(m_store->HasKey("BUCKET_RATING"));
        EXPECT_EQ(m_store->HasKey("permissions_asked"), running)
            << "entries outside the buckets go only when the game is not running";
        // Emptying a bucket counts as a change. This save therefore writes a record again, one
        // that holds no values.
        manager->Save();
        EXPECT_EQ(StoredValues("BUCKET_GAMEPLAYSUBMODULE")->size(), 0u);
    }
}

TEST_F(SaveDataManagerTest, ABucketOfAKnownStorageKeyReplacesOnlyWhenAllowed) {
    SaveDataManager manager("1");
    // Both buckets have the storage key "B". With false the second is discarded and the first
    // keeps its claim on "one".
    manager.AddBucket(std::make_unique<KeyListBucket>("B", std::vector<std::string>{"one"}), false);
    manager.AddBucket(std::make_unique<KeyListBucket>("B", std::vector<std::string>{"two"}), false);
    ASSERT_EQ(manager.GetBuckets().size(), 1u);
    EXPECT_EQ(static_cast<const KeyListBucket&>(*manager.GetBuckets()[0]).GetKeys().front(), "one");
    // With true the newcomer takes the place of the old bucket, so the count stays at one and the
    // keys are now those of the new bucket.
    manager.AddBucket(std::make_unique<KeyListBucket>("B", std::vector<std::string>{"two"}), true);
    ASSERT_EQ(manager.GetBuckets().size(), 1u);
    EXPECT_EQ(static_cast<const KeyListBucket&>(*manager.GetBuckets()[0]).GetKeys().front(), "two");
}

TEST_F(SaveDataManagerTest, AKeyClaimedTwiceStaysWithTheFirstBucket) {
    // The project's buckets are added after the built-in ones, so "vendor_id" already belongs to
    // BUCKET_DEVICE when this bucket claims it. Only the clashing key is refused; "own_key" is
    // still accepted.
    struct Clashing final : QvCore::SaveData::SaveDataManager::IDelegate {
        void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& buckets) override {
            buckets.push_back(std::make_unique<KeyListBucket>(
                "CLASH", std::vector<std::string>{"vendor_id", "own_key"}));
        }
    } clashing;
    engine::ScopedLogCapture log;
    SaveDataManager manager("1");
    manager.Initialise(&clashing);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "vendor_id"));
    EXPECT_EQ(manager.GetBucketForKey("vendor_id")->GetBucketKey(), "BUCKET_DEVICE");
    EXPECT_EQ(manager.GetBucketForKey("own_key")->GetBucketKey(), "CLASH");
}

// A compressed record of one text value whose values' JSON is `jsonBytes` long.
std::string CompressedRecordOfSize(std::size_t jsonBytes) {
    // The text around the value takes 8 bytes, 6 before it and 2 after it, so a size of 100 needs
    // 92 letters. The size must be at least 8, since the unsigned subtraction would wrap below
    // that.
    const std::string json = R"({"v":")" + std::string(jsonBytes - 8, 'a') + R"("})";
    const engine::Result<std::string> data = QvCore::Utils::Compression::CompressStringGZip(json);
    return R"({"version":"1", "compressed":true, "data":")" + *data + R"("})";
}

// A record of a few KiB may inflate to any size: past the cap it is refused while inflating.
TEST(BucketRecordTest, ValuesJsonPastTheCapIsRefused) {
    // The cap is inclusive: values of exactly this many bytes are read, and one byte more is
    // refused. It applies to the inflated JSON, not to the length of the stored record.
    const std::size_t cap = BucketBase::MAX_VALUES_JSON_BYTES;
    EXPECT_TRUE(BucketBase::ReadRecord(CompressedRecordOfSize(cap)).Ok());
    const engine::Result<BucketBase::Data> tooLarge =
        BucketBase::ReadRecord(CompressedRecordOfSize(cap + 1));
    ASSERT_FALSE(tooLarge.Ok());
    EXPECT_NE(tooLarge.ErrorText().find("cap"), std::string::npos) << tooLarge.ErrorText();
}

}  // namespace
