/*
 * Runs the PlayerHandler against a scripted game server and checks how it obtains its player and
 * keeps the record up to date. Without a saved player id a run creates a player by POST; with one
 * it fetches the player by GET. Changes to the advertising id or push token then go out as a
 * signed PUT. The fixture notes raised events in one list, so order is checked as well as content,
 * and StartRun can be called repeatedly to act as a restart, with saved data kept between calls.
 * Failure tests check the crash report lines and that nothing was saved.
 */
#include "server/player/PlayerHandler.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/device/AppDelegateLoudspeaker.h"
#include "core/device/DeviceSettings.h"
#include "core/device/VendorID.h"
#include "core/events/Event.h"
#include "core/facade/Umbrella.h"
#include "core/savedata/SaveDataManager.h"
#include "core/utils/Hashing.h"
#include "engine/sdk/CrashReporter.h"
#include "server/PlayerTestSupport.h"
#include "server/ServerTestSupport.h"
#include "server/abtest/ClientABTestSystem.h"
#include "server/events/ServerEvents.h"
#include "server/requests/GDPRConsentRecord.h"

namespace server_test {
namespace {

using QvCore::Umbrella;
using QvServer::ClientAB::ClientABTestScriptable;
using QvServer::ClientAB::ClientABTestSystem;
using QvServer::Events::ServerEvents;
using QvServer::Requests::GDPRConsentRecord;
using QvServer::Server::PlayerHandler;
using testing::ElementsAre;

// Takes the value of the result directly, so a failed hash is not handled here.
std::string Md5(const std::string& text) {
    return QvCore::Utils::Encryption::CalculateMD5Hash(text).Value();
}

// The given fields are merged last, so they can replace the default ones, such as the country.
JsonTree PlayerHit(const std::string& id, const JsonTree& fields = JsonTree::object()) {
    JsonTree player = {{"object_type", "player"}, {"object_id", id}, {"country", "GB"}};
    player.update(fields);
    return player;
}

// The resources of a reply with one player hit and, when given, a consent record helper.
JsonTree PlayerResources(const JsonTree& player, const JsonTree& extraData = JsonTree::object(),
                         bool withConsent = false) {
    // Mirrors the server's reply layout: objects keyed by id under hits, and their sequence under
    // order. The player must contain object_id, as both are built from it.
    JsonTree resources = {{"hits", {{player["object_id"].get<std::string>(), player}}},
                          {"order", {player["object_id"]}},
                          {"extra_data", extraData}};
    if (withConsent) {
        resources["helper_objects"] = {{"c1",
                                        {{"object_type", "gdpr_consent_record"},
                                         {"object_id", "c1"},
                                         {"consents",
                                          {{{"consent_id", "device_constent"},
                                            {"status", "consented"},
                                            {"device_time", 5}}}}}}};
    }
    return resources;
}

// The player handler of each run on a server with a scripted game server: the creation answers
// `m_createReply`, a fetch and an update answer `m_player` (with a consent record on fetches).
class PlayerHandlerTest : public ServerTest {
protected:
    PlayerHandlerTest() {
        // The crash reporter is shared by the whole program, so lines left by an earlier test are
        // dropped before this one counts its own.
        engine::CrashReporter::Clear();
        m_device = engine::GameObject::Create("Device")->AddComponent<TestDeviceSettingsManager>();
        // The analytics callbacks write to the same list as the event listeners below, which makes
        // the order between the two kinds visible. Segment ids are joined by commas, so 1 and
        // "gold" read "1,gold".
        PlayerHandler::InstallAnalyticsEvents(
            {[this](const std::string& country, const std::vector<std::string>& segments) {
                 std::string joined;
                 for (const std::string& segment : segments) {
                     joined += (joined.empty() ? "" : ",") + segment;
                 }
                 m_heardEvents.push_back("player_created:" + country + ":" + joined);
                 return nullptr;
             },
             [this](const std::string& hash) {
                 m_heardEvents.push_back("hashed_ad_id:" + hash);
                 return nullptr;
             }});
        m_newPlayer = {ServerEvents::NewPlayer(),
                       ServerEvents::NewPlayer().Subscribe([this](auto player) {
                           // Reads the server's player id at the moment of the event. A line such
                           // as "NewPlayer:p9 saved:p9" thus proves that the id was stored before
                           // the listeners were told.
                           m_heardEvents.push_back("NewPlayer:" + player->objectID +
                                                   " saved:" + m_server->GetPlayerID());
                       })};
        m_gotPlayer = {ServerEvents::GotPlayer(),
                       ServerEvents::GotPlayer().Subscribe([this](auto player) {
                           m_heardEvents.push_back("GotPlayer:" + player->objectID);
                       })};
        // Replies are built when a request arrives, from the current m_createReply and m_player,
        // so a test can change either between two requests. POST means creation, GET a fetch and
        // anything else an update.
        m_transport->SetResponder([this](const engine::HttpRequest& sent) {
            if (sent.method == "POST") {
                return engine::ScriptedReply{.body = m_createReply};
            }
            const bool fetch = sent.method == "GET";
            // Updates answer with 203 and without a consent record, which lets the consent list
            // tell a fetch from an update.
            return engine::ScriptedReply{
                .body = TwoLevelReply(fetch ? 200 : 203,
                                      PlayerResources(m_player, JsonTree::object(), fetch))};
        });
        m_tests->clientABTests = {{true, "colour_test", {{"red", 1.0f}}}};
    }

    void TearDown() override {
        // The handler goes before the server it was initialised with. The analytics callbacks
        // capture this fixture and are global, so they are removed at the end.
        m_handler.reset();
        ServerTest::TearDown();
        Umbrella::Reset();
        PlayerHandler::InstallAnalyticsEvents({});
    }

    // A start of the program: the services that the handler uses, then the server client.
    void StartRun() {
        // The old handler and services are dropped before new ones are built. The device component
        // survives, so its settings are replaced to forget the advertising id of the last run;
        // preferences and secrets are left alone, which is what makes the next call a later run of
        // the same install.
        m_handler.reset();
        Umbrella::Reset();
        m_device->settings = QvCore::Device::DeviceSettings();
        Umbrella::InitialiseCoreUmbrella(QvCore::SaveData::SaveDataManager::CreateForStartup({}),
                                         nullptr, m_device, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr);
        Umbrella::InitialiseGDPRUmbrella(m_consent);
        MakeServer();
        auto abSystem = std::make_shared<ClientABTestSystem>();
        abSystem->SetTests(m_tests);
        m_handler = std::make_shared<PlayerHandler>();
        // The handler receives the A/B system as a raw pointer. The umbrella takes shared
        // ownership in the next line and keeps it alive after this function returns.
        m_handler->Initialise(*m_server, m_device, abSystem.get());
        Umbrella::InitialiseServerUmbrella(m_server, abSystem, m_handler);
    }

    // Returns copies in sending order, so the result stays usable after the transport's list is
    // cleared.
    std::vector<engine::HttpRequest> SentWith(const std::string& method) const {
        std::vector<engine::HttpRequest> sent;
        for (const engine::HttpRequest& request : m_transport->Sent()) {
            if (request.method == method) {
                sent.push_back(request);
            }
        }
        return sent;
    }

    TestDeviceSettingsManager* m_device = nullptr;
    std::shared_ptr<ClientABTestScriptable> m_tests = std::make_shared<ClientABTestScriptable>();
    std::shared_ptr<RecordingConsent> m_consent = std::make_shared<RecordingConsent>();
    std::shared_ptr<PlayerHandler> m_handler;
    // The default creation answer: a player, its creation key, and segment ids that mix a number
    // and a string.
    std::string m_createReply = TwoLevelReply(
        201,
        PlayerResources(PlayerHit("p9"), {{"creation_key", "k9"}, {"segment_ids", {1, "gold"}}}));
    JsonTree m_player = PlayerHit("p9");
    std::vector<std::string> m_heardEvents;
    QvCore::Events::ScopedSubscription m_newPlayer;
    QvCore::Events::ScopedSubscription m_gotPlayer;
};

TEST_F(PlayerHandlerTest, AFirstRunCreatesItsPlayerOnceAndALaterRunFetchesItById) {
    StartRun();
    // Several ticks are run, yet the count below must be one: a creation may not be sent again
    // once it has been answered.
    Tick(3);
    const std::vector<engine::HttpRequest> created = SentWith("POST");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].url, "https://127.0.0.1:9443/users");
    const JsonTree payload = SentPayload(created[0]);
    EXPECT_EQ(payload["locale"], "en_GB");
    EXPECT_EQ(payload["client_ab_groups"], JsonTree({{"colour_test", "A"}}));
    EXPECT_EQ(payload["vendor_id"], QvCore::Device::VendorID::Get());
    // Analytics hears of the new player first, then the listeners, and no GotPlayer follows a
    // creation.
    EXPECT_THAT(m_heardEvents, ElementsAre("player_created:GB:1,gold", "NewPlayer:p9 saved:p9"));
    // A second storage object reads the same file, which shows that the key was written out and
    // not just held in memory.
    EXPECT_EQ(engine::ProtectedStorage(SecretsFile()).GetString("authCreationKey"), "k9");
    EXPECT_EQ(Umbrella::Core().GetString("AB_TEST_GROUP", "", "colour_test"), "red");

    // The advertising id goes to the new player's record, signed with its creation key.
    const std::string adId = "38400000-8cf0-11bd-b23e-10b96e40000d";
    m_device->settings.SetAdvertisingInfo(adId, true);
    Tick();
    const std::vector<engine::HttpRequest> updated = SentWith("PUT");
    ASSERT_EQ(updated.size(), 1u);
    EXPECT_EQ(updated[0].url, "https://127.0.0.1:9443/users/p9?auth_player_id=p9");
    const JsonTree signedPayload = SentPayload(updated[0]);
    const std::string requestData = signedPayload["request_data"].get<std::string>();
    // The hash is computed over the exact request_data string as it was sent. Parsing and writing
    // it again could change the text and with it the hash, so the string is taken unparsed.
    EXPECT_EQ(signedPayload["request_data_hash"],
              QvCore::Utils::Crypto::GetHMAC("k9", requestData).Value());
    EXPECT_EQ(JsonTree::parse(requestData)["args"]["advertising_id"], Md5(adId));
    EXPECT_THAT(m_heardEvents, ElementsAre("player_created:GB:1,gold", "NewPlayer:p9 saved:p9",
                                           "hashed_ad_id:" + Md5(adId), "GotPlayer:p9"));

    m_heardEvents.clear();
    m_transport->ClearSent();
    // A test added after the player exists. The second run fetches instead of creating, so no
    // group is drawn for it and the last check finds an empty value.
    m_tests->clientABTests.push_back({true, "shape_test", {{"round", 1.0f}}});
    StartRun();
    Tick();
    ASSERT_EQ(m_transport->Sent().size(), 1u);
    const engine::HttpRequest& fetched = m_transport->Sent()[0];
    EXPECT_EQ(fetched.method, "GET");
    // The part after the question mark is cut off and not compared.
    EXPECT_EQ(fetched.url.substr(0, fetched.url.find('?')), "https://127.0.0.1:9443/users/p9");
    EXPECT_EQ(JsonTree::parse(SentPayload(fetched)["request_data"].get<std::string>())["args"],
              JsonTree({{"limit", 1000}, {"sort_by", "new"}, {"player_ids", {"p9"}}}));
    EXPECT_THAT(m_heardEvents, ElementsAre("GotPlayer:p9"));
    // The update in the first run gave "none" and the fetch in this run gave the consent record.
    // The creation reported nothing, or there would be three entries.
    EXPECT_THAT(m_consent->records, ElementsAre("none", "device_constent=consented"));
    EXPECT_EQ(Umbrella::Core().GetString("AB_TEST_GROUP", "", "shape_test"), "");
}

TEST_F(PlayerHandlerTest, APlayerIsFetchedWhileRequestsAreFrozen) {
    // Both values are stored before StartRun because the server picks them up while starting. The
    // assertion on the frozen state makes sure that the fetch below really passes in spite of the
    // freeze.
    engine::Preferences::SetString("authPlayerId", "p9");
    engine::Preferences::SetInt("freezeRequests", 1);
    StartRun();
    ASSERT_TRUE(m_server->GetRequestsFrozen());
    Tick();
    EXPECT_THAT(m_heardEvents, ElementsAre("GotPlayer:p9"));
}

TEST_F(PlayerHandlerTest, TheHashedAdvertisingIdIsSentWhenTheRecordDiffers) {
    struct Case {
        const char* name;
        // The fetched record's hash; nothing when the fetch fails.
        std::optional<std::string> recordHash;
        std::string advertisingId;
        bool put;
        bool event;
    };
    const std::string zeros = "00000000-0000-0000-0000-000000000000";
    // The id is hashed and compared with the record. An equal hash sends nothing at all. A
    // different one gives both the update and the analytics event. An id of zeros and dashes is
    // not written to the record, and without a player there is no record to update, but both still
    // raise the event.
    const Case cases[] = {
        {"same hash", Md5("abc"), "abc", false, false},
        {"another hash", "OLD", "abc", true, true},
        {"zeros and dashes", "OLD", zeros, false, true},
        {"no player", std::nullopt, "abc", false, true},
    };
    engine::Preferences::SetString("authPlayerId", "p9");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_heardEvents.clear();
        m_transport->ClearSent();
        m_player = PlayerHit("p9", {{"advertising_id", c.recordHash.value_or("")}});
        // This replaces the fixture's responder for the rest of the test, so the case without a
        // player has to stay last in the list.
        if (!c.recordHash) {
            m_transport->SetResponder([](const engine::HttpRequest&) {
                return engine::ScriptedReply{.body = TwoLevelReply(500)};
            });
        }
        StartRun();
        Tick();
        if (!c.recordHash) {
            QvCore::Device::DeviceSettings::SendIDFAReceivedEvent(true);
        }
        m_device->settings.SetAdvertisingInfo(c.advertisingId, true);
        Tick();
        const std::vector<engine::HttpRequest> puts = SentWith("PUT");
        // An assertion rather than an expectation, because the first element is read right after
        // it.
        ASSERT_EQ(puts.size(), c.put ? 1u : 0u);
        if (c.put) {
            const JsonTree payload = SentPayload(puts[0]);
            // The whole argument object is compared, so the update may carry no other changed
            // field besides the two standard ones.
            EXPECT_EQ(JsonTree::parse(payload["request_data"].get<std::string>())["args"],
                      JsonTree({{"limit", 1000},
                                {"sort_by", "new"},
                                {"advertising_id", Md5(c.advertisingId)}}));
        }
        // Looks for exactly one event with this hash, so a repeated event would not pass as sent.
        const bool sentEvent = std::count(m_heardEvents.begin(), m_heardEvents.end(),
                                          "hashed_ad_id:" + Md5(c.advertisingId)) == 1;
        EXPECT_EQ(sentEvent, c.event);
    }
}

TEST_F(PlayerHandlerTest, ANewPushTokenUpdatesTheRecordAndTheAnswerRaisesGotPlayerAgain) {
    engine::Preferences::SetString("authPlayerId", "p9");
    m_player = PlayerHit("p9", {{"push_notification_token", "tok"}});
    StartRun();
    Tick();
    // The record fetched above already has this token, so no update may go out.
    QvCore::Device::AppDelegateLoudspeaker::RegisteredForRemoteNotifications().Raise("tok");
    Tick();
    EXPECT_TRUE(SentWith("PUT").empty());

    // Changed before the event is raised, because the update's answer is built from m_player and
    // its content becomes the handler's current player.
    m_player = PlayerHit("p9", {{"push_notification_token", "new"}});
    QvCore::Device::AppDelegateLoudspeaker::RegisteredForRemoteNotifications().Raise("new");
    Tick();
    const std::vector<engine::HttpRequest> puts = SentWith("PUT");
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(JsonTree::parse(SentPayload(puts[0])["request_data"]
                                  .get<std::string>())["args"]["push_notification_token"],
              "new");
    EXPECT_THAT(m_heardEvents, ElementsAre("GotPlayer:p9", "GotPlayer:p9"));
    // The fetch had a consent record, the update none.
    EXPECT_THAT(m_consent->records, ElementsAre("device_constent=consented", "none"));
    EXPECT_EQ(m_handler->GetPlayer()->pushNotificationToken, "new");
}

TEST_F(PlayerHandlerTest, AFailedOrMalformedCreationIsReportedAndSavesNothing) {
    struct Case {
        const char* name;
        std::string reply;
        std::string line;
    };
    // The first three answers report success but lack something needed, which gives the code -2
    // and a fixed text. The last two carry the server's own code, with "none" where no message
    // came. An id is used as part of later URL paths, so "../p9" is refused just like a missing
    // one.
    const Case cases[] = {
        {"no player",
         TwoLevelReply(201, {{"hits", JsonTree::object()},
                             {"order", JsonTree::array()},
                             {"extra_data", {{"creation_key", "k9"}}}}),
         "NewPlayerError code: -2, status: The creation answer holds no player"},
        {"no creation key", TwoLevelReply(201, PlayerResources(PlayerHit("p9"))),
         "NewPlayerError code: -2, status: The creation answer holds no usable player id or "
         "creation key"},
        {"unsafe player id",
         TwoLevelReply(201, PlayerResources(PlayerHit("../p9"), {{"creation_key", "k9"}})),
         "NewPlayerError code: -2, status: The creation answer holds no usable player id or "
         "creation key"},
        {"error with a message", TwoLevelReply(500, JsonTree::object(), std::nullopt, "Boom"),
         "NewPlayerError code: 500, status: Boom"},
        {"error without a message",
         QvServer::Server::WriteServerJson(JsonTree{
             {"response", JsonTree{{"status", {{"code", 409}}}, {"resources", {}}}.dump()}}),
         "NewPlayerError code: 409, status: none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::CrashReporter::Clear();
        m_heardEvents.clear();
        m_transport->ClearSent();
        m_createReply = c.reply;
        StartRun();
        Tick(3);
        // The ticks after the failure send no second creation within the same run.
        EXPECT_EQ(SentWith("POST").size(), 1u);
        EXPECT_THAT(engine::CrashReporter::Lines(), ElementsAre(c.line));
        EXPECT_THAT(engine::CrashReporter::Exceptions(), ElementsAre("NewPlayerError"));
        EXPECT_TRUE(m_heardEvents.empty());
        // Neither the id nor the key may be stored after a failure. This also makes the next case
        // begin as a first run again, so it sends a POST.
        EXPECT_EQ(m_server->GetPlayerID(), "");
        EXPECT_EQ(engine::ProtectedStorage(SecretsFile()).GetString("authCreationKey"), "");
        EXPECT_EQ(m_handler->GetPlayer(), nullptr);
    }
}

TEST_F(PlayerHandlerTest, ACreationAfterAFailedOneSendsTheGroupsDrawnForIt) {
    // Weights 1 and 3 make both groups possible, so the test reads which one was drawn and expects
    // the matching letter. The test without an id and the switched-off one must not appear in the
    // payload.
    m_tests->clientABTests = {{true, "colour_test", {{"red", 1.0f}, {"blue", 3.0f}}},
                              {true, "", {{"x", 1.0f}}},
                              {false, "off_test", {{"y", 1.0f}}}};
    m_createReply = TwoLevelReply(500);
    StartRun();
    Tick();
    const std::string drawn = Umbrella::Core().GetString("AB_TEST_GROUP", "", "colour_test");
    ASSERT_THAT(drawn, testing::AnyOf("red", "blue"));
    const JsonTree first = SentPayload(SentWith("POST").at(0))["client_ab_groups"];
    EXPECT_EQ(first, JsonTree({{"colour_test", drawn == "red" ? "A" : "B"}}));

    m_transport->ClearSent();
    StartRun();
    Tick();
    // The second run has to reuse the stored group. A fresh draw would hit the same one with a
    // chance of 1/16 + 9/16, or 10 in 16, so drawing again would fail here in about 6 of 16 runs.
    EXPECT_EQ(SentPayload(SentWith("POST").at(0))["client_ab_groups"], first);
    EXPECT_EQ(Umbrella::Core().GetString("AB_TEST_GROUP", "", "colour_test"), drawn);
    EXPECT_EQ(Umbrella::Core().GetString("AB_TEST_GROUP", "", "off_test"), "");
}

}  // namespace
}  // namespace server_test
