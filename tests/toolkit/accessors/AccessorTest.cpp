/*
 * Checks how a cursor over a list picks its item and where its index is kept. The cursor types
 * differ in their save key and in whether they use the preferences store directly or a save
 * bucket. The fixture boots a small game over a temporary folder, and Restart quits and boots
 * again over the same folder, so what a test reads afterwards has been through storage. Tests
 * fetch the cursor through Instance() again after a restart.
 */
#include "toolkit/accessors/Accessor.h"

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/facade/Umbrella.h"
#include "core/savedata/KeyListBucket.h"
#include "core/savedata/SaveDataManager.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/time/Clock.h"
#include "support/TempFolder.h"

namespace {

const std::vector<std::string> kLevels{"L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9"};

// A cursor kept in the preferences store under "level_cursor_main".
class LevelCursor : public QvGameplay::Accessor<LevelCursor, std::string> {
    ENGINE_COMPONENT(LevelCursor, "Tests.LevelCursor")
public:
    LevelCursor() = default;
    LevelCursor(const LevelCursor&) = default;

protected:
    // Joined with the sub-key, this names the stored entry "level_cursor_main".
    std::string SetIndexSaveKey() override { return "level_cursor"; }
    std::string SetIndexSaveSubKey() override { return "_main"; }
};

// The same cursor kept in the save bucket that owns "level_cursor".
class BucketLevelCursor : public QvGameplay::Accessor<BucketLevelCursor, std::string> {
    ENGINE_COMPONENT(BucketLevelCursor, "Tests.BucketLevelCursor")
public:
    BucketLevelCursor() = default;
    BucketLevelCursor(const BucketLevelCursor&) = default;

protected:
    // The bucket is found by this key alone: the delegate below lists "level_cursor" without the
    // sub-key.
    std::string SetIndexSaveKey() override { return "level_cursor"; }
    std::string SetIndexSaveSubKey() override { return "_main"; }
    bool UseBuckets() override { return true; }
};

// A bucket cursor under a key that no bucket owns.
class UnownedCursor : public QvGameplay::Accessor<UnownedCursor, std::string> {
    ENGINE_COMPONENT(UnownedCursor, "Tests.UnownedCursor")
public:
    UnownedCursor() = default;
    UnownedCursor(const UnownedCursor&) = default;

protected:
    std::string SetIndexSaveKey() override { return "nobody_owns_this"; }
    // Asking for buckets under a key missing from the delegate's list is what makes this cursor's
    // index go unkept.
    bool UseBuckets() override { return true; }
};

struct CursorBucketDelegate final : QvCore::SaveData::SaveDataManager::IDelegate {
    void CreateProjectBuckets(
        std::vector<std::unique_ptr<QvCore::SaveData::BucketBase>>& bucketsToAdd) override {
        // The first argument is the name the bucket is stored under in the preferences, the second
        // the keys it owns.
        bucketsToAdd.push_back(std::make_unique<QvCore::SaveData::KeyListBucket>(
            "BUCKET_TEST_CURSORS", std::vector<std::string>{"level_cursor"}));
    }
};

// Runs of the game over one data folder: a preferences store, the save data behind the facade
// and an engine; Quit saves as the game does when it quits, then everything goes.
class AccessorTest : public ::testing::Test {
protected:
    AccessorTest() { Boot(); }
    ~AccessorTest() override { Quit(); }

    // The store is bound before the save data is initialised, and the facade holds the save data
    // before the engine and its cursors exist. The other services stay null or empty, as the
    // cursors here use only storage.
    void Boot() {
        m_store = std::make_unique<engine::PreferencesStore>(m_folder / "preferences.db");
        engine::Preferences::Bind(m_store.get());
        auto saveData = std::make_shared<QvCore::SaveData::SaveDataManager>("1.0.0");
        CursorBucketDelegate buckets;
        saveData->Initialise(&buckets);
        m_saveData = saveData;
        QvCore::Umbrella::InitialiseCoreUmbrella(saveData, nullptr, {}, nullptr, nullptr, nullptr,
                                                 nullptr, {}, nullptr);
        m_engine = std::make_unique<engine::Engine>(
            engine::EngineOptions{std::make_unique<engine::SteppedClock>(0.02)});
    }
    // The order matters: saving comes first, while the engine, buckets and store are all still
    // there, and the store goes last, after it has been unbound, so the global preferences never
    // point at a freed store. A second call returns at once because the engine is already gone.
    void Quit() {
        if (!m_engine) {
            return;
        }
        m_saveData->DoOnApplicationQuit();
        m_engine.reset();
        QvCore::Umbrella::Reset();
        m_saveData.reset();
        engine::Preferences::Unbind();
        m_store.reset();
    }
    void Restart() {
        Quit();
        Boot();
    }

    // Declared first and so destroyed last, after the store that has its file inside; it also
    // outlives each Restart, which is how data carries over.
    testing_support::TempFolder m_folder;
    std::unique_ptr<engine::PreferencesStore> m_store;
    std::shared_ptr<QvCore::SaveData::SaveDataManager> m_saveData;
    std::unique_ptr<engine::Engine> m_engine;
};

struct IndexCase {
    bool loop;
    bool clamp;
    // A positive number repeats that many items at the end of the list; zero or a negative number
    // repeats the whole list.
    int loopLastX;
    int index;
    // Empty when the index has no item.
    std::optional<std::string> expected;
};

TEST_F(AccessorTest, IndexesReadTheirItemByTheLoopSettings) {
    // With ten items and the last three looped, an index past the end maps to 7 + (index - 10) %
    // 3: 11 gives 7 + 1, so L8, and 13 gives 7 + 0, so L7. With the whole list looped it is index
    // % 10, so 25 gives L5. Clamping only helps above the end: 15 becomes L9, while -1 still has
    // no item.
    const IndexCase cases[] = {
        // Ten items, the last three looped.
        {true, false, 3, 0, "L0"},
        {true, false, 3, 9, "L9"},
        {true, false, 3, 10, "L7"},
        {true, false, 3, 11, "L8"},
        {true, false, 3, 12, "L9"},
        {true, false, 3, 13, "L7"},
        {true, false, 3, 1000, "L7"},
        {true, false, 3, INT_MAX, "L7"},
        {true, false, 3, -3, "L0"},
        // Looping over more items than there are steps below the first.
        {true, false, 20, 10, "L0"},
        // The whole list looped; 0 and below count as -1.
        {true, false, -1, 10, "L0"},
        {true, false, -1, 25, "L5"},
        {true, false, -1, -3, "L0"},
        {true, false, -1, -13, "L0"},
        {true, false, 0, 13, "L3"},
        {true, false, -5, 13, "L3"},
        {true, false, -1, INT_MIN, "L0"},
        // Without looping.
        {false, true, -1, 15, "L9"},
        {false, true, -1, -1, std::nullopt},
        {false, false, -1, 15, std::nullopt},
        {false, false, -1, 5, "L5"},
    };
    LevelCursor* cursor = LevelCursor::Instance();
    cursor->SetList(kLevels);
    for (const IndexCase& c : cases) {
        // Names the settings in a failure message, since all cases share one assertion.
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " clamp " << c.clamp << " last "
                                        << c.loopLastX << " index " << c.index);
        cursor->m_loop = c.loop;
        cursor->m_clamp = c.clamp;
        cursor->m_loopLastX = c.loopLastX;
        EXPECT_EQ(cursor->Get(c.index), c.expected);
    }
}

TEST_F(AccessorTest, AnEmptyListAnswersNone) {
    LevelCursor* cursor = LevelCursor::Instance();
    // A saved index must not matter while there is no list to read from.
    cursor->SetIndex(4);
    EXPECT_EQ(cursor->Get(0), std::nullopt);
    EXPECT_EQ(cursor->GetCurrent(), std::nullopt);
    EXPECT_EQ(cursor->GetRandom(), std::nullopt);
    cursor->m_loopLastX = 3;
    EXPECT_EQ(cursor->Get(12), std::nullopt);
}

TEST_F(AccessorTest, ThePreferencesCursorSurvivesARestart) {
    LevelCursor* cursor = LevelCursor::Instance();
    cursor->SetList(kLevels);
    cursor->m_loopLastX = 3;
    // Nothing is saved yet, so the caller's default comes back.
    EXPECT_EQ(cursor->GetIndex(-1), -1);
    // Index 11 is one past the first looped step, so it reads L8; adding 2 makes 13, which wraps
    // to L7.
    cursor->SetIndex(11);
    EXPECT_EQ(cursor->GetCurrent(), "L8");
    cursor->IncrementIndex(2);
    EXPECT_EQ(cursor->GetCurrent(), "L7");
    Restart();

    // The raw 13 is stored, not the wrapped position 7, so the count of steps taken survives. No
    // bucket entry appears, as this cursor bypasses buckets.
    EXPECT_EQ(m_store->GetInt("level_cursor_main"), 13);
    EXPECT_FALSE(m_store->HasKey("BUCKET_TEST_CURSORS"));
    EXPECT_EQ(LevelCursor::Instance()->GetIndex(0), 13);
}

TEST_F(AccessorTest, TheBucketCursorSurvivesARestartInsideItsBucket) {
    BucketLevelCursor* cursor = BucketLevelCursor::Instance();
    cursor->SetList(kLevels);
    cursor->SetIndex(6);
    cursor->IncrementIndex(3);
    EXPECT_EQ(cursor->GetCurrent(), "L9");
    Restart();

    // The index lives inside the bucket's entry and not under a key of its own, the reverse of the
    // preferences cursor.
    EXPECT_FALSE(m_store->HasKey("level_cursor_main"));
    EXPECT_TRUE(m_store->HasKey("BUCKET_TEST_CURSORS"));
    BucketLevelCursor* again = BucketLevelCursor::Instance();
    EXPECT_EQ(again->GetIndex(0), 9);
    // The list is supplied again after the restart. Index 9 plus 1 is 10, and with the loop
    // settings left at their defaults that wraps to L0.
    again->SetList(kLevels);
    again->IncrementIndex(1);
    EXPECT_EQ(again->GetCurrent(), "L0");
}

TEST_F(AccessorTest, ABucketCursorThatNoBucketOwnsIsNotKept) {
    UnownedCursor* cursor = UnownedCursor::Instance();
    cursor->SetIndex(5);
    // The 5 is dropped, so the default passed in is returned even within the same run.
    EXPECT_EQ(cursor->GetIndex(0), 0);
}

TEST_F(AccessorTest, ListEditsAndRandomItems) {
    LevelCursor* cursor = LevelCursor::Instance();
    const std::string first[] = {"a", "b"};
    cursor->SetList(std::span<const std::string>(first));
    cursor->Add(std::vector<std::string>{"c", "a"});
    cursor->Add("d");
    // The list is a, b, c, a, d at this point. Removing "a" takes only its first occurrence and
    // the absent "x" is ignored, leaving b, c, a, d; removing "c" then gives b, a, d.
    cursor->Remove(std::vector<std::string>{"a", "x"});
    cursor->Remove("c");
    EXPECT_EQ(cursor->GetList(), (std::vector<std::string>{"b", "a", "d"}));
    // The draws are random, so the loop checks only that each one is in the list, not which item
    // it is or how often it comes.
    for (int i = 0; i < 20; ++i) {
        const std::optional<std::string> item = cursor->GetRandom();
        ASSERT_TRUE(item);
        EXPECT_NE(std::find(cursor->GetList().begin(), cursor->GetList().end(), *item),
                  cursor->GetList().end());
    }
}

}  // namespace
