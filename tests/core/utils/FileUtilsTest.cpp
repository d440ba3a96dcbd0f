/*
 * Checks FileUtils against real files: reading with its fallback to a .txt name, and writing into
 * folders that may not exist yet. Each test gets its own temporary folder, which is removed
 * afterwards.
 */
#include "core/utils/FileUtils.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace {

using QvCore::Utils::FileUtils;
namespace fs = std::filesystem;

class FileUtilsTest : public ::testing::Test {
protected:
    FileUtilsTest() {
        std::string pattern = (fs::temp_directory_path() / "crateloft-files-XXXXXX").string();
        // mkdtemp replaces the X characters inside the string itself, so pattern holds the real
        // folder name only after this call.
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    ~FileUtilsTest() override {
        // The overload with an error code reports a failed removal without throwing from the
        // destructor.
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

    fs::path m_folder;
};

TEST_F(FileUtilsTest, ReadingFallsBackToTheNameWithTxt) {
    Write(m_folder / "strings.txt", "from txt");
    EXPECT_EQ(FileUtils::ReadTextFile(m_folder / "strings"), "from txt");
    Write(m_folder / "strings", "exact");
    EXPECT_EQ(FileUtils::ReadTextFile(m_folder / "strings"), "exact");
    EXPECT_EQ(FileUtils::ReadTextFile(m_folder / "missing"), "");
}

TEST_F(FileUtilsTest, WritingCreatesTheFolderAndReplacesTheFile) {
    const fs::path folder = m_folder / "new" / "folder";
    FileUtils::CreateWriteTextFile(folder, "a.json", "first");
    FileUtils::CreateWriteTextFile(folder, "a.json", "second");
    // This is 2^53 + 1, which a double cannot hold, so a detour through floating point would
    // change the digits.
    FileUtils::CreateWriteTextFile(folder, "n.txt", std::int64_t{9007199254740993});
    EXPECT_EQ(FileUtils::ReadTextFile(folder / "a.json"), "second");
    EXPECT_EQ(FileUtils::ReadTextFile(folder / "n"), "9007199254740993");
}

}  // namespace
