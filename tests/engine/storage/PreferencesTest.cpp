/*
 * Checks the static front that forwards preference calls to whichever store is bound. The binding
 * is shared by the whole process, so a test binds a local store, calls through the front and looks
 * at the store directly. With nothing bound, calls answer defaults and one error is logged per
 * unbound period.
 */
#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/StorageTestHelpers.h"

namespace {

using engine::LogLevel;
using engine::Preferences;
using engine::PreferencesStore;
using engine::ScopedLogCapture;

class PreferencesTest : public ::testing::Test {
protected:
    // Clears the shared binding after each test; the bound store was a local of the test body and
    // is gone by now.
    ~PreferencesTest() override { Preferences::Unbind(); }
    storage_test::TempFolder m_temp;
};

TEST_F(PreferencesTest, UnboundCallsAnswerDefaultsAndReportOnce) {
    Preferences::Unbind();
    ScopedLogCapture log;
    Preferences::SetInt("permissions_asked", 1);
    EXPECT_EQ(Preferences::GetInt("permissions_asked", 0), 0);
    EXPECT_EQ(Preferences::GetFloat("f", 1.5f), 1.5f);
    EXPECT_EQ(Preferences::GetString("s", "d"), "d");
    EXPECT_FALSE(Preferences::HasKey("permissions_asked"));
    EXPECT_FALSE(Preferences::Save());
    // Six calls were made while unbound, yet one error is logged.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(PreferencesTest, CallsReachTheBoundStore) {
    PreferencesStore store(m_temp / "preferences.db");
    Preferences::Bind(&store);
    EXPECT_EQ(Preferences::Bound(), &store);
    Preferences::SetInt("permissions_asked", 1);
    Preferences::SetFloat("volume", 0.25f);
    Preferences::SetString("currentServerEnviroment", "live");
    Preferences::DeleteKey("volume");
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(store.GetInt("permissions_asked"), 1);
    EXPECT_FALSE(store.HasKey("volume"));
    EXPECT_EQ(Preferences::GetString("currentServerEnviroment"), "live");

    Preferences::DeleteAll();
    EXPECT_FALSE(store.HasKey("permissions_asked"));
}

// "a" reports and "b" stays silent; binding and unbinding rearms the report, so "c" logs the
// second error.
TEST_F(PreferencesTest, UnbindingReportsAgainOnce) {
    PreferencesStore store(m_temp / "preferences.db");
    ScopedLogCapture log;
    Preferences::Bind(&store);
    Preferences::Unbind();
    Preferences::GetInt("a");
    Preferences::GetInt("b");
    Preferences::Bind(&store);
    Preferences::Unbind();
    Preferences::GetInt("c");
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

}  // namespace
