/*
 * Checks the manager that downloads content files, stores them on disk and keeps a list of them
 * that outlasts the process. Tests request a resource, wait for the delegate's answer, and then
 * inspect the list, the files and the server's download count. Building a second manager over the
 * same folder stands in for a restart and shows what was really written to disk.
 */
#include "core/web/WebResourcesManager.h"

#include "core/utils/Hashing.h"

#include <utility>
#include <vector>

#include "core/web/WebTestSupport.h"

namespace {

using QvCore::Utils::WebResourcesManager;

// Records every answer as (resource id, succeeded).
class RecordingResourceDelegate final : public QvCore::Services::IWebResourcesManager::IDelegate {
public:
    // Records the caller's resource id, not the address, so two requests for one address can be
    // told apart.
    void GetWebResourceCacheFinished(const std::string& resourceId, bool succeeded) override {
        answers.emplace_back(resourceId, succeeded);
    }
    std::vector<std::pair<std::string, bool>> answers;
};

using ResourceAnswers = std::vector<std::pair<std::string, bool>>;

class WebResourcesManagerTest : public web_test::WebServerTest {
protected:
    WebResourcesManagerTest() {
        m_server->SetFile("packs/level.json", R"({"level":1})", "application/json");
        m_manager = Restart();
    }

    // A new manager over the files folder, as after a restart.
    std::shared_ptr<WebResourcesManager> Restart() {
        // The earlier manager is not closed, so a test may hold both at once, and both work on the
        // same files.
        return WebResourcesManager::CreateForStartup(m_server->FilesBaseUrl());
    }

    // Caches the level pack and waits for its answer.
    void CacheLevelPack() {
        m_manager->CacheResource("packs/level.json", "level", &m_delegate);
        ASSERT_TRUE(Await([this] { return !m_delegate.answers.empty(); }));
        ASSERT_EQ(m_delegate.answers, (ResourceAnswers{{"level", true}}));
        // Emptied so that a test sees only the answers to its own later requests.
        m_delegate.answers.clear();
    }

    std::shared_ptr<WebResourcesManager> m_manager;
    RecordingResourceDelegate m_delegate;
};

TEST_F(WebResourcesManagerTest, ADownloadedResourceIsListedAndAnswersAtOnceWithItsStampRefreshed) {
    CacheLevelPack();
    const std::string path = m_manager->GetCachedResource("packs/level.json");
    EXPECT_EQ(engine::Files::ReadText(path), R"({"level":1})");
    // The file name is the MD5 hash of the address plus its extension, so the folders in the
    // address do not appear on disk.
    EXPECT_EQ(std::filesystem::path(path).filename().string(),
              *QvCore::Utils::Encryption::CalculateMD5Hash("packs/level.json") + ".json");
    // Stamps are in seconds while the test clock is in milliseconds, hence the division by 1000.
    EXPECT_EQ(m_manager->CachedResources().at("packs/level.json").timeStamp, kNow / 1000);

    // 100,000 ms moves the stamp on by 100 seconds.
    m_now += 100'000;
    m_manager->CacheResource("packs/level.json", "again", &m_delegate);
    // Checked without waiting: a cached resource is answered inside the call.
    EXPECT_EQ(m_delegate.answers, (ResourceAnswers{{"again", true}}));
    EXPECT_EQ(m_manager->CachedResources().at("packs/level.json").timeStamp, kNow / 1000 + 100);
    EXPECT_EQ(Downloads("packs/level.json"), 1);
    // The refreshed stamp is on disk.
    EXPECT_EQ(Restart()->CachedResources().at("packs/level.json").timeStamp, kNow / 1000 + 100);
}

TEST_F(WebResourcesManagerTest, TheListSurvivesARestart) {
    CacheLevelPack();
    const std::shared_ptr<WebResourcesManager> restarted = Restart();
    EXPECT_TRUE(restarted->IsResourceCached("packs/level.json", false));
    EXPECT_EQ(restarted->GetCachedResource("packs/level.json"),
              m_manager->GetCachedResource("packs/level.json"));
}

TEST_F(WebResourcesManagerTest, AResourceWhoseFileWasDeletedIsUnlisted) {
    CacheLevelPack();
    ASSERT_TRUE(engine::Files::Delete(m_manager->GetResourcePath("packs/level.json")));
    // The lookup itself notices the missing file and drops the entry, on disk as well, as the
    // restarted manager shows below.
    EXPECT_FALSE(m_manager->IsResourceCached("packs/level.json", false));
    EXPECT_EQ(m_manager->GetResourcePath("packs/level.json"), "");
    EXPECT_TRUE(Restart()->CachedResources().empty());
}

TEST_F(WebResourcesManagerTest, AnAddressOutsideTheContentBaseIsRefusedAtOnce) {
    // Covers an empty address, other hosts with and without a scheme, a rooted path, steps upward
    // at the start, middle and end, a drive letter, a space and a fragment.
    for (const std::string url : {"", "https://elsewhere.test/x.png", "//elsewhere.test/x.png",
                                  "/etc/passwd", "../secret.json", "packs/../../secret.json",
                                  "packs/..", "c:\\x.json", "a b.json", "x.json#frag"}) {
        m_delegate.answers.clear();
        m_manager->CacheResource(url, "bad", &m_delegate);
        EXPECT_EQ(m_delegate.answers, (ResourceAnswers{{"bad", false}})) << url;
    }
    Frames(2);
    // The refusals come before any traffic; the frames above give a stray request time to show up.
    EXPECT_EQ(m_server->Received().size(), 0u);
    // Only a whole \"..\" segment is refused; a name that merely begins with two dots is allowed.
    EXPECT_TRUE(WebResourcesManager::IsValidResourceAddress("packs/..data/x.json"));
}

TEST_F(WebResourcesManagerTest, AFailedDownloadIsNotListedAndIsTriedAgain) {
    m_manager->CacheResource("packs/missing.json", "missing", &m_delegate);
    ASSERT_TRUE(Await([this] { return !m_delegate.answers.empty(); }));
    EXPECT_EQ(m_delegate.answers, (ResourceAnswers{{"missing", false}}));
    // The failure leaves no entry, so the next request goes to the server again, which makes two
    // downloads in all.
    EXPECT_TRUE(m_manager->CachedResources().empty());

    m_server->SetFile("packs/missing.json", "{}");
    m_delegate.answers.clear();
    m_manager->CacheResource("packs/missing.json", "missing", &m_delegate);
    ASSERT_TRUE(Await([this] { return !m_delegate.answers.empty(); }));
    EXPECT_EQ(m_delegate.answers, (ResourceAnswers{{"missing", true}}));
    EXPECT_EQ(Downloads("packs/missing.json"), 2);
}

TEST_F(WebResourcesManagerTest, RequestsDuringADownloadWaitForItAndShareIt) {
    m_manager->CacheResource("packs/level.json", "first", &m_delegate);
    m_manager->CacheResource("packs/level.json", "second", &m_delegate);
    ASSERT_TRUE(Await([this] { return m_delegate.answers.size() == 2; }));
    // Both callers are answered, in the order they asked, from a single download.
    EXPECT_EQ(m_delegate.answers, (ResourceAnswers{{"first", true}, {"second", true}}));
    EXPECT_EQ(Downloads("packs/level.json"), 1);
}

TEST_F(WebResourcesManagerTest, ARedirectWithinHttpsIsFollowed) {
    m_server->SetFileRedirect("packs/moved.json", "/files/packs/level.json");
    m_manager->CacheResource("packs/moved.json", "moved", &m_delegate);
    ASSERT_TRUE(Await([this] { return !m_delegate.answers.empty(); }));
    EXPECT_EQ(m_delegate.answers, (ResourceAnswers{{"moved", true}}));
    // The content comes from the redirect's target but is stored under the address that was asked
    // for.
    EXPECT_EQ(engine::Files::ReadText(m_manager->GetCachedResource("packs/moved.json")),
              R"({"level":1})");
}

TEST_F(WebResourcesManagerTest, AnUnreadableListIsSetAsideAndReplaced) {
    const auto list = WebResourcesManager::CachedDataListPath();
    // The texts fail at different depths: not JSON at all, an object where an array belongs, an
    // entry without its other fields, and a complete entry whose address climbs out of the base.
    for (const std::string text :
         {"not json", R"({"resources": {}})", R"({"resources": [{"url": "a.png"}]})",
          R"({"resources": [{"url": "../x", "timeStamp": 1, "format": "png"}]})"}) {
        ASSERT_TRUE(engine::Files::WriteText(list, text));
        m_manager = Restart();
        EXPECT_TRUE(m_manager->CachedResources().empty()) << text;
        EXPECT_FALSE(engine::Files::FileExists(list)) << text;
    }
    // One file is left for each of the four bad lists, so setting one aside does not overwrite an
    // earlier one.
    EXPECT_EQ(engine::Files::ListFiles(engine::Paths::DataFolder()).size(), 4u);
    CacheLevelPack();
    // A list set aside does not block a new one from being written and read back.
    EXPECT_EQ(Restart()->CachedResources().size(), 1u);
}

TEST_F(WebResourcesManagerTest, ExpiredResourcesAreUnlistedAndTheirFilesKept) {
    CacheLevelPack();
    // One second past the minimum life, times 1000 because the clock counts milliseconds.
    m_now += (WebResourcesManager::MIN_EXPIRE_TIME_SECONDS + 1) * 1000;
    m_manager->RemoveExpiredResources();
    EXPECT_TRUE(m_manager->CachedResources().empty());
    EXPECT_TRUE(Restart()->CachedResources().empty());
    // Only the list entry goes; the downloaded file is still in the folder.
    EXPECT_EQ(engine::Files::ListFiles(WebResourcesManager::CachedResourcesPath()).size(), 1u);
}

TEST(WebResourceFormatTest, TheFormatIsTheLastExtensionWhenItIsShortLettersAndDigits) {
    // The results fit taking the text after the last dot, or the whole address if it has none:
    // \"mp3\" passes as it is, while \"a/b\" contains a slash and falls back to \"bin\". A query
    // spoils the extension in the same way, since \"png?v=2\" is not just letters and digits.
    const std::pair<std::string, std::string> cases[] = {
        {"a/b.png", "png"}, {"a/b.tar.gz", "gz"}, {"a/b", "bin"},         {"a/b.longformat", "bin"},
        {"a/b.p-g", "bin"}, {"mp3", "mp3"},       {"a/b.png?v=2", "bin"},
    };
    for (const auto& [url, format] : cases) {
        EXPECT_EQ(WebResourcesManager::FormatOf(url), format) << url;
    }
}

}  // namespace
