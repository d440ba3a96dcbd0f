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
            EXPECT_GT(*ack, lastAck);
            lastAck = *ack;
        }
        ASSERT_TRUE(child.Kill());

        ScopedLogCapture log;
        PreferencesStore store(file);
        EXPECT_TRUE(store.IsOpen());
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        const std::int32_t counter = store.GetInt("counter");
        EXPECT_GE(counter, lastAck);
        EXPECT_TRUE(store.GetString("payload") == Letter(counter))
            << "the payload was not saved with counter " << counter;
        lastAck = counter;
    }
}

void WriteGarbage(const fs::path& file) {
    std::string junk = "this is not a database\n";
    for (int i = 0; i < 5000; ++i) {
        junk.push_back(static_cast<char>(i * 31 + 7));
    }
    ASSERT_TRUE(Files::WriteText(file, junk));
}

void ZeroAfterHeader(const fs::path& file) {
    std::string bytes = *Files::ReadText(file);
    std::fill(bytes.begin() + 100, bytes.end(), '\x5a');
    ASSERT_TRUE(Files::WriteText(file, bytes));
}

void Truncate(const fs::path& file) {
    std::error_code error;
    fs::resize_file(file, fs::file_size(file) / 2, error);
    ASSERT_FALSE(error);
}

struct DamageCase {
    const char* name;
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
        for (int i = 0; i < 400; ++i) {
            store.SetString("key" + std::to_string(i), std::string(300, 'v'));
        }
        ASSERT_TRUE(store.Save());
    }
    GetParam().damage(file);
    const std::optional<std::string> damaged = Files::ReadText(file);

    ScopedLogCapture log;
    {
        PreferencesStore store(file);
        EXPECT_TRUE(store.IsOpen());
        EXPECT_FALSE(store.HasKey("key1"));
        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Save());
    }
    const fs::path aside = temp / "preferences.db.corrupt-1";
    EXPECT_EQ(Files::ReadText(aside), damaged);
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
        WriteGarbage(file);
        PreferencesStore store(file);
    }
    EXPECT_TRUE(Files::FileExists(temp / "preferences.db.corrupt-1"));
    EXPECT_TRUE(Files::FileExists(temp / "preferences.db.corrupt-2"));
}

}  // namespace
