/*
 * Checks a string store for credentials that writes its file on every successful change, without a
 * separate save call. Tests change values through one object and read them through a second on the
 * same path. Others check that the file and folder are closed to other users, that failed writes
 * and damaged files are handled, and that the secret value stays out of the log in those cases.
 */
#include "engine/storage/ProtectedStorage.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/StorageTestHelpers.h"

namespace {

namespace fs = std::filesystem;
using engine::Files;
using engine::LogLevel;
using engine::ProtectedStorage;
using engine::ScopedLogCapture;

// A distinctive text, so finding it in a log line can mean just one thing: the value leaked.
constexpr const char* kSecret = "s3cr3t-creation-key-7f3a";

// Contains looks at one level per call, so the three levels are searched in turn.
bool AnyLineContains(const ScopedLogCapture& log, std::string_view text) {
    return log.Contains(LogLevel::Info, text) || log.Contains(LogLevel::Warning, text) ||
           log.Contains(LogLevel::Error, text);
}

class ProtectedStorageTest : public ::testing::Test {
protected:
    fs::path File() const { return m_temp / "protected" / "credentials.json"; }
    storage_test::TempFolder m_temp;
};

// The second write to the same key replaces the first, so "token2" is read back.
TEST_F(ProtectedStorageTest, ValuesSurviveARestart) {
    {
        ProtectedStorage storage(File());
        EXPECT_TRUE(storage.SetString("authCreationKey", kSecret));
        EXPECT_TRUE(storage.SetString("facebookAccessToken", "token"));
        EXPECT_TRUE(storage.SetString("facebookAccessToken", "token2"));
    }
    ProtectedStorage storage(File());
    EXPECT_EQ(storage.GetString("authCreationKey"), kSecret);
    EXPECT_EQ(storage.GetString("facebookAccessToken"), "token2");
    EXPECT_EQ(storage.GetString("missing", "none"), "none");
}

TEST_F(ProtectedStorageTest, DeletionsReachTheFile) {
    {
        ProtectedStorage storage(File());
        storage.SetString("a", "1");
        storage.SetString("b", "2");
        EXPECT_TRUE(storage.DeleteKey("a"));
        // Deleting a key that is absent counts as success.
        EXPECT_TRUE(storage.DeleteKey("never-there"));
    }
    {
        ProtectedStorage storage(File());
        EXPECT_FALSE(storage.HasKey("a"));
        EXPECT_TRUE(storage.HasKey("b"));
        EXPECT_TRUE(storage.DeleteAll());
    }
    EXPECT_FALSE(ProtectedStorage(File()).HasKey("b"));
}

// Even with an open umask, the file is owner-only and so is the folder made for it.
TEST_F(ProtectedStorageTest, FileAndItsNewFolderAreOwnerOnly) {
    // The umask belongs to the whole process. The result is kept in a variable and asserted after
    // the old mask is back, because a failing ASSERT returns from the test at once.
    const mode_t previous = ::umask(0);
    ProtectedStorage storage(File());
    const bool written = storage.SetString("authCreationKey", kSecret);
    ::umask(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(storage_test::ModeOf(File()), 0600u);
    EXPECT_EQ(storage_test::ModeOf(File().parent_path()), 0700u);
    // The credentials file is the sole file in the folder, so writing leaves no temporary file
    // behind.
    EXPECT_EQ(Files::ListFiles(File().parent_path()), std::vector<fs::path>{File()});
}

// A folder left open to others (an older build, a copy by hand) is closed as soon as it is used.
TEST_F(ProtectedStorageTest, ExistingFolderIsMadeOwnerOnly) {
    fs::create_directories(File().parent_path());
    // These bits add up to 0755: full access for the owner, read and enter for the rest.
    fs::permissions(File().parent_path(), fs::perms::owner_all | fs::perms::group_read |
                                              fs::perms::group_exec | fs::perms::others_read |
                                              fs::perms::others_exec);
    ProtectedStorage storage(File());
    // No value has been written yet, so constructing the storage is enough to tighten the folder.
    EXPECT_EQ(storage_test::ModeOf(File().parent_path()), 0700u);
}

// Memory and file differ after the failure: this object answers the new value, while a second one
// reading the file does not find the key.
TEST_F(ProtectedStorageTest, FailedWriteKeepsTheValueInMemoryAndOutOfTheLog) {
    ProtectedStorage storage(File());
    ASSERT_TRUE(storage.SetString("authPlayerKey", "old"));
    ScopedLogCapture log;
    {
        storage_test::ScopedFileSizeLimit noWrites(0);
        EXPECT_FALSE(storage.SetString("authCreationKey", kSecret));
    }
    EXPECT_GE(log.Count(LogLevel::Error), 1u);
    EXPECT_FALSE(AnyLineContains(log, kSecret));
    EXPECT_EQ(storage.GetString("authCreationKey"), kSecret);
    EXPECT_FALSE(ProtectedStorage(File()).HasKey("authCreationKey"));
}

// The damaged text holds a secret; the error about it must not quote it.
TEST_F(ProtectedStorageTest, DamagedFileIsSetAsideWithoutLoggingItsContent) {
    ASSERT_TRUE(Files::CreateDirectory(File().parent_path()));
    // The text stops without a closing brace, so it cannot be parsed as JSON.
    const std::string damaged = std::string("{\"authCreationKey\": \"") + kSecret + "\", broken";
    ASSERT_TRUE(Files::WriteText(File(), damaged));
    ScopedLogCapture log;
    ProtectedStorage storage(File());
    EXPECT_FALSE(storage.HasKey("authCreationKey"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "credentials.json.corrupt-1"));
    EXPECT_FALSE(AnyLineContains(log, kSecret));
    // The set-aside copy must equal the damaged text exactly, so nothing is lost for a later
    // rescue by hand.
    EXPECT_EQ(Files::ReadText(m_temp / "protected" / "credentials.json.corrupt-1"), damaged);
}

TEST_F(ProtectedStorageTest, ValueThatIsNotUtf8IsRefusedWithoutLoggingIt) {
    ProtectedStorage storage(File());
    ScopedLogCapture log;
    // The byte 0xFF cannot occur in UTF-8. The secret stands before it, so an error message
    // quoting the value would be caught.
    const std::string invalid = std::string(kSecret) + "\xFF";
    EXPECT_FALSE(storage.SetString("authCreationKey", invalid));
    EXPECT_FALSE(AnyLineContains(log, kSecret));
}

}  // namespace
