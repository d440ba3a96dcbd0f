/*
 * Puts a PreferencesStore in front of files it cannot simply use: left by a killed writer,
 * damaged, belonging to another program, locked, or in a read-only folder. Each test prepares the
 * file, opens a store on it and checks the values, the logged errors and the files left in the
 * folder. Damaged and foreign files are moved aside and replaced by a fresh store, while one that
 * merely cannot be written stays in place and is still read. Stores live in inner scopes, so that
 * a file is closed before it is damaged or opened again.
 */
#include <sqlite3.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/StorageTestHelpers.h"

namespace {

namespace fs = std::filesystem;
using engine::Files;
using engine::LogLevel;
using engine::PreferencesStore;
using engine::ScopedLogCapture;

// Ties the payload to the counter, so a save that stored just one of them is noticed. Counter 1
// gives 2000 times 'b', and the letters repeat after 26.
std::string Letter(std::int32_t counter) {
    return std::string(2000, char('a' + counter % 26));
}

// A child saves counter 1, 2, 3 ... (with a payload that must change in the same transaction)
// and acknowledges each committed one; it is killed mid-stream. Three rounds, each starting
// from what the previous killed child left, so recovery of a killed store is tested too.
TEST(PreferencesRecoveryTest, KilledWriterKeepsAtLeastTheLastAcknowledgedSave) {
    storage_test::TempFolder temp;
    const fs::path file = temp / "preferences.db";
    std::int32_t lastAck = 0;
    for (int round = 0; round < 3; ++round) {
        storage_test::KilledChild child([&](int ackFd) {
            PreferencesStore store(file);
            // Continues from the stored counter, so the numbers keep growing across the rounds.
            for (std::int32_t counter = store.GetInt("counter");;) {
                ++counter;
                store.SetInt("counter", counter);
                store.SetString("payload", Letter(counter));
                if (!store.Save() || !storage_test::WriteAck(ackFd, counter)) {
                    return;
                }
            }
        });
        for (int i = 0; i < 20; ++i) {
            std::optional<std::int32_t> ack = child.ReadAck();
            ASSERT_TRUE(ack.has_value()) << "the child stopped saving";
            // Within a round the numbers rise, and the first one of a later round must pass the
            // counter read back after the last kill.
            EXPECT_GT(*ack, lastAck);
            lastAck = *ack;
        }
        ASSERT_TRUE(child.Kill());

        // Capturing starts after the kill, so it covers just the reopening, which must recover
        // without logging an error.
        ScopedLogCapture log;
        PreferencesStore store(file);
        EXPECT_TRUE(store.IsOpen());
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        const std::int32_t counter = store.GetInt("counter");
        // The child may have committed further saves whose acknowledgements were not read before
        // the kill, so the counter can be ahead but not behind.
        EXPECT_GE(counter, lastAck);
        EXPECT_TRUE(store.GetString("payload") == Letter(counter))
            << "the payload was not saved with counter " << counter;
        lastAck = counter;
    }
}

// The file starts with plain text where SQLite expects its own header, so it is not recognised as
// a database at all.
void WriteGarbage(const fs::path& file) {
    std::string junk = "this is not a database\n";
    for (int i = 0; i < 5000; ++i) {
        junk.push_back(static_cast<char>(i * 31 + 7));
    }
    ASSERT_TRUE(Files::WriteText(file, junk));
}

// Keeps the first 100 bytes, the length of the SQLite header, and fills the rest with 0x5a. The
// file still looks like a database from its start, but its pages cannot be read. It needs a file
// longer than 100 bytes, which the filled store provides.
void ZeroAfterHeader(const fs::path& file) {
    std::string bytes = *Files::ReadText(file);
    std::fill(bytes.begin() + 100, bytes.end(), '\x5a');
    ASSERT_TRUE(Files::WriteText(file, bytes));
}

// Cuts the file to half its length, so the header and first pages are intact while later pages are
// gone.
void Truncate(const fs::path& file) {
    std::error_code error;
    fs::resize_file(file, fs::file_size(file) / 2, error);
    ASSERT_FALSE(error);
}

struct DamageCase {
    const char* name;
    // When true, a filled store is saved before the damage; otherwise the damage function creates
    // the file itself.
    bool fromRealStore;
    std::function<void(const fs::path&)> damage;
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}
class PreferencesDamageTest : public ::testing::TestWithParam<DamageCase> {};

// The damaged file is kept byte for byte under a new name, the error names both files, and a
// fresh store takes its place and works across a restart.
TEST_P(PreferencesDamageTest, DamagedStoreIsSetAsideAndAFreshOneUsed) {
    storage_test::TempFolder temp;
    const fs::path file = temp / "preferences.db";
    if (GetParam().fromRealStore) {
        PreferencesStore store(file);
        // About 120000 characters of values spread the store over many pages, so the damage hits
        // real content.
        for (int i = 0; i < 400; ++i) {
            store.SetString("key" + std::to_string(i), std::string(300, 'v'));
        }
        ASSERT_TRUE(store.Save());
    }
    GetParam().damage(file);
    // Read before the store is opened, as the reference for the copy that is set aside.
    const std::optional<std::string> damaged = Files::ReadText(file);

    ScopedLogCapture log;
    {
        PreferencesStore store(file);
        EXPECT_TRUE(store.IsOpen());
        // The key was in the damaged store, so its absence shows that a new one was started.
        EXPECT_FALSE(store.HasKey("key1"));
        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Save());
    }
    const fs::path aside = temp / "preferences.db.corrupt-1";
    EXPECT_EQ(Files::ReadText(aside), damaged);
    // The closing quote matters: the path of the set-aside copy begins with the same text, so
    // without it the copy's name alone would satisfy this check.
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string() + "\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, aside.string()));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(PreferencesStore(file).GetInt("fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferencesDamageTest,
                         ::testing::Values(DamageCase{"Garbage", false, WriteGarbage},
                                           DamageCase{"PagesOverwritten", true, ZeroAfterHeader},
                                           DamageCase{"Truncated", true, Truncate}),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                             return info.param.name;
                         });

TEST(PreferencesRecoveryTest, EachDamagedStoreIsKeptUnderItsOwnName) {
    storage_test::TempFolder temp;
    const fs::path file = temp / "preferences.db";
    ScopedLogCapture log;
    for (int i = 0; i < 2; ++i) {
        // Overwrites the fresh store of the previous pass, so opening meets a damaged file again;
        // opening alone is enough to set it aside.
        WriteGarbage(file);
        PreferencesStore store(file);
    }
    EXPECT_TRUE(Files::FileExists(temp / "preferences.db.corrupt-1"));
    EXPECT_TRUE(Files::FileExists(temp / "preferences.db.corrupt-2"));
}

// Goes to SQLite directly, so a test can create tables that the store itself would not make. The
// connection is closed before the file is read or opened elsewhere.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(database);
}

// Saves and closes the store on return, leaving a sound file with one known value.
void SaveCoins(const fs::path& file, int coins) {
    PreferencesStore store(file);
    store.SetInt("coins", coins);
    ASSERT_TRUE(store.Save());
}

struct ForeignCase {
    const char* name;
    const char* sql;
};

// Sound databases that are not the store: each is kept byte for byte and a fresh store is made.
TEST(PreferencesRecoveryTest, ForeignDatabaseIsSetAsideUnchanged) {
    // The cases differ in how close they come to the real store: no matching table, a preferences
    // table with another table beside it, and the right table name with other columns. A matching
    // name alone is therefore not enough to be accepted.
    const ForeignCase cases[] = {
        {"other table",
         "CREATE TABLE scores (name TEXT, points INTEGER);"
         "INSERT INTO scores VALUES ('a', 1);"},
        {"own table beside another",
         "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
         " WITHOUT ROWID; CREATE TABLE extra (x);"},
        {"other columns", "CREATE TABLE preferences (name TEXT, data BLOB);"},
    };
    for (const ForeignCase& c : cases) {
        storage_test::TempFolder temp;
        const fs::path file = temp / "preferences.db";
        RunSql(file, c.sql);
        const std::optional<std::string> before = Files::ReadText(file);
        ScopedLogCapture log;
        {
            PreferencesStore store(file);
            EXPECT_TRUE(store.IsOpen()) << c.name;
            store.SetInt("fresh", 1);
            EXPECT_TRUE(store.Save()) << c.name;
        }
        // The suffix is foreign rather than corrupt, because the database is sound and simply not
        // the store's.
        EXPECT_EQ(Files::ReadText(temp / "preferences.db.foreign-1"), before) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a preferences store")) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.name;
        EXPECT_EQ(PreferencesStore(file).GetInt("fresh"), 1) << c.name;
    }
}

// A store another writer holds locked is read, not treated as a first run; saving fails, said
// once, and the file keeps what it had.
TEST(PreferencesRecoveryTest, StoreThatCannotBeWrittenIsReadAndReportedOnce) {
    storage_test::TempFolder temp;
    const fs::path file = temp / "preferences.db";
    SaveCoins(file, 120);

    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &writer), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first change, while
    // others may still read.
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        ScopedLogCapture log;
        PreferencesStore store(file);
        EXPECT_EQ(store.GetInt("coins"), 120);
        store.SetInt("coins", 5);
        EXPECT_FALSE(store.Save());
        // The second attempt fails as well but adds nothing to the log, as the count of 1 below
        // shows.
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "can be read but not written"));
    }
    // The store is closed while the lock is still held, so the 5 it was given has no chance to be
    // written later. The lock is then released for the final read.
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    // A locked store must not be mistaken for a damaged one and moved aside.
    EXPECT_FALSE(Files::FileExists(temp / "preferences.db.corrupt-1"));
    EXPECT_EQ(PreferencesStore(file).GetInt("coins"), 120);
}

// Permissions do not bind the superuser, so this case needs an ordinary account.
TEST(PreferencesRecoveryTest, StoreInAReadOnlyFolderIsRead) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "file permissions do not bind root";
    }
    storage_test::TempFolder temp;
    const fs::path folder = temp / "prefs";
    const fs::path file = folder / "preferences.db";
    SaveCoins(file, 77);
    // Without write permission on the folder no file can be created in it, including the journal
    // SQLite keeps beside a database, yet the store file can still be opened.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    {
        ScopedLogCapture log;
        PreferencesStore store(file);
        EXPECT_EQ(store.GetInt("coins"), 77);
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
    // Gives the write permission back before the temporary folder goes out of scope, since
    // deleting the file inside needs it.
    fs::permissions(folder, fs::perms::owner_all);
}

}  // namespace
