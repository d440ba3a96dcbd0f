/*
 * Checks where the data and cache folders lie, first as defaults derived from the environment and
 * then as folders chosen by the program. The defaults are computed from HOME and the XDG
 * variables, which ScopedEnv sets for the length of a test. Chosen folders are process-wide state
 * in Paths: setting one only records it, asking for it creates it, and Reset drops the choice.
 */
#include "engine/storage/Paths.h"

#include <gtest/gtest.h>

#include "engine/storage/Files.h"
#include "engine/storage/StorageTestHelpers.h"

namespace {

namespace fs = std::filesystem;
using engine::Paths;
using storage_test::ScopedEnv;

struct DefaultCase {
    const char* name;
    // No value means the variable is unset, which is a different case from one set to an empty
    // text.
    std::optional<std::string> xdgData;
    std::optional<std::string> xdgCache;
    fs::path data;
    fs::path cache;
};

// GoogleTest finds this overload through the type's namespace and prints the case name in place of
// raw bytes.
void PrintTo(const DefaultCase& c, std::ostream* out) {
    *out << c.name;
}
class PathsDefaultTest : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(PathsDefaultTest, FollowTheXdgVariablesOrTheHomeFolder) {
    const DefaultCase& c = GetParam();
    // HOME is fixed as well, since the cases with unset, empty or relative XDG values fall back to
    // folders below it.
    ScopedEnv home("HOME", "/home/player");
    ScopedEnv data("XDG_DATA_HOME", c.xdgData);
    ScopedEnv cache("XDG_CACHE_HOME", c.xdgCache);
    EXPECT_EQ(Paths::DefaultDataFolder(), c.data);
    EXPECT_EQ(Paths::DefaultCacheFolder(), c.cache);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PathsDefaultTest,
    ::testing::Values(DefaultCase{"Unset", std::nullopt, std::nullopt,
                                  "/home/player/.local/share/crateloft",
                                  "/home/player/.cache/crateloft"},
                      DefaultCase{"Set", "/xdg/data", "/xdg/cache", "/xdg/data/crateloft",
                                  "/xdg/cache/crateloft"},
                      DefaultCase{"Empty", "", "", "/home/player/.local/share/crateloft",
                                  "/home/player/.cache/crateloft"},
                      DefaultCase{"Relative", "data", "cache",
                                  "/home/player/.local/share/crateloft",
                                  "/home/player/.cache/crateloft"}),
    [](const ::testing::TestParamInfo<DefaultCase>& info) { return info.param.name; });

class PathsTest : public ::testing::Test {
protected:
    // The choice would otherwise reach later tests. This body runs before m_temp is destroyed, so
    // Paths does not keep pointing at a removed folder.
    ~PathsTest() override { Paths::Reset(); }
    storage_test::TempFolder m_temp;
};

TEST_F(PathsTest, ChosenFoldersAreCreatedWhenFirstAskedFor) {
    Paths::SetDataFolder(m_temp / "data" / "nested");
    Paths::SetCacheFolder(m_temp / "cache");
    // Not even the parent exists yet, so setting a folder has touched nothing on disk.
    EXPECT_FALSE(engine::Files::DirectoryExists(m_temp / "data"));

    EXPECT_EQ(Paths::DataFolder(), m_temp / "data" / "nested");
    EXPECT_EQ(Paths::CacheFolder(), m_temp / "cache");
    EXPECT_TRUE(engine::Files::DirectoryExists(m_temp / "data" / "nested"));
    EXPECT_TRUE(engine::Files::DirectoryExists(m_temp / "cache"));
}

TEST_F(PathsTest, ResetReturnsToTheDefaults) {
    // Asking for a default folder creates it too, so the variables point into the temporary folder
    // to keep the real home untouched.
    ScopedEnv data("XDG_DATA_HOME", (m_temp / "xdg-data").string());
    ScopedEnv cache("XDG_CACHE_HOME", (m_temp / "xdg-cache").string());
    Paths::SetDataFolder(m_temp / "chosen");
    Paths::Reset();
    EXPECT_EQ(Paths::DataFolder(), m_temp / "xdg-data" / "crateloft");
    EXPECT_EQ(Paths::CacheFolder(), m_temp / "xdg-cache" / "crateloft");
    EXPECT_TRUE(engine::Files::DirectoryExists(m_temp / "xdg-data" / "crateloft"));
}

}  // namespace
