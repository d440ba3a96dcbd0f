/*
 * These tests run the whole program several times over one data folder and check which values
 * outlive a restart. Values are set through Core(), then the run ends by Quit, which saves, or by
 * Kill, which does not, and the next Boot reads the store afresh. Between runs a test opens the
 * store itself to plant or inspect records, and closes it again before booting.
 */
#include "core/savedata/SaveDataFixtures.h"
#include "engine/log/Log.h"

namespace {

using core_test::RestartTest;
using engine::JsonTree;

const std::string kRatingShown = "RATING_SHOWN";
const std::string kHapticEnabled = "haptic_enabled";

TEST_F(RestartTest, LongsAndSubKeyValuesSurviveARestart) {
    Boot();
    // The value is far above the 32-bit range, so a cut to int anywhere on the way would show.
    Core().SetLong(BucketGameplaySubmodule::WHILE_AWAY_TIME_STAMP, 5000000000123);
    Core().SetInt("agreed_", 1, "device_constent");
    Quit();

    // Quit has closed the store, so it is opened here just to look at the records. Boot opens its
    // own on the same file.
    OpenStore();
    const auto consent = StoredValues("GDPR");
    ASSERT_TRUE(consent);
    EXPECT_EQ(consent->at("agreed_device_constent"), JsonTree(1));
    EXPECT_EQ(StoredValues(BucketGameplaySubmodule::BUCKET_KEY)->at("while_away_time_stamp"),
              JsonTree("5000000000123"));
    CloseStore();

    Boot();
    EXPECT_EQ(Core().GetLong(BucketGameplaySubmodule::WHILE_AWAY_TIME_STAMP), 5000000000123);
    EXPECT_EQ(Core().GetInt("agreed_", 0, "device_constent"), 1);
    EXPECT_EQ(Core().GetInt("agreed_", 0, "other_consent"), 0);
}

TEST_F(RestartTest, ABarePreferenceIsReadUntilTheFirstWrite) {
    OpenStore();
    // These are plain preferences from before any bucket record exists. A claimed key that its
    // bucket lacks falls back to them.
    m_store->SetInt("MUSIC_ENABLED", 0);
    m_store->SetString("vendor_id", "legacy-vendor");
    ASSERT_TRUE(m_store->Save());
    CloseStore();

    Boot();
    EXPECT_EQ(Core().GetInt("MUSIC_ENABLED", 1), 0);
    EXPECT_FALSE(Core().GetBool("MUSIC_ENABLED", true));
    EXPECT_EQ(Core().GetString("vendor_id"), "legacy-vendor");
    EXPECT_EQ(Core().GetInt("MUSIC_ENABLED", 7, "sub"), 0);  // the bare key, whatever the sub-key
    // From here on the bucket has its own value, which hides the bare preference of 0.
    Core().SetInt("MUSIC_ENABLED", 1);
    EXPECT_EQ(Core().GetInt("MUSIC_ENABLED", 0), 1);
    Quit();

    Boot();
    EXPECT_EQ(Core().GetInt("MUSIC_ENABLED", 0), 1);
    EXPECT_EQ(Core().GetString("vendor_id"), "legacy-vendor");
}

TEST_F(RestartTest, APauseWritesOnlyTheBucketsThatChanged) {
    Boot();
    // The first pause writes whatever start-up changed. Without it those buckets would still be
    // waiting and could overwrite the records planted next.
    Pause(true);
    Pause(false);
    // Records that no write of this run made: a rewrite would replace them.
    StoreRecord("BUCKET_RATING", R"({"RATING_SHOWN":7})");
    StoreRecord("BUCKET_HAPTIC_MANAGER", R"({"haptic_enabled":7})");

    // Only the haptic bucket changes, so this pause replaces its planted 7 with 0 and leaves the 7
    // in the rating record alone.
    Core().SetInt(kHapticEnabled, 0);
    Pause(true);
    EXPECT_EQ(StoredValues("BUCKET_HAPTIC_MANAGER")->at(kHapticEnabled), JsonTree(0));
    EXPECT_EQ(StoredValues("BUCKET_RATING")->at(kRatingShown), JsonTree(7));

    // Resuming does not save and Kill does not either, so this 1 is lost and the next boot reads
    // the planted 7.
    Core().SetInt(kRatingShown, 1);
    Pause(false);
    EXPECT_EQ(StoredValues("BUCKET_RATING")->at(kRatingShown), JsonTree(7));
    Kill();

    Boot();
    EXPECT_EQ(Core().GetInt(kHapticEnabled, 1), 0);
    EXPECT_EQ(Core().GetInt(kRatingShown, 0), 7);
}

TEST_F(RestartTest, DeletingAnAbsentKeyKeepsAPendingWrite) {
    Boot();
    Core().SetInt(kRatingShown, 1);
    // The joined key "RATING_SHOWN_absent" is not in the bucket. Deleting it must not clear the
    // mark left by the write just before, or the pause would skip the bucket.
    Core().DeleteKey(kRatingShown, "_absent");
    Pause(true);
    Pause(false);
    EXPECT_EQ(StoredValues("BUCKET_RATING")->at(kRatingShown), JsonTree(1));

    Core().DeleteKey(kRatingShown);
    Pause(true);
    EXPECT_FALSE(StoredValues("BUCKET_RATING")->contains(kRatingShown));
}

TEST_F(RestartTest, ARecordWithoutTheCompressedFlagIsReadAsTheValues) {
    OpenStore();
    // Without "compressed", each member of the object is taken as a value, "version" included.
    StoreRecord("BUCKET_RATING", R"({"RATING_SHOWN":1, "version":"0.9"})");
    CloseStore();

    Boot();
    EXPECT_EQ(Core().GetInt(kRatingShown, 0), 1);
    EXPECT_EQ(Core().GetString("version"), "");  // no bucket claims it
}

TEST_F(RestartTest, ACorruptRecordGivesAnEmptyBucketAndTheGameRunsOn) {
    const std::string badBase64 = R"({"version":"1.0.0.1", "compressed":true, "data":"%%%"})";
    const std::string badGzip = R"({"version":"1.0.0.1", "compressed":true, "data":"aGVsbG8="})";
    OpenStore();
    StoreRecord("BUCKET_GAME_CORE", badBase64);
    StoreRecord("BUCKET_RATING", badGzip);
    // This record is valid JSON but an array, so it has no members to take as values.
    StoreRecord("Audio", "[1, 2]");
    StoreRecord("BUCKET_HAPTIC_MANAGER", R"({"haptic_enabled":0})");
    CloseStore();

    {
        // The capture has to surround Boot because the records are read during start-up.
        engine::ScopedLogCapture log;
        Boot();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "BUCKET_GAME_CORE"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "BUCKET_RATING"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Audio"));
    }
    EXPECT_EQ(Core().GetInt(kRatingShown, 5), 5);
    // The haptic record was readable, so its 0 is kept. A bad record costs only its own bucket.
    EXPECT_EQ(Core().GetInt(kHapticEnabled, 1), 0);
    auto& progress = QvCore::Umbrella::GameCore().ProgressManager();
    EXPECT_EQ(progress.GetCurrentLevel(), 0);
    // Completing the stage raises the level from 0 to 1, which gives the emptied bucket something
    // to save over the corrupt record.
    EXPECT_TRUE(progress.CompleteStage(1));
    Frames(3);
    Quit();

    OpenStore();
    // The unreadable text is kept unchanged under the bucket's key with ".corrupt" added, so the
    // new record does not destroy it.
    EXPECT_EQ(m_store->GetString("BUCKET_GAME_CORE.corrupt"), badBase64);
    EXPECT_EQ(m_store->GetString("BUCKET_RATING.corrupt"), badGzip);
    EXPECT_EQ(m_store->GetString("Audio.corrupt"), "[1, 2]");
    EXPECT_EQ(StoredValues("BUCKET_GAME_CORE")->at("progress_manager_level_index"), JsonTree(1));
    CloseStore();

    Boot();
    EXPECT_EQ(QvCore::Umbrella::GameCore().ProgressManager().GetCurrentLevel(), 1);
}

TEST_F(RestartTest, TheStartUpSceneSavesTheProjectsBucketsAtQuit) {
    Boot();
    Core().SetInt(BucketGameplaySubmodule::SIMPLE_BANK_MONEY, 250);
    Core().SetList<std::string>(BucketGameplaySubmodule::UNLOCKED_ITEMS, {"hat", "cap"}, "shop");
    // 0.25 and 1.5 are exact in binary, so the comparison after the restart can be exact.
    Core().SetDictionary<std::string, float>(BucketGameplaySubmodule::UPGRADE_DECAY,
                                             {{"speed", 0.25f}, {"size", 1.5f}});
    Quit();

    Boot();
    EXPECT_EQ(Core().GetInt(BucketGameplaySubmodule::SIMPLE_BANK_MONEY), 250);
    EXPECT_EQ(Core().GetList<std::string>(BucketGameplaySubmodule::UNLOCKED_ITEMS, "shop"),
              (std::vector<std::string>{"hat", "cap"}));
    EXPECT_EQ((Core().GetDictionary<std::string, float>(BucketGameplaySubmodule::UPGRADE_DECAY)),
              (std::map<std::string, float>{{"speed", 0.25f}, {"size", 1.5f}}));
}

}  // namespace
