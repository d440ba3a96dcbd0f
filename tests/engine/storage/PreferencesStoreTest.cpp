/*
 * Checks that a key-value store keeps typed values in a database file and changes that file when
 * Save is called. The fixture hands out stores on one path in a per-test temporary folder, so
 * destroying a store and opening another stands for a program restart. Tests set or delete values
 * in memory, call Save, reopen and compare; some leave out the Save or make it fail. A store has
 * to be closed before the next Open for the check to be about the file and not about memory.
 */
#include "engine/storage/PreferencesStore.h"

#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/storage/StorageTestHelpers.h"

namespace {

using engine::LogLevel;
using engine::PreferencesStore;
using engine::ScopedLogCapture;

// googletest builds a new fixture object for each test, so no file carries over from one test to
// the next. Stores are locals of the test body and are destroyed before m_temp.
class PreferencesStoreTest : public ::testing::Test {
protected:
    // Each call builds a separate store on the same path. Most tests leave the "prefs" folder
    // uncreated, so the first Save also depends on the store making it.
    std::unique_ptr<PreferencesStore> Open() {
        return std::make_unique<PreferencesStore>(m_temp / "prefs" / "preferences.db");
    }
    storage_test::TempFolder m_temp;
};

// Uses values that a careless conversion would lose: the integer limits, the smallest denormal
// float, negative zero, infinity, NaN, an empty string and a string with a zero byte inside.
TEST_F(PreferencesStoreTest, SavedValuesSurviveARestart) {
    const std::string big(100000, 'x');
    // The explicit length 3 keeps the zero byte and the 'b'; built from the pointer alone, the
    // string would end after "a".
    const std::string withZero("a\0b", 3);
    {
        auto store = Open();
        store->SetInt("int.min", std::numeric_limits<std::int32_t>::min());
        store->SetInt("int.max", std::numeric_limits<std::int32_t>::max());
        store->SetFloat("float.half", 0.5f);
        store->SetFloat("float.tiny", std::numeric_limits<float>::denorm_min());
        store->SetFloat("float.negzero", -0.0f);
        store->SetFloat("float.inf", -std::numeric_limits<float>::infinity());
        store->SetFloat("float.nan", std::numeric_limits<float>::quiet_NaN());
        store->SetString("string.empty", "");
        store->SetString("string.zero", withZero);
        store->SetString("string.utf8", "caf\xC3\xA9");
        store->SetString("string.big", big);
        // A key that reads like SQL has to be stored as plain text. Pasted into a statement, its
        // quotes would end the literal early.
        store->SetString("key with 'quotes'; DROP TABLE preferences;--", "kept");
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("int.min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->GetInt("int.max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store->GetFloat("float.half"), 0.5f);
    EXPECT_EQ(store->GetFloat("float.tiny"), std::numeric_limits<float>::denorm_min());
    // -0.0f == 0.0f is true, so the sign bit is tested instead. The default 1.0f is positive,
    // which makes a missing key fail here too.
    EXPECT_TRUE(std::signbit(store->GetFloat("float.negzero", 1.0f)));
    EXPECT_EQ(store->GetFloat("float.inf"), -std::numeric_limits<float>::infinity());
    // NaN compares unequal even to itself, so EXPECT_EQ could not pass.
    EXPECT_TRUE(std::isnan(store->GetFloat("float.nan")));
    // An empty string is a present value: HasKey answers true and the getter returns "" rather
    // than "default".
    EXPECT_TRUE(store->HasKey("string.empty"));
    EXPECT_EQ(store->GetString("string.empty", "default"), "");
    EXPECT_EQ(store->GetString("string.zero"), withZero);
    EXPECT_EQ(store->GetString("string.utf8"), "caf\xC3\xA9");
    EXPECT_EQ(store->GetString("string.big"), big);
    EXPECT_EQ(store->GetString("key with 'quotes'; DROP TABLE preferences;--"), "kept");
    EXPECT_FALSE(store->HasUnsavedChanges());
}

// Level 3 is saved, then 4 is set without a Save. The live store answers 4, but the reopened one
// answers 3, so destroying a store must not write pending changes.
TEST_F(PreferencesStoreTest, ARestartFindsTheLastSavedStateOnly) {
    {
        auto store = Open();
        store->SetInt("level", 3);
        ASSERT_TRUE(store->Save());
        store->SetInt("level", 4);
        store->SetString("unsaved", "x");
        EXPECT_EQ(store->GetInt("level"), 4);
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("level"), 3);
    EXPECT_FALSE(store->HasKey("unsaved"));
}

TEST_F(PreferencesStoreTest, MissingKeysAnswerTheDefault) {
    auto store = Open();
    EXPECT_FALSE(store->HasKey("nothing"));
    EXPECT_EQ(store->GetInt("nothing", -1), -1);
    EXPECT_EQ(store->GetFloat("nothing", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("nothing", "fallback"), "fallback");
}

// A getter of another type answers its default; setting replaces both value and type.
TEST_F(PreferencesStoreTest, ValuesAreReadOnlyThroughTheirOwnType) {
    auto store = Open();
    // The text "5" could be parsed as a number. Getting the defaults 7 and 1.5f back shows that no
    // conversion between types takes place.
    store->SetString("key", "5");
    EXPECT_TRUE(store->HasKey("key"));
    EXPECT_EQ(store->GetInt("key", 7), 7);
    EXPECT_EQ(store->GetFloat("key", 1.5f), 1.5f);

    store->SetInt("key", 5);
    EXPECT_EQ(store->GetInt("key", 7), 5);
    EXPECT_EQ(store->GetFloat("key", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("key", "none"), "none");
    ASSERT_TRUE(store->Save());
    // Closes the first store before the next opens; assigning Open() directly would construct the
    // second while the first still had the file.
    store.reset();

    store = Open();
    EXPECT_EQ(store->GetInt("key", 7), 5);
    EXPECT_EQ(store->GetString("key", "none"), "none");
}

// The first Save puts both keys into the file, so the second has to remove a stored entry and not
// merely drop a pending one.
TEST_F(PreferencesStoreTest, DeletedKeysStayDeletedAfterARestart) {
    {
        auto store = Open();
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        ASSERT_TRUE(store->Save());
        store->DeleteKey("a");
        // Deleting an unknown key is harmless: the Save after it still succeeds.
        store->DeleteKey("never-there");
        EXPECT_FALSE(store->HasKey("a"));
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b"), 2);
}

// The clearing and the new value go out in one Save. The clearing has to be applied first, or it
// would remove "new" along with the old keys.
TEST_F(PreferencesStoreTest, DeleteAllThenSetKeepsOnlyTheNewValues) {
    {
        auto store = Open();
        store->SetInt("old.1", 1);
        store->SetString("old.2", "two");
        ASSERT_TRUE(store->Save());
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("old.1"));
        store->SetInt("new", 9);
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("old.1"));
    EXPECT_FALSE(store->HasKey("old.2"));
    EXPECT_EQ(store->GetInt("new"), 9);
}

TEST_F(PreferencesStoreTest, DeleteAllWithoutSaveIsForgottenAtRestart) {
    {
        auto store = Open();
        store->SetInt("kept", 1);
        ASSERT_TRUE(store->Save());
        store->DeleteAll();
    }
    // The temporary store lives until the end of this statement, long enough for the read.
    EXPECT_EQ(Open()->GetInt("kept"), 1);
}

// Save returns true when there is nothing to write, both on a fresh store and right after a
// successful Save, so callers need not test HasUnsavedChanges first.
TEST_F(PreferencesStoreTest, SaveWithNothingPendingSucceeds) {
    auto store = Open();
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_TRUE(store->Save());
    store->SetInt("x", 1);
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_TRUE(store->Save());
}

// The file system refuses every write (as a full or failing disk would): nothing of the failed
// Save reaches the file, the changes stay visible and pending, and the next good Save commits.
TEST_F(PreferencesStoreTest, FailedSaveKeepsChangesPendingForTheNextSave) {
    auto store = Open();
    store->SetInt("coins", 10);
    store->SetString("doomed", "x");
    ASSERT_TRUE(store->Save());

    // One changed, one added and one deleted key make up the failing Save, so a partial write of
    // one kind would show in the checks below.
    store->SetInt("coins", 25);
    store->SetString("bucket", std::string(20000, 'b'));
    store->DeleteKey("doomed");
    {
        ScopedLogCapture log;
        // Declared after the log capture, so it is destroyed first: the limit is lifted before
        // capturing ends, and later writes work again.
        storage_test::ScopedFileSizeLimit noWrites(0);
        EXPECT_FALSE(store->Save());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "preferences.db"));
    }
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_EQ(store->GetInt("coins"), 25);
    {
        // A second store on the same file sees what is committed, not what the first holds in
        // memory: coins is still 10, "doomed" is present and "bucket" is absent. The scope closes
        // it before the retry.
        PreferencesStore committed(store->File());
        EXPECT_EQ(committed.GetInt("coins"), 10);
        EXPECT_FALSE(committed.HasKey("bucket"));
        EXPECT_TRUE(committed.HasKey("doomed"));
    }

    // Nothing is set again before this call, so success depends on the store having kept its list
    // of changes, the deletion included.
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->HasUnsavedChanges());
    store.reset();
    store = Open();
    EXPECT_EQ(store->GetInt("coins"), 25);
    EXPECT_EQ(store->GetString("bucket"), std::string(20000, 'b'));
    EXPECT_FALSE(store->HasKey("doomed"));
}

// The pending clearing must outlive the failed Save. If the store forgot it and kept just the new
// value, the retry would write "new" while "old" came back after the reopen.
TEST_F(PreferencesStoreTest, FailedDeleteAllStaysPending) {
    auto store = Open();
    store->SetInt("old", 1);
    ASSERT_TRUE(store->Save());
    store->DeleteAll();
    store->SetInt("new", 2);
    {
        ScopedLogCapture log;
        storage_test::ScopedFileSizeLimit noWrites(0);
        ASSERT_FALSE(store->Save());
    }
    ASSERT_TRUE(store->Save());
    store.reset();
    store = Open();
    EXPECT_FALSE(store->HasKey("old"));
    EXPECT_EQ(store->GetInt("new"), 2);
}

// A path that cannot be a database file (here a folder) is left alone; the store works in
// memory and reports every Save as failed.
TEST_F(PreferencesStoreTest, UnopenableFileIsLeftAloneAndValuesLiveInMemory) {
    std::filesystem::create_directories(m_temp / "prefs" / "preferences.db" / "inside");
    // Capturing starts before Open because the error is expected while the store is being
    // constructed.
    ScopedLogCapture log;
    auto store = Open();
    EXPECT_FALSE(store->IsOpen());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "memory only"));
    store->SetInt("x", 1);
    EXPECT_EQ(store->GetInt("x"), 1);
    EXPECT_FALSE(store->Save());
    // The inner folder is checked too, so a store that emptied the path to make room for its file
    // would be noticed.
    EXPECT_TRUE(std::filesystem::is_directory(m_temp / "prefs" / "preferences.db" / "inside"));
}

}  // namespace
