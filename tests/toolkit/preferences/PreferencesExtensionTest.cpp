/*
 * Checks that 64-bit numbers pass through preferences as decimal text and booleans as the integers
 * 1 and 0. The fixture binds its own store to the global engine::Preferences, and the tests work
 * from both ends: they put raw values into m_store and read them through PreferencesExtension, or
 * write through the extension and look at what the store then holds. A value of the wrong kind
 * under a key reads as the caller's default, while non-empty text that is no 64-bit integer reads
 * as zero.
 */
#include "toolkit/preferences/PreferencesExtension.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/storage/Preferences.h"
#include "engine/storage/PreferencesStore.h"
#include "support/TempFolder.h"

namespace {

using QvGameplay::PreferencesExtension;

// A preferences store of its own, bound for the test.
class PreferencesExtensionTest : public ::testing::Test {
protected:
    PreferencesExtensionTest()
        : m_store(std::make_unique<engine::PreferencesStore>(m_folder / "preferences.db")) {
        engine::Preferences::Bind(m_store.get());
    }
    // Runs before the members are destroyed, so the global binding is gone before the store it
    // points to.
    ~PreferencesExtensionTest() override { engine::Preferences::Unbind(); }

    // Declared before m_store because the store's path is built from it; the store is also
    // destroyed before the folder.
    testing_support::TempFolder m_folder;
    std::unique_ptr<engine::PreferencesStore> m_store;
};

struct LongCase {
    std::optional<std::string> stored;  // none: nothing under the key
    std::int64_t expected;
};

TEST_F(PreferencesExtensionTest, GetLongReadsDecimalTextInFullAndAnythingElseAsZero) {
    const LongCase cases[] = {
        {std::nullopt, -7},  // the default
        {"", -7},            // empty text reads the default too
        {"5000000000123", 5000000000123},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", 0},  // beyond 64 bits
        {"12abc", 0},
        {"abc", 0},
        {" 42", 0},
        {"4.5", 0},
    };
    for (const LongCase& c : cases) {
        SCOPED_TRACE(c.stored.value_or("<missing>"));
        // Clears what the previous case left; a case with nothing stored would otherwise read that
        // value.
        m_store->DeleteKey("coins");
        if (c.stored) {
            m_store->SetString("coins", *c.stored);
        }
        EXPECT_EQ(PreferencesExtension::GetLong("coins", -7), c.expected);
    }
}

TEST_F(PreferencesExtensionTest, SetLongStoresDecimalTextThatReadsBack) {
    PreferencesExtension::SetLong("while_away", -5000000000123);
    EXPECT_EQ(m_store->GetString("while_away"), "-5000000000123");
    EXPECT_EQ(PreferencesExtension::GetLong("while_away", 0), -5000000000123);
}

// The stored 12 is neither converted to a long nor read as 0, unlike malformed text.
TEST_F(PreferencesExtensionTest, ALongUnderAnIntegerKeyReadsTheDefault) {
    m_store->SetInt("coins", 12);
    EXPECT_EQ(PreferencesExtension::GetLong("coins", 3), 3);
}

TEST_F(PreferencesExtensionTest, GetBoolIsTrueOnlyForTheIntegerOne) {
    struct BoolCase {
        std::optional<int> stored;
        bool defaultValue;
        bool expected;
    };
    // Each stored value is paired with the default opposite to its expected result, so a wrong
    // fall back to the default fails.
    const BoolCase cases[] = {
        {1, false, true},  {2, true, false},           {0, true, false},
        {-1, true, false}, {std::nullopt, true, true}, {std::nullopt, false, false},
    };
    for (const BoolCase& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "<missing>");
        m_store->DeleteKey("music");
        if (c.stored) {
            m_store->SetInt("music", *c.stored);
        }
        EXPECT_EQ(PreferencesExtension::GetBool("music", c.defaultValue), c.expected);
    }
}

TEST_F(PreferencesExtensionTest, SetBoolStoresOneOrZeroAndTextReadsTheDefault) {
    PreferencesExtension::SetBool("music", true);
    EXPECT_EQ(m_store->GetInt("music"), 1);
    PreferencesExtension::SetBool("music", false);
    // The default of 5 tells a stored 0 from a missing key.
    EXPECT_EQ(m_store->GetInt("music", 5), 0);
    m_store->SetString("music", "1");
    EXPECT_TRUE(PreferencesExtension::GetBool("music", true));
    EXPECT_FALSE(PreferencesExtension::GetBool("music", false));
}

}  // namespace
