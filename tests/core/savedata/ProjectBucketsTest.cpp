/*
 * These tests check how the project's two buckets behave at start-up, above all the one-time move
 * of old progress values to their newer keys. Each test plants a record or a bare preference in
 * the store, starts a manager that reads it, and looks at the values. A later start over the
 * reopened store shows whether the move was lasting.
 */
#include "core/savedata/ProjectBuckets.h"

#include "core/savedata/SaveDataFixtures.h"

namespace {

using engine::JsonTree;
using QvCore::SaveData::SaveDataManager;

class ProjectBucketsTest : public core_test::StoreTest {
protected:
    std::unique_ptr<SaveDataManager> Start() {
        auto manager = std::make_unique<SaveDataManager>("1.0");
        manager->Initialise(&m_project);
        return manager;
    }
    // Saving comes first because closing the store drops what was not saved. The manager passed in
    // keeps its old values in memory, so a new Start() is needed to see what the store holds.
    void Restart(SaveDataManager& manager) {
        manager.Save();
        CloseStore();
        OpenStore();
    }

    core_test::ProjectBucketsDelegate m_project;
};

TEST_F(ProjectBucketsTest, OldProgressKeysMoveOnceAndAreDeleted) {
    StoreRecord(
        BucketGameplaySubmodule::BUCKET_KEY,
        R"({"progress_manager_level":7, "progress_manager_stage":2, "simple_bank_money":9})");
    std::unique_ptr<SaveDataManager> manager = Start();
    EXPECT_EQ(manager->GetInt("progress_manager_level_index", {}, 0), 7);
    EXPECT_EQ(manager->GetInt("progress_manager_stage_index", {}, 0), 2);
    // The default of -1 comes back, so the old key has left the bucket before anything is saved.
    EXPECT_EQ(manager->GetInt(BucketGameplaySubmodule::PROGRESS_MANAGER_LEVEL, {}, -1), -1);
    Restart(*manager);

    EXPECT_FALSE(
        StoredValues(BucketGameplaySubmodule::BUCKET_KEY)->contains("progress_manager_level"));
    std::unique_ptr<SaveDataManager> later = Start();
    // A second move would put 7 back over this 8.
    later->SetInt("progress_manager_level_index", {}, 8);
    Restart(*later);
    EXPECT_EQ(Start()->GetInt("progress_manager_level_index", {}, 0), 8);
}

TEST_F(ProjectBucketsTest, AnOldBarePreferenceMovesOnceAndIsDeleted) {
    // Here the old value is a preference of its own, outside any bucket record.
    m_store->SetInt(BucketGameplaySubmodule::PROGRESS_MANAGER_LEVEL, 3);
    ASSERT_TRUE(m_store->Save());
    std::unique_ptr<SaveDataManager> manager = Start();
    EXPECT_EQ(manager->GetInt("progress_manager_level_index", {}, 0), 3);
    EXPECT_FALSE(m_store->HasKey(BucketGameplaySubmodule::PROGRESS_MANAGER_LEVEL));
    manager->SetInt("progress_manager_level_index", {}, 4);
    Restart(*manager);

    EXPECT_EQ(Start()->GetInt("progress_manager_level_index", {}, 0), 4);
}

// In the old key -1 counts as no value. Moving it would replace the 6 already stored under the new
// key and mark that bucket as changed.
TEST_F(ProjectBucketsTest, AnOldValueOfMinusOneIsNotMoved) {
    StoreRecord(BucketGameplaySubmodule::BUCKET_KEY, R"({"progress_manager_stage":-1})");
    StoreRecord("BUCKET_GAME_CORE", R"({"progress_manager_stage_index":6})");
    std::unique_ptr<SaveDataManager> manager = Start();
    EXPECT_EQ(manager->GetInt("progress_manager_stage_index", {}, 0), 6);
    EXPECT_FALSE(manager->GetBucketForKey("progress_manager_stage_index")->NeedsSaveToDisk());
}

TEST_F(ProjectBucketsTest, AFreshInstallMigratesNothing) {
    std::unique_ptr<SaveDataManager> manager = Start();
    EXPECT_FALSE(m_store->HasUnsavedChanges());
    for (const auto& bucket : manager->GetBuckets()) {
        EXPECT_FALSE(bucket->NeedsSaveToDisk()) << bucket->GetBucketKey();
    }
}

TEST_F(ProjectBucketsTest, TheSubmoduleBucketClaimsItsKeysInOrder) {
    BucketGameplaySubmodule bucket;
    ASSERT_EQ(bucket.GetKeys().size(), 27u);
    EXPECT_EQ(bucket.GetKeys().front(), "simple_bank_money");
    EXPECT_EQ(bucket.GetKeys()[9], "upgrade_unafford_cost");
    EXPECT_EQ(bucket.GetKeys().back(), "object_customisation_random_unlock_index");
    EXPECT_EQ(BucketGameplay().GetKeys(), std::vector<std::string>{"sample_ley"});
}

}  // namespace
