/*
 * Checks how game requests are put together before they reach the network. The first tests need no
 * server: they take the shared options, the sender numbering and the host parsing on their own.
 * The fixture then makes a server and hands it to the static facade, because the builders take no
 * server argument. From there each builder returns a key, ItemOf turns the key into the queued
 * item, and the test reads the request stored in it. The last test goes one step further and reads
 * what the transport was given.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/facade/Umbrella.h"
#include "server/ServerHosts.h"
#include "server/ServerTestSupport.h"
#include "server/player/PlayersRequest.h"
#include "server/requests/AdsRequests.h"
#include "server/requests/BaseOptions.h"
#include "server/requests/GDPR.h"
#include "server/requests/ServerAnalytics.h"

namespace server_test {
namespace {

using QvServer::Requests::BaseOptions;

// The results are compared as dumped text, so key order counts as well as content. JsonTree keeps
// insertion order: hits_size comes after sort_by although it sorts before limit.
TEST(BaseOptionsTest, ArgumentsFollowTheFixedOrderAndSkipWhatIsUnset) {
    struct Case {
        std::function<void(BaseOptions&)> change;
        std::string args;
    };
    // The first row gives the defaults, limit 1000 and sort_by "new". The second sets hitsSize to
    // 0 and still expects the key, so unset means an empty optional and not a zero value.
    const Case cases[] = {
        {[](BaseOptions&) {}, R"({"limit":1000,"sort_by":"new"})"},
        {[](BaseOptions& o) { o.hitsSize = 0; }, R"({"limit":1000,"sort_by":"new","hits_size":0})"},
        {[](BaseOptions& o) {
             // Resetting sortBy drops a default, so even default keys can vanish. filterBy is
             // assigned before queryText, yet query_text is expected first: the order comes from
             // UpdateArgs and not from the assignments.
             o.sortBy.reset();
             o.orderSize = 3;
             o.filterBy = "f";
             o.queryText = "q";
         },
         R"({"limit":1000,"order_size":3,"query_text":"q","filter_by":"f"})"},
    };
    for (const Case& c : cases) {
        BaseOptions options;
        c.change(options);
        JsonTree args = JsonTree::object();
        options.UpdateArgs(args);
        EXPECT_EQ(args.dump(), c.args);
    }
}

TEST(BaseServerTest, SendersAreNumberedInTheOrderTheyAreMade) {
    const QvServer::Requests::BaseServer first("QvServer.Requests.AdsServer");
    const QvServer::Requests::BaseServer second("QvServer.Requests.XPromoServer");
    // "QvServer.Requests.AdsServer" is 27 characters long, so the rest is the number. It is read
    // from the first sender instead of being fixed here, because senders made earlier in the same
    // process may already have moved the count on.
    const std::string number = first.GetRequestGroup().substr(27);
    EXPECT_EQ(first.GetRequestGroup(), "QvServer.Requests.AdsServer" + number);
    // Both senders draw from one count although their names differ: if the first ends in 4, the
    // second must end in 5.
    EXPECT_EQ(second.GetRequestGroup(),
              "QvServer.Requests.XPromoServer" + std::to_string(std::stoi(number) + 1));
}

TEST(ServerHostsTest, HostSettingsGiveHttpsBaseAddresses) {
    struct Case {
        const char* setting;
        std::optional<std::string> base;
    };
    // A bare host gets port 743, and a given port is kept. The rest must yield no address: nothing
    // before or after the colon, port 0, 70000 (above the limit of 65535), a port with trailing
    // letters, and characters such as "/" or "@" that would change how the URI is split.
    const Case cases[] = {
        {"game.example.org", "https://game.example.org:743/"},
        {"127.0.0.1:8443", "https://127.0.0.1:8443/"},
        {"", std::nullopt},
        {"host:", std::nullopt},
        {"host:0", std::nullopt},
        {"host:70000", std::nullopt},
        {"host:12x", std::nullopt},
        {"bad/host", std::nullopt},
        {"evil.org@x", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QvServer::Server::BaseUriOfHost(c.setting), c.base) << c.setting;
    }
}

// The builders hand their requests to the facade's server.
class RequestBuildersTest : public ServerTest {
protected:
    // The server has to exist before the facade is set up, since the facade is given m_server
    // here.
    RequestBuildersTest() {
        MakeServerWithPlayer();
        QvCore::Umbrella::InitialiseServerUmbrella(m_server, nullptr, nullptr);
    }
    // The facade is reached through static calls and so is not tied to the life of this fixture.
    // Without the reset it would carry this test's server into the next one.
    void TearDown() override {
        ServerTest::TearDown();
        QvCore::Umbrella::Reset();
    }

    // Returns the keys in the table's own order, so comparing the result with a vector also checks
    // the order in which a builder wrote them.
    static std::vector<std::string> Keys(const JsonTree& table) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : table.items()) {
            keys.push_back(key);
        }
        return keys;
    }
};

TEST_F(RequestBuildersTest, EachBuilderFillsItsRequest) {
    using namespace QvServer::Requests;
    // One row per builder: send queues the request and returns its key, and the other fields are
    // what the queued request must contain. keptOnDisk is compared with retryRequestFromDisk, and
    // sentWhileFrozen with ignoreFrozenRequestsFlag.
    struct Case {
        const char* name;
        std::function<std::string()> send;
        std::string method, endpoint, uriObject, action;
        std::vector<std::string> argKeys;
        bool keptOnDisk;
        bool sentWhileFrozen;
    };
    const auto noError = [](const JsonTree&) {};
    const auto noReply = [](QvServer::Server::ResponseObjectHandler*) {};
    const std::vector<std::string> base = {"limit", "sort_by"};
    // Puts the two default option keys in front of a builder's own. The list is taken by value, so
    // the insert changes a copy; with({"events"}) gives limit, sort_by, events.
    const auto with = [&base](std::vector<std::string> keys) {
        keys.insert(keys.begin(), base.begin(), base.end());
        return keys;
    };
    // Only source is set. The check at the end of the test shows that the four other fields are
    // still sent, as empty strings.
    Player::Acquisition acquisition;
    acquisition.source = "store";
    // All nine fields are filled so that each key must show up. They are set in a different order
    // from the expected keys, for instance name before facebookID, so the builder's order is what
    // gets tested.
    PlayersRequest::UpdateOptions update;
    update.countryCode = "GB";
    update.facebookAuthCode = "code";
    update.businessToken = "token";
    update.name = "name";
    update.facebookID = "fb";
    update.notificationToken = "push";
    update.advertisingID = "ad";
    update.vendorID = "vendor";
    update.adjustID = "adjust";
    const Case cases[] = {
        {"consent upload",
         [&] {
             return GDPR::Update(GDPR::GDPROptions({std::make_shared<GDPRConsentRecord::Element>(
                                     "a", "refused", 1)}),
                                 noError, noReply, noReply);
         },
         "PUT", "gdpr", "", "consent", with({"consent_list"}), true, true},
        {"impressions",
         [&] {
             return AdsRequests::MopubILRD(AdsRequests::MopubILDROptions("v", "{}", "u", 7),
                                           noError, noReply);
         },
         "POST", "mopub-impressions", "", "",
         with({"vendor_id", "ildr_response", "device_time_ms", "client_unique_id"}), false, false},
        {"analytics events",
         [&] {
             return ServerAnalytics::Send(
                 ServerAnalytics::AnalyticsOptions(JsonTree::array({{{"e", 1}}}), true), noError,
                 noReply);
         },
         "POST", "analytics_events", "", "", with({"events", "force_record_analytics"}), true,
         true},
        {"analytics events, not forced",
         [&] {
             // When the flag is false, force_record_analytics is left out and not sent as false;
             // the exact key list would fail on an extra key.
             return ServerAnalytics::Send(
                 ServerAnalytics::AnalyticsOptions(JsonTree::array({{{"e", 2}}}), false), noError,
                 noReply);
         },
         "POST", "analytics_events", "", "", with({"events"}), true, true},
        {"acquisition",
         [&] {
             return PlayersRequest::UpdatePlayerAcquisitionData(
                 PlayersRequest::UpdatePlayerAcquisitionDataOptions("p1", acquisition), noError,
                 noReply);
         },
         "PUT", "users", "p1", "", with({"acquisition"}), false, false},
        {"player update",
         [&] { return PlayersRequest::UpdateUser("p1", update, noError, noReply, noReply); }, "PUT",
         "users", "p1", "",
         with({"country", "facebook_auth_code", "facebook_id", "facebook_business_token", "name",
               "push_notification_token", "advertising_id", "vendor_id", "adjust_id"}),
         false, false},
        {"social sign-in",
         [&] {
             // The sign-in values do not travel in the args, which hold just the two default keys,
             // and the player ID does not go into uriObject. They are looked for in unAuthPayload
             // after the loop.
             return PlayersRequest::FacebookaAuthenticate(
                 PlayersRequest::FBAuthOptions("p1", "fb", "bt", "at", "i", "en_GB", "g", "ge",
                                               "1.0"),
                 noError, noReply, noReply);
         },
         "POST", "users", "", "facebook-authenticate", base, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto item = ItemOf(c.send());
        // Stops the whole test if the key finds no queued item, because the next line dereferences
        // it.
        ASSERT_TRUE(item);
        const Request& request = *item->request;
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.endpoint, c.endpoint);
        EXPECT_EQ(request.uriObject, c.uriObject);
        EXPECT_EQ(request.action, c.action);
        EXPECT_EQ(Keys(request.requestData.args), c.argKeys);
        EXPECT_EQ(request.retryRequestFromDisk, c.keptOnDisk);
        EXPECT_EQ(request.ignoreFrozenRequestsFlag, c.sentWhileFrozen);
        EXPECT_FALSE(request.cacheToDisk);
    }
    const auto signIn = ItemOf(PlayersRequest::FacebookaAuthenticate(
        PlayersRequest::FBAuthOptions("p1", "fb", "bt", "at", "i", "en_GB", "g", "ge", "1.0"),
        noError, noReply, noReply));
    // The nine constructor arguments are all strings, so two swapped ones would still compile.
    // Distinct values and the full dump catch that: "bt" must land in facebook_business_token and
    // "at" in facebook_auth_code.
    EXPECT_EQ(signIn->request->unAuthPayload.dump(),
              R"({"auth_player_id":"p1","facebook_id":"fb","facebook_business_token":"bt",)"
              R"("facebook_auth_code":"at","install_id":"i","locale":"en_GB","game_id":"g",)"
              R"("game_edition_id":"ge","game_edition_version":"1.0"})");
    const JsonTree acquisitionArgs =
        ItemOf(PlayersRequest::UpdatePlayerAcquisitionData(
                   PlayersRequest::UpdatePlayerAcquisitionDataOptions("p1", acquisition), noError,
                   noReply))
            ->request->requestData.args["acquisition"];
    EXPECT_EQ(
        acquisitionArgs.dump(),
        R"({"status":"","source":"store","source_hash":"","campaign":"","campaign_hash":""})");
}

TEST_F(RequestBuildersTest, TheConsentUploadSendsExactlyTheThreeKeysOfEachConsent) {
    using QvServer::Requests::GDPR;
    using QvServer::Requests::GDPRConsentRecord;
    // The 203 is the status inside the reply body. The request is still expected to end in the
    // finished callback and not in the error callback.
    m_transport->QueueReply(engine::ScriptedReply{.body = TwoLevelReply(203)});
    // The first time, 1700000000123, does not fit in 32 bits, so it would come out changed if the
    // device time were narrowed on its way to the JSON. The last callback is left empty on purpose
    // of the call: no cache handler is needed here.
    GDPR::Update(GDPR::GDPROptions(
                     {std::make_shared<GDPRConsentRecord::Element>("device_constent", "consented",
                                                                   1700000000123),
                      std::make_shared<GDPRConsentRecord::Element>("analytics", "refused", 5)}),
                 m_heard.Error("consent"), m_heard.Finished("consent"), {});
    Tick();
    ASSERT_EQ(m_transport->Sent().size(), 1u);
    const engine::HttpRequest& sent = m_transport->Sent()[0];
    EXPECT_EQ(sent.method, "PUT");
    // The uriObject is empty for this request, so the path goes straight from endpoint to action,
    // with no empty segment between them.
    EXPECT_EQ(sent.url, "https://127.0.0.1:9443/gdpr/consent?auth_player_id=p1");
    // request_data is a JSON document stored as a string inside the payload, so it has to be
    // parsed a second time before args can be read.
    EXPECT_EQ(
        JsonTree::parse(SentPayload(sent)["request_data"].get<std::string>())["args"].dump(),
        R"({"limit":1000,"sort_by":"new","consent_list":[)"
        R"({"consent_id":"device_constent","status":"consented","device_time":1700000000123},)"
        R"({"consent_id":"analytics","status":"refused","device_time":5}]})");
    EXPECT_THAT(m_heard.calls, testing::ElementsAre("finished:consent"));
}

}  // namespace
}  // namespace server_test
