/*
 * Exercises the Files functions on a real temporary folder: whole-file reads and writes, folders,
 * moves, deletes, listings, time stamps and setting a file aside. Failure is reported through the
 * return value together with a log entry, which the tests collect with ScopedLogCapture. Writes
 * get the closest attention: a file has to hold either its old or its new content after a refused
 * write or a killed process, with no temporary file left behind by a write that returned.
 */
#include "engine/storage/Files.h"

#include <sys/stat.h>

#include <chrono>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/storage/StorageTestHelpers.h"

namespace {

namespace fs = std::filesystem;
using engine::Files;
using engine::LogLevel;
using engine::ScopedLogCapture;
using storage_test::TempFolder;

// Multiplying by 7 alone would repeat every 256 bytes, so i / 251 is added to make displaced
// blocks visible. With seed 0, byte 0 is 0 and byte 256 is 1792 + 1 = 1793, which the cast cuts to
// 1.
std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(seed + i * 7 + i / 251);
    }
    return bytes;
}

// Sets the umask of the whole process and restores the previous one on leaving the scope, so that
// the modes a test expects do not depend on the account running it.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : m_previous(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

TEST(FilesTest, WrittenBytesReadBackExactly) {
    TempFolder folder;
    // The sizes cover an empty file, a single byte, a round block and a length just past 1 MiB
    // that is no multiple of a block.
    for (std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{65536}, std::size_t{1 << 20} + 3}) {
        const std::vector<std::uint8_t> bytes = Pattern(size, static_cast<std::uint8_t>(size));
        ASSERT_TRUE(Files::WriteBytes(folder / "data.bin", bytes)) << size;
        std::optional<std::vector<std::uint8_t>> read = Files::ReadBytes(folder / "data.bin");
        ASSERT_TRUE(read.has_value()) << size;
        EXPECT_EQ(*read, bytes) << size;
    }
}

TEST(FilesTest, TextWithZeroBytesRoundTrips) {
    TempFolder folder;
    // The length is given because construction from a plain literal would stop at the zero byte: 9
    // characters, the zero, 6 letters and 2 bytes of UTF-8 make 18.
    const std::string text("line one\n\0second\xC3\xA9", 18);
    ASSERT_TRUE(Files::WriteText(folder / "text.txt", text));
    EXPECT_EQ(Files::ReadText(folder / "text.txt"), text);
}

TEST(FilesTest, OverwriteLeavesOnlyTheNewContentAndNoTemporaryFile) {
    TempFolder folder;
    // The first text is the longer one, so writing over it without shortening the file would leave
    // a visible tail.
    ASSERT_TRUE(Files::WriteText(folder / "save.json", "old content that is longer"));
    ASSERT_TRUE(Files::WriteText(folder / "save.json", "new"));
    EXPECT_EQ(Files::ReadText(folder / "save.json"), "new");
    EXPECT_EQ(Files::ListFiles(folder.Path()), std::vector<fs::path>{folder / "save.json"});
}

// The file system refuses the write part-way (as on a full disk); the old file must survive.
TEST(FilesTest, FailedWriteKeepsTheOldContent) {
    TempFolder folder;
    ASSERT_TRUE(Files::WriteText(folder / "save.json", "committed"));
    ScopedLogCapture log;
    {
        // The 100000 bytes exceed the limit of 4096. The inner scope lifts the limit again before
        // the checks.
        storage_test::ScopedFileSizeLimit limit(4096);
        EXPECT_FALSE(Files::WriteBytes(folder / "save.json", Pattern(100000, 1)));
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, (folder / "save.json").string()));
    EXPECT_EQ(Files::ReadText(folder / "save.json"), "committed");
    // The listing shows that the failed write also removed whatever it had begun beside the
    // target.
    EXPECT_EQ(Files::ListFiles(folder.Path()), std::vector<fs::path>{folder / "save.json"});
}

TEST(FilesTest, WriteIntoMissingFolderFailsWithoutThrowing) {
    TempFolder folder;
    ScopedLogCapture log;
    EXPECT_FALSE(Files::WriteText(folder / "missing" / "file.txt", "x"));
    EXPECT_FALSE(Files::ReadBytes(folder / "missing" / "file.txt").has_value());
    // The failed write and the failed read report one error each.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

// A writer killed at any moment leaves either complete version, never a mix or a stub.
TEST(FilesTest, KilledWriterNeverLeavesAHalfFile) {
    TempFolder folder;
    const fs::path file = folder / "cache.dat";
    // The two versions differ in both letter and length, so a shortened file or a blend of the two
    // matches neither.
    const std::vector<std::uint8_t> first(300000, 'a');
    const std::vector<std::uint8_t> second(200000, 'b');
    ASSERT_TRUE(Files::WriteBytes(file, first));
    storage_test::KilledChild child([&](int ackFd) {
        for (std::int32_t round = 0;; ++round) {
            // Even rounds write the second version because the first is already in place, so each
            // round changes the content. The loop has no end of its own: the child runs until it
            // is killed or a write or acknowledgement fails.
            if (!Files::WriteBytes(file, round % 2 == 0 ? second : first) ||
                !storage_test::WriteAck(ackFd, round)) {
                return;
            }
        }
    });
    // Six acknowledgements prove that the child is replacing the file repeatedly before it is
    // killed at an arbitrary point.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(child.ReadAck().has_value());
    }
    ASSERT_TRUE(child.Kill());
    std::optional<std::vector<std::uint8_t>> content = Files::ReadBytes(file);
    ASSERT_TRUE(content.has_value());
    EXPECT_TRUE(*content == first || *content == second) << content->size();
}

TEST(FilesTest, NewFilesTakeTheGivenModeUnderTheUmask) {
    TempFolder folder;
    // A mask of 022 removes write access for group and others. The owner-only mode has neither
    // bit, so it stays 0600.
    ScopedUmask mask(022);
    ASSERT_TRUE(Files::WriteText(folder / "shared.txt", "x"));
    ASSERT_TRUE(Files::WriteText(folder / "owner.txt", "x",
                                 fs::perms::owner_read | fs::perms::owner_write));
    EXPECT_EQ(storage_test::ModeOf(folder / "shared.txt"), 0644u);
    EXPECT_EQ(storage_test::ModeOf(folder / "owner.txt"), 0600u);
}

TEST(FilesTest, CreateDirectoryMakesParentsAndGivesTheLeafItsMode) {
    TempFolder folder;
    // With a mask of zero the leaf's mode comes from the call alone.
    ScopedUmask mask(0);
    ASSERT_TRUE(Files::CreateDirectory(folder / "a" / "b" / "c", fs::perms::owner_all));
    EXPECT_TRUE(Files::DirectoryExists(folder / "a" / "b"));
    EXPECT_EQ(storage_test::ModeOf(folder / "a" / "b" / "c"), 0700u);
    // A folder that already exists counts as success, so callers need not check first.
    EXPECT_TRUE(Files::CreateDirectory(folder / "a" / "b" / "c"));

    ASSERT_TRUE(Files::WriteText(folder / "plain", "x"));
    ScopedLogCapture log;
    // A regular file in the way is an error, both as the folder itself and as a parent of it.
    EXPECT_FALSE(Files::CreateDirectory(folder / "plain"));
    EXPECT_FALSE(Files::CreateDirectory(folder / "plain" / "below"));
}

TEST(FilesTest, ExistenceTellsFilesFromFolders) {
    TempFolder folder;
    ASSERT_TRUE(Files::WriteText(folder / "file", "x"));
    EXPECT_TRUE(Files::FileExists(folder / "file"));
    EXPECT_FALSE(Files::DirectoryExists(folder / "file"));
    EXPECT_TRUE(Files::DirectoryExists(folder.Path()));
    EXPECT_FALSE(Files::FileExists(folder.Path()));
    EXPECT_FALSE(Files::FileExists(folder / "nothing"));
}

TEST(FilesTest, MoveReplacesTheTargetAndFailsForAMissingSource) {
    TempFolder folder;
    ASSERT_TRUE(Files::WriteText(folder / "current", "new"));
    ASSERT_TRUE(Files::WriteText(folder / "previous", "old"));
    ASSERT_TRUE(Files::Move(folder / "current", folder / "previous"));
    EXPECT_FALSE(Files::FileExists(folder / "current"));
    EXPECT_EQ(Files::ReadText(folder / "previous"), "new");

    ScopedLogCapture log;
    // The source was moved away above, so this is the missing case, and the error names it.
    EXPECT_FALSE(Files::Move(folder / "current", folder / "other"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "current"));
}

TEST(FilesTest, DeleteIsDoneWhenNothingIsLeft) {
    TempFolder folder;
    ASSERT_TRUE(Files::WriteText(folder / "file", "x"));
    EXPECT_TRUE(Files::Delete(folder / "file"));
    EXPECT_FALSE(Files::FileExists(folder / "file"));
    // A file that is already gone counts as deleted, since the wanted state is reached.
    EXPECT_TRUE(Files::Delete(folder / "file"));

    ASSERT_TRUE(Files::CreateDirectory(folder / "full"));
    ASSERT_TRUE(Files::WriteText(folder / "full" / "inner", "x"));
    ScopedLogCapture log;
    // A folder with content is refused rather than emptied, and the file inside stays.
    EXPECT_FALSE(Files::Delete(folder / "full"));
    EXPECT_TRUE(Files::FileExists(folder / "full" / "inner"));
}

TEST(FilesTest, ListFilesGivesRegularFilesSortedByName) {
    TempFolder folder;
    // Created out of order, so the sorted result cannot come from creation order; the folder below
    // must be left out.
    for (const char* name : {"b.txt", "a.txt", "c.bin"}) {
        ASSERT_TRUE(Files::WriteText(folder / name, name));
    }
    ASSERT_TRUE(Files::CreateDirectory(folder / "sub"));
    EXPECT_EQ(Files::ListFiles(folder.Path()),
              (std::vector<fs::path>{folder / "a.txt", folder / "b.txt", folder / "c.bin"}));

    ScopedLogCapture log;
    // A missing folder gives the same empty list as an empty one; the logged error tells them
    // apart.
    EXPECT_TRUE(Files::ListFiles(folder / "missing").empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(FilesTest, LastWriteTimeIsInEpochMilliseconds) {
    TempFolder folder;
    ASSERT_TRUE(Files::WriteText(folder / "file", "x"));
    const std::int64_t stamp = 1700000000123;
    const auto sysTime =
        std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(stamp));
    // The file clock may count from another epoch than the system clock, so the stamp is
    // converted. Its last digits, 123, would be lost if the time were cut to seconds.
    fs::last_write_time(folder / "file", std::chrono::file_clock::from_sys(sysTime));
    EXPECT_EQ(Files::LastWriteTimeMs(folder / "file"), stamp);

    ScopedLogCapture log;
    EXPECT_FALSE(Files::LastWriteTimeMs(folder / "missing").has_value());
}

TEST(FilesTest, SetAsideKeepsEveryEarlierCopy) {
    TempFolder folder;
    ASSERT_TRUE(Files::WriteText(folder / "store", "first"));
    EXPECT_EQ(Files::SetAside(folder / "store", "corrupt"), folder / "store.corrupt-1");
    ASSERT_TRUE(Files::WriteText(folder / "store", "second"));
    // The first copy holds number 1, so the next free number is taken and the earlier copy is not
    // overwritten.
    EXPECT_EQ(Files::SetAside(folder / "store", "corrupt"), folder / "store.corrupt-2");
    EXPECT_EQ(Files::ReadText(folder / "store.corrupt-1"), "first");
    EXPECT_EQ(Files::ReadText(folder / "store.corrupt-2"), "second");
    EXPECT_FALSE(Files::FileExists(folder / "store"));
}

}  // namespace
