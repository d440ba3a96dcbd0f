/*
 * These tests cover how values from a server are merged into a bucket's own. The data may arrive
 * as a plain object of values or as the compressed record a bucket writes. The general merge fills
 * only gaps, a separate comparison lets a greater number win, and the manager turns legacy full
 * keys into current ones by asking its buckets.
 */
#include <gtest/gtest.h>

#include "core/json/JsonSerializer.h"
#include "core/savedata/KeyListBucket.h"
#include "core/savedata/SaveDataFixtures.h"
#include "engine/log/Log.h"

namespace {

using engine::JsonTree;
using QvCore::SaveData::BucketBase;
using QvCore::SaveData::KeyListBucket;

// Keeps what reaches the server-data hook, and cuts an old "legacy:" prefix from full keys.
class ServerBucket final : public KeyListBucket {
public:
    ServerBucket() : KeyListBucket("SERVER_TEST", {"coins", "level", "name"}) {}

    void HandleBucketServerData(const Data& serverData) override { handed = serverData; }
    // An empty result means that the key is not a legacy one. The prefix has 7 characters, so
    // "legacy:coins" becomes "coins".
    std::string CutLegacyKey(const std::string& fullKey) const override {
        return fullKey.starts_with("legacy:") ? fullKey.substr(7) : std::string();
    }

    Data handed;
};

// A record as a bucket holding `values` writes it.
JsonTree RecordOf(const JsonTree& values) {
    // A real bucket builds the record, so the tests follow the record format without repeating it
    // here.
    ServerBucket source;
    for (const auto& [key, value] : values.items()) {
        source.SetValue(key, value);
    }
    return *QvCore::Utils::JsonSerializer::JsonDecode(*source.BuildCompressedData("1"));
}

class ServerTransferTest : public core_test::StoreTest {};

TEST_F(ServerTransferTest, ServerDataFillsOnlyWhatTheBucketLacksAndDoesNotIgnore) {
    for (const bool compressed : {true, false}) {
        ServerBucket bucket;
        bucket.SetValue("coins", 5);
        bucket.IgnoreKeyOnServerLoad("name");
        // This clears the mark left by setting "coins". The check of NeedsSaveToDisk below then
        // proves that the server's values changed the bucket.
        bucket.ConfirmSavedToDisk();
        const JsonTree server = {{"coins", 90}, {"level", 4}, {"name", "server"}};

        // Of the three values only "level" gets in: "coins" is already present and "name" is
        // ignored.
        ASSERT_TRUE(bucket.HandleServerData(compressed ? RecordOf(server) : server));
        EXPECT_EQ(*bucket.GetValue("coins"), 5) << "the bucket's own value stays";
        EXPECT_EQ(*bucket.GetValue("level"), 4);
        EXPECT_EQ(bucket.GetValue("name"), nullptr) << "an ignored key is never filled";
        EXPECT_TRUE(bucket.NeedsSaveToDisk());
        EXPECT_EQ(bucket.handed.size(), 3u) << "the hook sees every server value";
    }
}

TEST_F(ServerTransferTest, UnreadableServerDataChangesNothing) {
    ServerBucket bucket;
    engine::ScopedLogCapture log;
    // The data cannot be unpacked, so the merge returns false before any value is touched, and the
    // logged error names the bucket.
    EXPECT_FALSE(bucket.HandleServerData({{"compressed", true}, {"data", "%%%"}}));
    EXPECT_TRUE(bucket.GetData().empty());
    EXPECT_FALSE(bucket.NeedsSaveToDisk());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SERVER_TEST"));
}

TEST_F(ServerTransferTest, AGreaterServerIntWinsUnderTheJoinedKey) {
    struct Case {
        const char* name;
        JsonTree local;
        JsonTree server;
        JsonTree kept;
    };
    // The server wins only if both sides are integers and its own is greater. Text on either side
    // keeps the local value, even with "8" against 3.
    const Case cases[] = {
        {"greater", 3, 7, 7},       {"smaller", 9, 7, 9},        {"equal", 7, 7, 7},
        {"server text", 3, "8", 3}, {"local text", "3", 8, "3"},
    };
    for (const Case& c : cases) {
        ServerBucket bucket;
        bucket.SetValue("level_2", c.local);
        // The base key and sub-key are passed apart and joined for the lookup, so "level" and "_2"
        // address "level_2" on both sides.
        bucket.CompareKeysGreater({{"level_2", c.server}}, "level", "_2");
        EXPECT_EQ(*bucket.GetValue("level_2"), c.kept) << c.name;
    }
    ServerBucket bucket;
    bucket.CompareKeysGreater({{"level_2", 8}}, "level", "_2");
    EXPECT_EQ(bucket.GetValue("level_2"), nullptr) << "a key the bucket lacks is not added";
}

TEST_F(ServerTransferTest, TheManagerAsksEveryBucketToCutALegacyKey) {
    struct Delegate final : QvCore::SaveData::SaveDataManager::IDelegate {
        void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& buckets) override {
            buckets.push_back(std::make_unique<ServerBucket>());
        }
    } project;
    QvCore::SaveData::SaveDataManager manager("1");
    manager.Initialise(&project);
    EXPECT_FALSE(manager.WantsServerTransfer());
    // The first bucket answer that is not empty is the new key. When no bucket recognises the key,
    // it comes back as it was.
    EXPECT_EQ(manager.CutLegacyKey("legacy:coins"), "coins");
    EXPECT_EQ(manager.CutLegacyKey("coins"), "coins");
}

}  // namespace
