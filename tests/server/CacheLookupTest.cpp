/*
 * Checks when a request is answered from the cache instead of the network. SetUp fills a real
 * cache through FromResources, and the tests then queue requests that name either object IDs or
 * search criteria. Ask records which callback ran and keeps a copy of the view, and the
 * transport's sent list shows whether the network was used. A fresh match ends in the finished
 * callback without sending, a stale one is shown through the cache callback before the network
 * answers, and a failed lookup goes to the network alone.
 */
#include <memory>
#include <string>

#include "ViewTestTypes.h"
#include "core/utils/Application.h"
#include "server/ServerTestSupport.h"
#include "server/cache/ServerCache.h"

namespace server_test {
namespace {

using QvServer::Server::CacheSearchCriteria;
using QvServer::Server::ServerCache;
using testing::ElementsAre;

// A server with a real cache that already holds a bundle "b1" (parts "p1", "p2"; "p2" cached
// too) and items "p2" ("red"), "i3" ("blue"), all updated 5 s ago on the server's clock.
class CacheLookupTest : public ServerTest {
protected:
    // Milliseconds before the fixed test time. It is also the creation time expected of a view
    // built from these documents.
    static constexpr std::int64_t kUpdated = kNow - 5000;

    void SetUp() override {
        RegisterTestTypes();
        // Storing the running version keeps this start from being a version change, which would
        // bring in the migration.
        engine::Preferences::SetString("authGameEditionVersion",
                                       QvCore::Utils::Application::GetApplicationVersion());
        engine::Preferences::SetString("authPlayerId", "p1");
        engine::ProtectedStorage(SecretsFile()).SetString("authCreationKey", kCreationKey);
        MakeServer(LoopbackHosts(), std::make_unique<ServerCache>(m_folder / "data"));
        m_cache = &static_cast<ServerCache&>(m_server->GetServerCache());
        // Building the view also puts its hits into m_cache; the later lookups rely on that and
        // not on this object.
        const auto stored =
            QvServer::Server::ResponseObjectHandler::FromResources({{"hits",
                                                                     {{"b1",
                                                                       {{"object_type", "bundle"},
                                                                        {"object_id", "b1"},
                                                                        {"updated_on", kUpdated},
                                                                        {"parts", {"p1", "p2"}}}},
                                                                      {"p2",
                                                                       {{"object_type", "item"},
                                                                        {"object_id", "p2"},
                                                                        {"updated_on", kUpdated},
                                                                        {"name", "red"}}},
                                                                      {"i3",
                                                                       {{"object_type", "item"},
                                                                        {"object_id", "i3"},
                                                                        {"updated_on", kUpdated},
                                                                        {"name", "blue"}}}}}},
                                                                   m_cache, 0);
        // Three hits, although the bundle names "p1" as well. That part is never delivered, and
        // the missing dependency is what the strict request depends on.
        ASSERT_EQ(stored->GetNumHitIDs(), 3);
        // Answers any request that does get sent, so a lookup that falls through to the network
        // still finishes.
        m_transport->SetResponder([](const engine::HttpRequest&) {
            return engine::ScriptedReply{.status = 200, .body = TwoLevelReply(200)};
        });
    }

    // Queues the request with separate marks for the finished and the cache callback, so a test
    // can tell the two apart and see their order.
    std::string Ask(std::shared_ptr<Request> request, std::int64_t cacheTimeout) {
        return m_server->QueueRequest(
            std::move(request), "", m_heard.Error("r"),
            [this](ResponseObjectHandler* view) {
                m_heard.calls.push_back("finished:r");
                // The view is copied so that the test can read it after the callback has returned.
                // A null view clears the previous answer.
                m_answer = view ? std::make_shared<ResponseObjectHandler>(*view) : nullptr;
            },
            [this](ResponseObjectHandler* view) {
                m_heard.calls.push_back("cache:r");
                m_answer = view ? std::make_shared<ResponseObjectHandler>(*view) : nullptr;
            },
            cacheTimeout, -1.0f);
    }

    ServerCache* m_cache = nullptr;
    std::shared_ptr<ResponseObjectHandler> m_answer;
};

TEST_F(CacheLookupTest, IdsWithTheirDependenciesAnswerFreshOrStale) {
    auto byIds = MakeRequest("GET", "bundles", {{"id", "b1"}});
    byIds->cacheObjectIDs = {"b1"};
    // Lets the bundle be served although "p1" is not cached.
    byIds->requireCacheDependencies = false;
    // A timeout far above the documents' age, so they count as fresh: finished is called and
    // nothing is sent.
    Ask(byIds, 60'000'000);
    Tick();
    EXPECT_THAT(m_heard.calls, ElementsAre("finished:r"));
    EXPECT_TRUE(m_transport->Sent().empty());
    ASSERT_TRUE(m_answer);
    EXPECT_THAT(m_answer->GetOrder(), ElementsAre("b1"));
    // "p2" is a part of the bundle and was not asked for, so it arrives as a helper object and is
    // not in the order.
    EXPECT_EQ(m_answer->GetHelperObject<Item>("p2")->name, "red");
    // The view takes its time from the cached documents and not from the moment of the lookup;
    // otherwise old data would look new.
    EXPECT_EQ(m_answer->GetCreationTime(), kUpdated);

    m_heard.calls.clear();
    // The extra argument makes this a different request from the first one.
    auto stale = MakeRequest("GET", "bundles", {{"id", "b1"}, {"again", true}});
    stale->cacheObjectIDs = {"b1"};
    stale->requireCacheDependencies = false;
    // With a timeout of 0, documents that are 5 s old are stale. They are still handed out through
    // the cache callback, and the request is sent as well.
    Ask(stale, 0);
    Tick();
    EXPECT_THAT(m_heard.calls, ElementsAre("cache:r", "finished:r"));
    EXPECT_EQ(m_transport->Sent().size(), 1u);

    m_heard.calls.clear();
    m_transport->ClearSent();
    // requireCacheDependencies keeps its default here, and that default insists on all parts. The
    // missing "p1" rules out the cache even with the long timeout, so no cache callback is
    // expected.
    auto strict = MakeRequest("GET", "bundles", {{"id", "b1"}, {"strict", true}});
    strict->cacheObjectIDs = {"b1"};
    Ask(strict, 60'000'000);
    Tick();
    EXPECT_THAT(m_heard.calls, ElementsAre("finished:r"));
    EXPECT_EQ(m_transport->Sent().size(), 1u) << "p1 is missing, so the cache cannot answer";
}

TEST_F(CacheLookupTest, ASearchAnswersWithTheMatchingDocumentsOnly) {
    auto search = MakeRequest("GET", "items", {{"colour", "blue"}});
    search->hitCacheSearch = std::make_shared<CacheSearchCriteria>(CacheSearchCriteria::Of<Item>());
    // Of<Item>() limits the search by type and fieldData by value. "i3" is blue and "p2" is red,
    // so one document matches.
    search->hitCacheSearch->fieldData = {{"name", "blue"}};
    Ask(search, 60'000'000);
    // No Tick has run yet: a fresh match is answered while the request is being queued.
    ASSERT_TRUE(m_answer);
    EXPECT_THAT(m_answer->GetOrder(), ElementsAre("i3"));
    EXPECT_TRUE(m_transport->Sent().empty());

    // Cleared so that the answer of the first search cannot be taken for one of the second.
    m_answer.reset();
    auto none = MakeRequest("GET", "items", {{"colour", "green"}});
    none->hitCacheSearch = std::make_shared<CacheSearchCriteria>(CacheSearchCriteria::Of<Item>());
    none->hitCacheSearch->fieldData = {{"name", "green"}};
    Ask(none, 60'000'000);
    // No document is green. A search without matches counts as no answer, not as an empty view, so
    // no callback has delivered anything at this point.
    EXPECT_FALSE(m_answer);
    // Criteria without field data match by type alone, which leaves "b1" as the one bundle.
    EXPECT_EQ(m_cache->SearchCache(CacheSearchCriteria::Of<Bundle>()).size(), 1u);
}

}  // namespace
}  // namespace server_test
