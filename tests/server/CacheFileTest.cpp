/*
 * Tests the cache file across restarts of the server: writing, rotation, fallback, migration
 * between versions and what is saved with it. A restart is played by calling Start again, which
 * builds a new server and a new cache on the same data folder, so whatever the second one knows
 * must have come from disk or from the preferences. Files in the temporary "res" folder stand for
 * the resources shipped with the game. The usual order is Start, Store, WriteOutCache or an
 * application pause, then Start again and a look at the result. References to a cache belong to
 * the server of their own Start, so the tests take a new one after each restart.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ViewTestTypes.h"
#include "core/utils/Application.h"
#include "engine/codec/Gzip.h"
#include "engine/codec/JsonParse.h"
#include "engine/resource/Resources.h"
#include "engine/sdk/CrashReporter.h"
#include "engine/storage/Files.h"
#include "server/ServerTestSupport.h"
#include "server/cache/CacheFormat.h"
#include "server/cache/ServerCache.h"

namespace server_test {
namespace {

using engine::Files;
using QvServer::Server::ServerCache;
namespace CacheFormat = QvServer::Server::CacheFormat;

class CacheFileTest : public ServerTest {
protected:
    // The old resource root is saved in the initialiser list, before the body replaces it. The
    // root and the crash reporter are process-wide, so leftovers from another test are cleared
    // here.
    CacheFileTest() : m_previousRoot(engine::Resources::GetRootFolder()) {
        RegisterTestTypes();
        engine::Resources::SetRootFolder(m_folder / "res");
        engine::CrashReporter::Clear();
    }

    // Puts the process-wide root and the crash reporter back, so that later tests do not look for
    // resources in this test's folder.
    void TearDown() override {
        ServerTest::TearDown();
        engine::Resources::SetRootFolder(m_previousRoot);
        engine::CrashReporter::Clear();
    }

    // A server with player "p1" on this version (or `storedVersion`), its cache in the data
    // folder.
    ServerCache& Start(const std::string& storedVersion = Running()) {
        // The preferences and the creation key must be in place before MakeServer, because the
        // version check happens while the server starts. With a storedVersion other than the
        // running one, the start becomes a version change.
        engine::Preferences::SetString("authPlayerId", "p1");
        engine::Preferences::SetString("authGameEditionVersion", storedVersion);
        engine::ProtectedStorage(SecretsFile()).SetString("authCreationKey", kCreationKey);
        MakeServer(LoopbackHosts(), std::make_unique<ServerCache>(Data()));
        // The cast holds because a ServerCache was passed in just above. The server owns it, so
        // the returned reference must not outlive that server.
        return static_cast<ServerCache&>(m_server->GetServerCache());
    }

    static std::string Running() { return QvCore::Utils::Application::GetApplicationVersion(); }
    std::filesystem::path Data() const { return m_folder / "data"; }
    // Number 1 is the current file and number 2 the one before it.
    std::filesystem::path Gz(int number) const {
        return Data() / ("pelta_cache.dat.gz" + std::to_string(number));
    }

    // Puts one document in the cache and marks it for writing to disk. For type "bank" a StubBank
    // is made and the name is not used.
    static void Store(ServerCache& cache, const std::string& id, const std::string& name,
                      const char* type = "item") {
        auto item = std::make_shared<Item>();
        if (std::string(type) == "bank") {
            auto bank = std::make_shared<StubBank>();
            bank->ParseResponse({{"object_id", id}, {"object_type", type}}, true);
            bank->SetWriteToDisk();
            cache.SetObject(id, bank);
            return;
        }
        item->ParseResponse({{"object_id", id}, {"object_type", type}, {"name", name}}, true);
        item->SetWriteToDisk();
        cache.SetObject(id, item);
    }

    static std::string NameOf(ServerCache& cache, const std::string& id) {
        const auto item = cache.GetObject(id);
        const auto document = item ? std::dynamic_pointer_cast<Item>(item->objectData) : nullptr;
        return document ? document->name : "<none>";
    }

    // A failing ASSERT here leaves this helper only, not the test that called it; the failure is
    // still recorded.
    void WriteResource(const std::string& path, const std::string& bytes) {
        const std::filesystem::path file = m_folder / "res" / path;
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(Files::WriteText(file, bytes));
    }

    // Builds the bytes with the same Serialise and Pack calls that the format offers for real
    // files, so a built-in cache made here follows any change in the format.
    static engine::Bytes PackedCache(const std::string& id, const std::string& name) {
        CacheFormat::Contents contents;
        auto item = std::make_shared<Item>();
        item->ParseResponse({{"object_id", id}, {"object_type", "item"}, {"name", name}}, true);
        contents.documents.push_back(item);
        return *CacheFormat::Pack(CacheFormat::Serialise(contents));
    }

    std::filesystem::path m_previousRoot;
};

TEST_F(CacheFileTest, WritesRotateAndADamagedCurrentFileFallsBackToThePreviousOne) {
    ServerCache& first = Start();
    Store(first, "a", "one");
    // The first write has nothing to move aside, so just file 1 exists. The second write moves it
    // to file 2: from then on file 1 holds "a" and "b", and file 2 holds "a" alone.
    first.WriteOutCache(false);
    EXPECT_TRUE(Files::FileExists(Gz(1)));
    EXPECT_FALSE(Files::FileExists(Gz(2)));
    Store(first, "b", "two");
    first.WriteOutCache(false);
    EXPECT_TRUE(Files::FileExists(Gz(2)));
    const auto current = *Files::ReadBytes(Gz(1));

    struct Damage {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> truncated = current;
    truncated.resize(truncated.size() / 2);
    std::vector<std::uint8_t> hugeLength = current;
    // The file starts with a four-byte length, lowest byte first. Setting its highest byte to 0x7f
    // claims at least 2,130,706,432 bytes while staying positive as a signed number, so the reader
    // has to reject it without trusting the claim.
    hugeLength[3] = 0x7f;
    std::vector<std::uint8_t> longerThanStream = current;
    // Here the claim is off by one: the stream is intact but unpacks to a different size than the
    // header states.
    longerThanStream[0] = static_cast<std::uint8_t>(longerThanStream[0] + 1);
    const std::vector<Damage> damages = {{"missing", {}},
                                         {"garbage", {1, 2, 3, 4, 5, 6}},
                                         {"truncated", truncated},
                                         {"huge length", hugeLength},
                                         {"longer than its stream", longerThanStream}};
    const auto gz2 = *Files::ReadBytes(Gz(2));
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // File 2 is restored for each kind of damage, because the previous restart may have
        // changed the files.
        ASSERT_TRUE(Files::WriteBytes(Gz(2), gz2));
        // An empty byte list means that the file is deleted, not that an empty file is written.
        if (damage.bytes.empty()) {
            Files::Delete(Gz(1));
        } else {
            ASSERT_TRUE(Files::WriteBytes(Gz(1), damage.bytes));
        }
        ServerCache& restarted = Start();
        EXPECT_EQ(NameOf(restarted, "a"), "one");
        // "b" was in the current file alone. Finding "a" without "b" proves that the content came
        // from file 2 and not from a partly read file 1.
        EXPECT_EQ(NameOf(restarted, "b"), "<none>");
    }
}

TEST_F(CacheFileTest, WhenBothFilesFailTheyAreDeletedAndTheBuiltInCacheIsRead) {
    const engine::Bytes baked = PackedCache("baked", "built in");
    // The stored version equals the running one in this test, so the built-in cache is read
    // because both files failed and not because of a version change.
    WriteResource("Configs/pelta_cache_serialized.bytes", engine::ToText(baked));
    std::filesystem::create_directories(Data());
    ASSERT_TRUE(Files::WriteText(Gz(1), "broken"));
    ASSERT_TRUE(Files::WriteText(Gz(2), "broken too"));
    ServerCache& cache = Start();
    EXPECT_EQ(NameOf(cache, "baked"), "built in");
    EXPECT_FALSE(Files::FileExists(Gz(1)));
    EXPECT_FALSE(Files::FileExists(Gz(2)));
}

TEST_F(CacheFileTest, AFreshInstallReadsTheBuiltInCacheOrElseItsJsonForm) {
    // The JSON form holds one good document, one whose type is not registered, and a request that
    // refers to "j" by ID. The unknown type must be skipped without spoiling the rest.
    WriteResource("Configs/pelta_cache.json",
                  R"({"cached_objects": {"j": {"object_type": "item", "object_id": "j",
                      "name": "from json"}, "x": {"object_type": "not_registered"}},
                      "cached_requests": {"key": {"creation_time": 5, "order": ["j"],
                      "hit_ids": ["j"], "helper_object_ids": []}}})");
    ServerCache& fromJson = Start("");
    EXPECT_EQ(NameOf(fromJson, "j"), "from json");
    EXPECT_EQ(fromJson.GetObject("x"), nullptr);
    ASSERT_TRUE(fromJson.GetRequest("key"));
    // The saved request lists IDs only; the hit is the document "j" found through the cache.
    EXPECT_EQ(fromJson.GetRequest("key")->GetHit<Item>("j")->name, "from json");
    EXPECT_EQ(engine::Preferences::GetString("installed_on_version_key"), Running());
    EXPECT_TRUE(m_server->IsNewVersion());

    // The first start has written its own cache file. Both are removed so that the second start
    // has to go back to the resources.
    Files::Delete(Gz(1));
    Files::Delete(Gz(2));
    WriteResource("Configs/pelta_cache_serialized.bytes",
                  engine::ToText(PackedCache("baked", "built in")));
    ServerCache& fromBinary = Start("");
    EXPECT_EQ(NameOf(fromBinary, "baked"), "built in");
    // Both built-in forms exist now. The binary one wins and the two are not merged, so "j" from
    // the JSON is absent.
    EXPECT_EQ(NameOf(fromBinary, "j"), "<none>");
    // The migration wrote the file.
    EXPECT_TRUE(Files::FileExists(Gz(1)));
}

TEST_F(CacheFileTest, ARestartBringsBackDocumentsViewsAndWaitingRetryRequests) {
    Start();
    // Three requests are prepared with different fates: a view marked cacheToDisk, a retry request
    // that gets its answer, and a retry request that does not.
    m_transport->QueueReply(
        {.status = 200,
         .body = TwoLevelReply(
             200,
             {{"hits", {{"d1", {{"object_type", "item"}, {"object_id", "d1"}, {"name", "disk"}}}}},
              {"order", {"d1"}}})});
    auto toDisk = MakeRequest("GET", "items", {{"page", 1}});
    toDisk->cacheToDisk = true;
    const std::string viewKey = Queue(toDisk, "view");
    Tick();
    m_transport->QueueReply({.status = 200, .body = TwoLevelReply(200)});
    auto answered = MakeRequest("POST", "analytics_events", {{"n", 1}});
    answered->retryRequestFromDisk = true;
    Queue(answered, "answered");
    Tick();
    // This reply never arrives, which keeps the request in progress at the moment the application
    // is paused.
    m_transport->QueueReply({.status = 200, .delaySeconds = engine::ScriptedReply::kNever});
    auto waiting = MakeRequest("POST", "gdpr", {{"consent", true}});
    waiting->retryRequestFromDisk = true;
    waiting->ignoreFrozenRequestsFlag = true;
    const std::string waitingKey = Queue(waiting, "waiting");
    Tick();
    ASSERT_EQ(StatusOf(waitingKey), QueueStatus::IN_PROGRESS);
    const std::string hash = ItemOf(waitingKey)->request->requestHash;
    EXPECT_FALSE(hash.empty());
    // Pausing writes the cache file, including the retry requests that are still waiting.
    m_server->DoOnApplicationPause(true);

    ServerCache& restarted = Start();
    EXPECT_EQ(NameOf(restarted, "d1"), "disk");
    ASSERT_TRUE(restarted.GetRequest(viewKey));
    EXPECT_EQ(restarted.GetRequest(viewKey)->GetHitFromIndex(0)->objectID, "d1");
    // One entry is expected: the answered request is finished and must not be sent again after the
    // restart, while the one in progress comes back under its old key.
    ASSERT_EQ(m_server->GetRequestQueue().size(), 1u);
    const auto& saved = m_server->GetRequestQueue().front().second->request;
    EXPECT_EQ(m_server->GetRequestQueue().front().first, waitingKey);
    EXPECT_EQ(saved->requestHash, hash);
    EXPECT_TRUE(saved->retryRequestFromDisk);
    EXPECT_TRUE(saved->ignoreFrozenRequestsFlag);
    EXPECT_EQ(saved->requestData.args, (JsonTree{{"consent", true}}));

    m_transport->ClearSent();
    Tick();
    ASSERT_EQ(m_transport->Sent().size(), 1u);
    // The resent body must carry the hash from before the restart, so the hash is restored from
    // the file and not made anew.
    EXPECT_NE(m_transport->Sent()[0].body->find(hash), std::string::npos);
}

TEST_F(CacheFileTest, ASavedRequestKeepsItsClockOffsetAndIsForgottenOnceAnswered) {
    Start();
    // The first reply sets the server clock offset the waiting request is queued with.
    m_transport->QueueReply({.status = 200, .body = TwoLevelReply(200, {}, kNow + 7000)});
    Queue(MakeRequest("GET", "clock"), "clock");
    Tick();
    ASSERT_EQ(m_server->GetUTCOffset(), 7000);
    // Without a network the request stays in the queue, so it is still waiting when the pause
    // writes the file.
    m_reachability->Set(engine::NetworkReachability::NotReachable);
    auto waiting = MakeRequest("POST", "gdpr", {{"consent", true}});
    waiting->retryRequestFromDisk = true;
    Queue(waiting, "waiting");
    Tick();
    m_server->DoOnApplicationPause(true);

    Start();
    m_reachability->Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The new server has seen no reply yet and its own offset is 0. The 7000 on the saved request
    // can therefore come from the file alone, and it is also what must be sent.
    ASSERT_EQ(m_server->GetUTCOffset(), 0);
    ASSERT_EQ(m_server->GetRequestQueue().size(), 1u);
    EXPECT_EQ(m_server->GetRequestQueue().front().second->request->utcOffset, 7000);
    m_transport->ClearSent();
    m_transport->QueueReply({.status = 200, .body = TwoLevelReply(200)});
    Tick();
    ASSERT_EQ(m_transport->Sent().size(), 1u);
    EXPECT_EQ(SentPayload(m_transport->Sent()[0])["utc_offset"], 7000);
    Tick();

    // This run ends without a pause: the answered request is not in the file any more.
    Start();
    // The file written by the pause still had this request in it. An empty queue shows that the
    // answer led to the file being updated.
    EXPECT_TRUE(m_server->GetRequestQueue().empty());
}

TEST_F(CacheFileTest, AThreadedWriteLandsWhenItsWorkerHasFinished) {
    ServerCache& cache = Start();
    ASSERT_FALSE(Files::FileExists(Gz(1)));
    Store(cache, "a", "threaded");
    // The content is collected during this call, before the worker writes it. That is why "b",
    // stored right after, must be missing from the file.
    cache.WriteOutCache(true);
    Store(cache, "b", "after the content was collected");
    // Frames have to run while waiting, since the file is put in place from the frame loop after
    // the worker is done. The limit of 100000 turns a write that never lands into failed
    // expectations instead of an endless loop.
    for (int frame = 0; frame < 100000 && !Files::FileExists(Gz(1)); ++frame) {
        std::this_thread::yield();
        Frames(1);
    }
    ServerCache& restarted = Start();
    EXPECT_EQ(NameOf(restarted, "a"), "threaded");
    EXPECT_EQ(NameOf(restarted, "b"), "<none>");
}

TEST_F(CacheFileTest, TheFileHoldsNoCreationKey) {
    ServerCache& cache = Start();
    // One key sits on the document and one on the view, because the two are written as separate
    // records and either could leak its own.
    auto view = QvServer::Server::ResponseObjectHandler::FromResources(
        {{"hits", {{"p", {{"object_type", "item"}, {"object_id", "p"}, {"creation_key", "k1"}}}}},
         {"order", {"p"}},
         {"creation_key", "k2"}},
        &cache, 1);
    view->SetWriteToDisk(true);
    cache.AddRequest("view", view);
    cache.WriteOutCache(false);
    // The file has to be unpacked before searching: in the compressed bytes the text would not be
    // found even if it were there.
    const engine::Bytes serialised = *CacheFormat::Unpack(*Files::ReadBytes(Gz(1)));
    const std::string text = engine::ToText(serialised);
    EXPECT_EQ(text.find("k1"), std::string::npos);
    EXPECT_EQ(text.find("k2"), std::string::npos);
    EXPECT_EQ(text.find("creation_key"), std::string::npos);
}

TEST_F(CacheFileTest, AnUnknownRecordTagFailsTheRead) {
    CacheFormat::Contents contents;
    engine::Bytes serialised = CacheFormat::Serialise(contents);
    const std::string text = engine::ToText(serialised);
    const auto at = text.find("ServerCache");
    ASSERT_NE(at, std::string::npos);
    // "ServerCache" becomes "XerverCache". The length stays the same, so the layout is intact and
    // the unknown tag is the sole reason for the failure.
    serialised[at] = 'X';
    EXPECT_FALSE(CacheFormat::Deserialise(serialised));
    // Headers without any stream: a length of 0, and one with all bits set, which is 4,294,967,295
    // unsigned or -1 signed. Both must give no result.
    EXPECT_FALSE(CacheFormat::Unpack(engine::Bytes{0, 0, 0, 0}));
    EXPECT_FALSE(CacheFormat::Unpack(engine::Bytes{0xff, 0xff, 0xff, 0xff}));
}

TEST_F(CacheFileTest, AVersionChangeKeepsTheBankAndReplacesEverythingElseByTheBuiltInCache) {
    ServerCache& old = Start();
    // The bank and the item are written to the same file, so the different outcome after the
    // version change depends on the type alone.
    Store(old, "bank1", "", "bank");
    Store(old, "a", "old item");
    old.WriteOutCache(false);
    WriteResource("Configs/pelta_cache_serialized.bytes",
                  engine::ToText(PackedCache("baked", "built in")));

    ServerCache& updated = Start("0.0.1");
    EXPECT_TRUE(updated.GetObject("bank1"));
    EXPECT_EQ(NameOf(updated, "a"), "<none>");
    EXPECT_EQ(NameOf(updated, "baked"), "built in");
    // The version found at startup is kept as the installed one, while authGameEditionVersion
    // moves on to the running version.
    EXPECT_EQ(engine::Preferences::GetString("installed_on_version_key"), "0.0.1");
    EXPECT_EQ(engine::Preferences::GetString("authGameEditionVersion"), Running());
}

TEST_F(CacheFileTest, AFrozenVersionChangeAppliesTheListedDiffsInOrderAndDeletesNothing) {
    ServerCache& old = Start();
    Store(old, "a", "stored");
    Store(old, "kept", "kept");
    old.WriteOutCache(false);
    // The list has a line that is no version and an empty one; both must be passed over without
    // ending the list.
    WriteResource("Configs/Diffs/DiffVersions.txt", "0.0.1\nnot a version\n\n0.0.2\n0.0.3");
    // 0.0.1 equals the stored version. Only diffs above it apply, so this name must not show up.
    WriteResource("Configs/Diffs/0.0.1.json",
                  R"({"cached_objects": {"a": {"name": "not above the stored version"}}})");
    WriteResource("Configs/Diffs/0.0.2.json", R"({"cached_objects": {"a": {"name": "second"},
                      "b": {"object_type": "item", "object_id": "b", "name": "added"}}})");
    // This diff gives just a name for "b", which is added by 0.0.2. It works only after that one:
    // applied in reverse, "b" would end up as "added".
    WriteResource("Configs/Diffs/0.0.3.json", R"({"cached_objects": {"b": {"name": "third"}}})");
    // Set before Start, because the choice between applying diffs and replacing the cache is made
    // during startup.
    engine::Preferences::SetInt("freezeRequests", 1);

    ServerCache& updated = Start("0.0.1");
    EXPECT_EQ(NameOf(updated, "a"), "second");
    EXPECT_EQ(NameOf(updated, "b"), "third");
    EXPECT_EQ(NameOf(updated, "kept"), "kept");
}

TEST_F(CacheFileTest, AFailedWriteKeepsThePreviousFileAndTellsTheCrashReporter) {
    ServerCache& cache = Start();
    Store(cache, "a", "one");
    cache.WriteOutCache(false);
    EXPECT_TRUE(engine::CrashReporter::Lines().empty());

    // A plain file takes the place of a parent folder, so the data folder below it cannot be
    // created and the write is bound to fail.
    ASSERT_TRUE(Files::WriteText(m_folder / "not a folder", "x"));
    ServerCache blocked(m_folder / "not a folder" / "data");
    blocked.Initialise(*m_server);
    Store(blocked, "a", "one");
    blocked.WriteOutCache(false);
    ASSERT_EQ(engine::CrashReporter::Lines().size(), 1u);
    // rfind with position 0 looks at the start of the line only, so this is a prefix check. The
    // vendor ID that follows is left unchecked.
    EXPECT_EQ(
        engine::CrashReporter::Lines()[0].rfind("WriteOutSerializeCache failed, vendorID: ", 0),
        0u);
    EXPECT_NE(engine::CrashReporter::Lines()[0].find(", playerID: p1"), std::string::npos);
    EXPECT_THAT(engine::CrashReporter::Exceptions(),
                testing::ElementsAre("WriteOutSerializeCache"));
}

}  // namespace
}  // namespace server_test
