/*
 * Checks how the upload provider gathers events and turns them into server requests. Events pass
 * through LogEvent into a cache; when the configured count is reached, or on a flush, the cached
 * events leave as one POST whose body is their JSON written back to back. A queueing server stands
 * behind the facade and keeps the requests, so tests can read the bodies or call an error callback
 * by hand. Its `live` and `playerId` fields and the shared `settings` steer each case, and must be
 * set before the step that reads them.
 */
#include <gtest/gtest.h>

#include "AnalyticsTestSupport.h"
#include "engine/sdk/CrashReporter.h"
#include "server/Request.h"
#include "services/QueueingServer.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/EventJson.h"
#include "services/analytics/FirehoseProvider.h"
#include "services/analytics/SystemSchemas.h"

namespace {

using namespace QvAnalytics::Analytics;
using analytics_test::AnalyticsTest;
using engine::JsonTree;
using services_test::QueueingServer;

// Used when no valid address is configured, so the request tests below can compare against it.
constexpr const char* kBuiltIn = "https://test.example:743/analytics";

// The objects of a body of flat JSON objects written back to back.
std::vector<JsonTree> SplitBody(const std::string& body) {
    std::vector<JsonTree> events;
    std::size_t start = 0;
    while (start < body.size()) {
        // Each object ends at the first '}', which holds only while no object is nested and no
        // text contains that character. For {"a":1}{"b":2} the first end is 6, so 7 characters are
        // cut and the next search starts at 7.
        const std::size_t end = body.find('}', start);
        events.push_back(JsonTree::parse(body.substr(start, end + 1 - start)));
        start = end + 1;
    }
    return events;
}

class FirehoseProviderTest : public AnalyticsTest {
protected:
    // The server goes into the facade before any provider is made. A count of 0 sends each event
    // at once, so a test that does not care about gathering gets one request per Log() call.
    FirehoseProviderTest() {
        QvCore::Umbrella::InitialiseServerUmbrella(server, nullptr, nullptr);
        settings->countToSend = 0;
    }

    // The settings are reached through a callback. With `withGroup` false it returns null, as when
    // the settings group does not exist.
    std::unique_ptr<FirehoseProvider> MakeProvider(bool withGroup = true) {
        return std::make_unique<FirehoseProvider>(
            kBuiltIn, [this, withGroup]() -> std::shared_ptr<const FirehoseProvider::Settings> {
                return withGroup ? settings : nullptr;
            });
    }

    // The event is destroyed when this returns, so a provider that gathers several of them must
    // have kept its own copy of the data.
    static void Log(FirehoseProvider& provider, SessionSchema::State state) {
        SessionSchema event(state);
        provider.LogEvent(event);
    }

    // A missing request makes at() throw, which fails the test instead of reading past the end.
    std::vector<JsonTree> SentEvents(std::size_t index) const {
        return SplitBody(server->queued.at(index).request->requestData.argsString);
    }

    std::shared_ptr<QueueingServer> server = std::make_shared<QueueingServer>();
    std::shared_ptr<FirehoseProvider::Settings> settings =
        std::make_shared<FirehoseProvider::Settings>();
};

TEST_F(FirehoseProviderTest, CountToSendGathersEventsIntoOneForcedPostOfConcatenatedJson) {
    struct Case {
        std::int32_t countToSend;
        bool withGroup;
        std::size_t requestsAfterThree;
    };
    // Counts 0 and 1 both send each event alone. With 3 the third event triggers one request, and
    // with 4 all three stay cached. In the last case the 5 is never seen because the group is
    // null, so events go out singly.
    const Case cases[] = {{0, true, 3}, {1, true, 3}, {3, true, 1}, {4, true, 0}, {5, false, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countToSend);
        server->queued.clear();
        settings->countToSend = c.countToSend;
        auto provider = MakeProvider(c.withGroup);
        for (int i = 0; i < 3; ++i) {
            Log(*provider, SessionSchema::State::STARTED);
        }
        ASSERT_EQ(server->queued.size(), c.requestsAfterThree);
        EXPECT_EQ(provider->CachedCount(), c.requestsAfterThree == 0 ? 3u : 0u);
    }

    server->queued.clear();
    settings->countToSend = 3;
    auto provider = MakeProvider();
    // Kept outside Log() so that its table can be read again below and compared with what was
    // sent.
    SessionSchema first(SessionSchema::State::STARTED);
    provider->LogEvent(first);
    Log(*provider, SessionSchema::State::ENDED);
    EXPECT_TRUE(server->queued.empty());
    Log(*provider, SessionSchema::State::STARTED);
    ASSERT_EQ(server->queued.size(), 1u);
    const QueueingServer::Queued& sent = server->queued[0];
    EXPECT_EQ(sent.request->method, "POST");
    EXPECT_EQ(sent.request->urlOverride, kBuiltIn);
    EXPECT_TRUE(sent.request->saveRequestOnExit);
    EXPECT_TRUE(sent.request->forceDoRequest);
    EXPECT_TRUE(sent.request->retryRequestFromDisk);
    EXPECT_TRUE(sent.request->ignoreFrozenRequestsFlag);
    // The body travels as ready text in argsString; the argument table stays empty.
    EXPECT_TRUE(sent.request->requestData.args.empty());
    EXPECT_EQ(sent.group, "");
    EXPECT_EQ(sent.cacheTimeout, 0);
    EXPECT_EQ(sent.responseTimeout, -1.0f);
    const std::vector<JsonTree> events = SentEvents(0);
    ASSERT_EQ(events.size(), 3u);
    // The clock stands still, so a second read gives the same submit time and the texts can match.
    // Only the player id has to be set to the value the provider fills in.
    EventTable expected = first.GetDataHastable();
    expected[FirehoseProvider::PLAYER_ID_KEY] = std::string("player-1");
    EXPECT_EQ(sent.request->requestData.argsString.substr(0, WriteEventJson(expected).size()),
              WriteEventJson(expected));
}

TEST_F(FirehoseProviderTest, OutsideTheLiveEnvironmentTheCacheIsEmptiedWithoutSending) {
    server->live = false;
    // The second event fills the cache, which is emptied without a request. The third is then
    // alone in it, hence 1, and the flush removes that one too.
    settings->countToSend = 2;
    auto provider = MakeProvider();
    Log(*provider, SessionSchema::State::STARTED);
    Log(*provider, SessionSchema::State::STARTED);
    Log(*provider, SessionSchema::State::ENDED);
    EXPECT_EQ(provider->CachedCount(), 1u);
    provider->FlushSession();
    EXPECT_EQ(provider->CachedCount(), 0u);
    EXPECT_TRUE(server->queued.empty());
}

TEST_F(FirehoseProviderTest, EventsOfASuspendGoOutTogetherAtThePauseFlushWithThePlayerIdFilled) {
    server->playerId = "";
    // Each event would normally go out at once, so any gathering seen after the suspend begins
    // comes from the suspend itself.
    settings->countToSend = 1;
    auto manager = std::make_shared<AnalyticsManager>();
    std::shared_ptr<FirehoseProvider> provider = MakeProvider();
    manager->Initialize(
        "user", nullptr, [provider] { return AnalyticsManager::Providers{provider}; },
        [] {
            return FirehoseSwitches{true, false};
        });
    ASSERT_EQ(server->queued.size(), 1u);  // the install event, before the player existed
    EXPECT_EQ(SentEvents(0)[0][FirehoseProvider::PLAYER_ID_KEY], "");

    server->playerId = "player-1";
    // From here on events are held back. STARTED stays in the cache, the pause adds ENDED, and the
    // flush at the end of the pause sends both in one request.
    manager->AppSuspendHasBegun(true);
    manager->AddInstantEvent(std::make_shared<SessionSchema>(SessionSchema::State::STARTED));
    manager->DoOnApplicationPause(true);
    ASSERT_EQ(server->queued.size(), 2u);
    const std::vector<JsonTree> events = SentEvents(1);
    ASSERT_EQ(events.size(), 2u);
    for (const JsonTree& event : events) {
        // STARTED and ENDED must both carry the id that became known after launch.
        EXPECT_EQ(event[FirehoseProvider::PLAYER_ID_KEY], "player-1");
    }
    EXPECT_EQ(events[0]["app_action_context"], "STARTED");
    EXPECT_EQ(events[1]["app_action_context"], "ENDED");
}

TEST_F(FirehoseProviderTest, SavedPagesGoOutOnceAfterTheCacheAndUnreadablePagesAreSkipped) {
    AnalyticProviderLocalStorage storage;
    storage.Initialise();
    // Writes a valid page through the real storage. Two bad pages are then added by hand, one that
    // does not parse and one that parses but is unusable, and the count is raised to 3 so that
    // they are read.
    storage.SaveEvents({JsonTree{{"event_info_type", "saved"}, {"game_player_id", 7}}});
    saveData->values["item_json1"] = "not json";
    saveData->values["item_json2"] = "{}";
    saveData->values["item_count"] = 3;

    auto provider = MakeProvider();
    Log(*provider, SessionSchema::State::STARTED);
    Log(*provider, SessionSchema::State::STARTED);
    const std::vector<JsonTree> events = SentEvents(0);
    // The new event comes first and the saved one follows; the two bad pages add nothing and do
    // not stop the upload.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["event_info_type"], "saved");
    EXPECT_EQ(events[1][FirehoseProvider::PLAYER_ID_KEY], "player-1");
    // The saved pages went out with the first request, so the second holds only its own event, and
    // the stored count is back at 0.
    EXPECT_EQ(SentEvents(1).size(), 1u);
    EXPECT_EQ(saveData->values.at("item_count"), 0);
}

TEST_F(FirehoseProviderTest, EndpointIsTheConfiguredHttpsAddressInTheLiveEnvironmentOnly) {
    struct Case {
        const char* configured;
        bool live;
        const char* expected;
    };
    // The configured address is taken only if it starts with https and the environment is live;
    // otherwise the built-in one is used.
    const Case cases[] = {{"https://collect.example/e", true, "https://collect.example/e"},
                          {"https://collect.example/e", false, kBuiltIn},
                          {"", true, kBuiltIn},
                          {"http://collect.example/e", true, kBuiltIn},
                          {"file:///etc/passwd", true, kBuiltIn}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configured);
        settings->apiEndPoint = c.configured;
        server->live = c.live;
        EXPECT_EQ(MakeProvider()->GetAPIEndPoint(), c.expected);
    }

    server->live = true;
    settings->apiEndPoint.clear();
    // With both addresses empty there is nowhere to send to. The event is dropped instead of
    // staying in the cache.
    FirehoseProvider noEndpoint("", [this] { return settings; });
    Log(noEndpoint, SessionSchema::State::STARTED);
    EXPECT_TRUE(server->queued.empty());
    EXPECT_EQ(noEndpoint.CachedCount(), 0u);
}

TEST_F(FirehoseProviderTest, AnUploadErrorIsReportedWithItsCodeAndTheVendorId) {
    // The reporter is static, so lines from earlier tests would otherwise appear in the
    // comparison, and those made here in later ones.
    engine::CrashReporter::Clear();
    auto provider = MakeProvider();
    Log(*provider, SessionSchema::State::STARTED);
    server->queued.at(0).onError(JsonTree{{"code", 503}});
    // An error without a code is reported as -2.
    server->queued.at(0).onError(JsonTree::object());
    EXPECT_EQ(engine::CrashReporter::Lines(),
              (std::vector<std::string>{"EventErrorCallback statusCode: 503, vendorID: VENDOR-1",
                                        "EventErrorCallback statusCode: -2, vendorID: VENDOR-1"}));
    EXPECT_EQ(engine::CrashReporter::Exceptions(),
              (std::vector<std::string>{"EventErrorCallback", "EventErrorCallback"}));
    // The provider does not queue the events again after an error.
    EXPECT_EQ(server->queued.size(), 1u);
    engine::CrashReporter::Clear();
}

}  // namespace
