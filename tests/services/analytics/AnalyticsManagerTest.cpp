/*
 * Runs a real manager against recording providers and checks which events reach them, in what
 * order, and when session ids, saved flags and open events change. Launch() builds the providers,
 * initializes a manager with them and hands it to the facade; the tests then compare the shared
 * call log or the tables a provider kept. Session values and join ids are static, so they outlast
 * a manager. To play a second launch, a test calls StartLaunch() first, which empties those
 * statics and the facade but keeps the save values, and then Launch() again.
 */
#include <gtest/gtest.h>

#include "AnalyticsTestSupport.h"
#include "engine/object/GameObject.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsObjectBase.h"
#include "services/analytics/DebugProvider.h"
#include "services/analytics/FirehoseProvider.h"
#include "services/analytics/SystemSchemas.h"

namespace {

using namespace QvAnalytics::Analytics;
using analytics_test::AnalyticsTest;
using analytics_test::kLaunchTime;
using analytics_test::RecordingProvider;
using QvCore::Services::OpenSchemaType;

// A server client that knows only its player, install and edition ids.
class IdentityServer final : public QvCore::Services::IServer {
public:
    // Drops the request and returns an empty id. No callback ever runs, so this server affects
    // events only through the ids it reports.
    std::string QueueRequest(std::shared_ptr<QvServer::Server::Request>, const std::string&,
                             QvCore::Services::ServerErrorCallback,
                             QvCore::Services::ServerReplyCallback,
                             QvCore::Services::ServerReplyCallback, std::int64_t, float) override {
        return {};
    }
    void WriteOutCache(bool) override {}
    std::string GetPlayerID() override { return playerId; }
    std::string GetInstallID() override { return "install-1"; }
    std::string GetGameEditionID() override { return "edition-1"; }
    bool IsCurrentEnvironmentLive() override { return false; }
    void DoOnApplicationPause(bool) override {}
    void DoOnApplicationQuit() override {}

    // Empty until a test fills it, which lets an event be built before the player is known.
    std::string playerId;
};

class AnalyticsManagerTest : public AnalyticsTest {
protected:
    // A launched manager with the recording providers `names` (throwing where `throws` says).
    std::shared_ptr<AnalyticsManager> Launch(std::vector<std::string> names = {"A"},
                                             std::vector<bool> throws = {},
                                             FirehoseSwitches switches = {}) {
        // A second Launch() in one test starts with new providers, but the log is kept, so counts
        // such as log.Count() add up across launches.
        providers.clear();
        for (std::size_t i = 0; i < names.size(); ++i) {
            // `throws` may be shorter than `names`: a missing entry means the provider does not
            // throw. With {"A", "B"} and an empty `throws`, both record normally.
            providers.push_back(std::make_shared<RecordingProvider>(
                &log, names[i], i < throws.size() && throws[i]));
        }
        // The manager gets the same provider objects that the fixture holds, so a test can read
        // `providers[0]->tables` after the manager has logged to them.
        auto manager = std::make_shared<AnalyticsManager>();
        manager->Initialize(
            "user", nullptr,
            [this] { return AnalyticsManager::Providers(providers.begin(), providers.end()); },
            [switches] { return switches; });
        // Initialize has already sent the install event by this point. The facade needs the
        // manager for tests that go through Umbrella::Analytics() or AnalyticsObjectBase.
        QvCore::Umbrella::InitialiseAnalyticsUmbrella(manager);
        return manager;
    }

    // One log for all the providers, so the order of calls between them can be compared too. It is
    // declared before the providers because they keep a raw pointer to it.
    testing_support::CallLog log;
    std::vector<std::shared_ptr<RecordingProvider>> providers;
};

TEST_F(AnalyticsManagerTest, FirstLaunchStartsANewSessionAndSendsTheInstallEvent) {
    auto manager = Launch();
    // A literal can be compared only because the id comes out the same on each run; the fixture
    // fixes both the vendor id and the clock.
    EXPECT_EQ(AnalyticsManager::GetGameSessionID(), "1001706BEC1437EF732EBCC6D5B6DAFD");
    // With no earlier session, the previous start and end both read as the launch time, not as
    // zero.
    EXPECT_EQ(AnalyticsSession::PreviousSessionStartTime(), kLaunchTime);
    EXPECT_EQ(AnalyticsSession::PreviousSessionEndTime(), kLaunchTime);
    // The whole log is compared, so this also shows that a launch sends no app_session event by
    // itself.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"A.log:player_install"}));
    EXPECT_EQ(saveData->values.at(AnalyticsManager::SENT_INSTALL_EVENT_KEY), true);
    EXPECT_EQ(AnalyticsManager::GetSecretHash(), std::nullopt);
}

TEST_F(AnalyticsManagerTest, APrototypeConfigGivesTheSecretHash) {
    // The hash is set before Initialize receives the config. The launch test passes a null config
    // and gets no hash at all.
    auto* config = engine::GameObject::Create("Prototype")->AddComponent<PrototypeConfig>();
    config->secretHash = "test-hash";
    AnalyticsManager manager;
    manager.Initialize(
        "user", config, [] { return AnalyticsManager::Providers{}; },
        [] { return FirehoseSwitches{}; });
    EXPECT_EQ(AnalyticsManager::GetSecretHash(), "test-hash");
}

TEST_F(AnalyticsManagerTest, InstallEventIsSentOncePerInstallAcrossLaunches) {
    Launch();
    // StartLaunch() keeps the save values, so the stored install flag survives into the second
    // launch and the count stays at 1.
    now += 1000;
    StartLaunch();
    Launch();
    EXPECT_EQ(log.Count("A.log:player_install"), 1);

    // Emptying the save values plays a reinstall. The vendor id has to be put back by hand, since
    // only the fixture's constructor sets it.
    saveData->values.clear();
    saveData->values["vendor_id"] = analytics_test::kVendorId;
    StartLaunch();
    Launch();
    EXPECT_EQ(log.Count("A.log:player_install"), 2);
}

TEST_F(AnalyticsManagerTest, ResumeKeepsTheSessionUpTo120000MsAfterThePause) {
    struct Case {
        std::int64_t away;
        bool keeps;
    };
    // The limit is inclusive: 120000 ms away keeps the id, and one millisecond more gives a new
    // one.
    for (const Case& gap : {Case{0, true}, Case{120000, true}, Case{120001, false}}) {
        SCOPED_TRACE(gap.away);
        StartLaunch();
        // Each case starts from the same moment. For the last one, the pause is at 1700000005000
        // and the resume at 1700000125001, a gap of 120001 ms.
        now = kLaunchTime;
        auto manager = Launch();
        const std::string first = AnalyticsManager::GetGameSessionID();
        now += 5000;
        manager->DoOnApplicationPause(true);
        EXPECT_EQ(AnalyticsSession::PreviousSessionEndTime(), now);
        now += gap.away;
        manager->DoOnApplicationPause(false);
        EXPECT_EQ(AnalyticsManager::GetGameSessionID() == first, gap.keeps);
        // Checked for kept and new ids alike, so a resume cannot pass by leaving the id empty.
        EXPECT_EQ(AnalyticsManager::GetGameSessionID().size(), 32u);
        // Resuming moves the start time to now even when the session id is kept, while the end
        // time stays at the moment of the pause, which is `now - gap.away`.
        EXPECT_EQ(AnalyticsSession::PreviousSessionStartTime(), now);
        EXPECT_EQ(AnalyticsSession::PreviousSessionEndTime(), now - gap.away);
    }
}

TEST_F(AnalyticsManagerTest, EveryLaunchStartsANewSession) {
    Launch();
    const std::string first = AnalyticsManager::GetGameSessionID();
    // Only 10 ms pass, far below the 120000 ms limit, and the id still changes: the limit applies
    // to a resume, not to a launch.
    now += 10;
    StartLaunch();
    Launch();
    EXPECT_NE(AnalyticsManager::GetGameSessionID(), first);
}

TEST_F(AnalyticsManagerTest, PauseLogsTheSessionEndThenOpenEventsThenFlushes) {
    auto manager = Launch({"A", "B"});
    manager->AddOpenEvent(std::make_shared<PlayerPopupSchema>("settings"));
    manager->AddOpenEventWithKey(std::make_shared<GenericEvent>("keyed"));
    // Removes the install event, so the comparison below covers the suspend and pause alone.
    log.Clear();

    manager->AppSuspendHasBegun(true);
    manager->DoOnApplicationPause(true);
    // An event goes to both providers before the next event starts. The session end comes first,
    // then the event opened by class, then the keyed one, and the flushes come last so that they
    // cover everything logged before them.
    EXPECT_EQ(log.calls, (std::vector<std::string>{
                             "A.suspend(true)", "B.suspend(true)", "A.log:app_session:ENDED",
                             "B.log:app_session:ENDED", "A.log:player_popup", "B.log:player_popup",
                             "A.log:keyed", "B.log:keyed", "A.flush", "B.flush"}));

    log.Clear();
    // No time has passed, so this resume is within the limit, yet STARTED is still logged. The
    // open events do not appear again.
    manager->DoOnApplicationPause(false);
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"A.log:app_session:STARTED", "B.log:app_session:STARTED"}));
}

TEST_F(AnalyticsManagerTest, AThrowingProviderDoesNotStopTheOthers) {
    // "Bad" throws on logging, suspending and flushing, so the log must show A and C around it for
    // each call, starting with the install event sent during Launch().
    auto manager = Launch({"A", "Bad", "C"}, {false, true, false});
    manager->AddInstantEvent(std::make_shared<SessionSchema>(SessionSchema::State::STARTED));
    manager->AppSuspendHasBegun(true);
    manager->FlushSession();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"A.log:player_install", "C.log:player_install",
                                                   "A.log:app_session:STARTED",
                                                   "C.log:app_session:STARTED", "A.suspend(true)",
                                                   "C.suspend(true)", "A.flush", "C.flush"}));
}

TEST_F(AnalyticsManagerTest, AKeylessGenericEventIsDroppedWithoutHarm) {
    auto manager = Launch({"A", "B"});
    log.Clear();
    // Without a join key the event cannot be opened, and -1 is returned in place of a key.
    EXPECT_EQ(manager->AddOpenEventWithKey(std::make_shared<GenericEvent>()), -1);
    manager->LogEvent(std::make_shared<GenericEvent>());
    // Proves that the providers still receive events after the two dropped ones. The saved install
    // flag guards the launch, not this call, so the event goes out again.
    manager->AddInstantEvent(std::make_shared<PlayerInstallSchema>());
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"A.log:player_install", "B.log:player_install"}));
}

TEST_F(AnalyticsManagerTest, WithTheUploadOffNoProviderIsRegisteredAndEventsAreDropped) {
    auto manager = std::make_shared<AnalyticsManager>();
    // Without the two factory arguments the manager falls back on its own defaults, which here
    // register no provider.
    manager->Initialize("user", nullptr);
    EXPECT_TRUE(manager->GetProviders().empty());
    manager->AddInstantEvent(std::make_shared<SessionSchema>(SessionSchema::State::STARTED));
    manager->DoOnApplicationPause(true);
    // The flag is saved even though no provider was there to receive the install event.
    EXPECT_EQ(saveData->values.at(AnalyticsManager::SENT_INSTALL_EVENT_KEY), true);
    EXPECT_TRUE(AnalyticsManager::DefaultProviders({}).empty());
    // The first switch alone brings in both providers. The order matters to the index checks
    // below: upload first, debug second.
    const AnalyticsManager::Providers enabled = AnalyticsManager::DefaultProviders({true, false});
    ASSERT_EQ(enabled.size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<FirehoseProvider>(enabled[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<DebugProvider>(enabled[1]));
}

TEST_F(AnalyticsManagerTest, SecondOpenEventOfAClassIsDroppedButRenewsTheJoinId) {
    auto manager = Launch();
    auto first = std::make_shared<PlayerPopupSchema>("shop");
    manager->AddOpenEvent(first);
    const std::optional<std::string> firstId = OpenSchema::JoinIdFor("shop");
    // The new object is thrown away and `first` stays open, but the opening still counts: the key
    // "shop" gets a new join id.
    manager->AddOpenEvent(std::make_shared<PlayerPopupSchema>("shop"));
    EXPECT_EQ(manager->GetOpenEvent<PlayerPopupSchema>(), first);
    EXPECT_NE(OpenSchema::JoinIdFor("shop"), firstId);

    manager->CloseOpenEvent(OpenSchemaType::Of<PlayerPopupSchema>());
    // The join id is looked up when the event is sent, so `first` carries the id made by the
    // second opening, not its own earlier one.
    EXPECT_EQ(providers[0]->tables.back().at("event_join_id"),
              AnalyticsValue(*OpenSchema::JoinIdFor("shop")));
    EXPECT_EQ(manager->GetOpenEvent<PlayerPopupSchema>(), nullptr);
    manager->CloseOpenEvent(OpenSchemaType::Of<PlayerPopupSchema>());
    // The two tables are the install event and the popup. Closing a class with nothing open sends
    // nothing.
    EXPECT_EQ(providers[0]->tables.size(), 2u);
}

TEST_F(AnalyticsManagerTest, KeyedOpenEventsSkipTakenKeys) {
    auto manager = Launch();
    EXPECT_EQ(manager->AddOpenEventWithKey(std::make_shared<GenericEvent>("a")), 0);
    // Joining a key that holds nothing opens an event there, so keys 1 and 2 are taken without
    // going through AddOpenEventWithKey.
    manager->GetOpenOrJoinEventWithKey(OpenSchemaType::Of<GenericEvent>(), 1);
    manager->GetOpenOrJoinEventWithKey(OpenSchemaType::Of<GenericEvent>(), 2);
    // The next key would be 1, but 1 and 2 are taken, so 3 is given.
    EXPECT_EQ(manager->AddOpenEventWithKey(std::make_shared<GenericEvent>("b")), 3);
    manager->CloseOpenEventWithKey(OpenSchemaType::Of<GenericEvent>(), 0);
    // Key 0 is free again after the close, yet it is not reused; keys keep growing.
    EXPECT_EQ(manager->AddOpenEventWithKey(std::make_shared<GenericEvent>("c")), 4);
    EXPECT_EQ(manager->GetOpenEventWithKey<GenericEvent>(4)->EventName(), "c");
    // Asking for a key with the wrong class gives null instead of the event stored there.
    EXPECT_EQ(manager->GetOpenEventWithKey<PlayerPopupSchema>(4), nullptr);
}

TEST_F(AnalyticsManagerTest, JoinWithKeyReplacesAnEventOfAnotherClass) {
    auto manager = Launch();
    const int key = manager->AddOpenEventWithKey(std::make_shared<PlayerPopupSchema>("p"));
    // The key holds a popup, so a join as GenericEvent puts a new event in its place. A second
    // join with the same class returns that same object.
    auto joined = manager->GetOpenOrJoinEventWithKey(OpenSchemaType::Of<GenericEvent>(), key);
    EXPECT_NE(std::dynamic_pointer_cast<GenericEvent>(joined), nullptr);
    EXPECT_EQ(manager->GetOpenOrJoinEventWithKey(OpenSchemaType::Of<GenericEvent>(), key), joined);
}

TEST_F(AnalyticsManagerTest, DebugEventsOpenOnlyInDebugMode) {
    auto manager = Launch();
    EXPECT_EQ(manager->AddOpenDebugEventWithKey(std::make_shared<GenericEvent>("d")), -1);
    manager->AddOpenDebugEvent(std::make_shared<PlayerPopupSchema>("d"));
    EXPECT_EQ(manager->GetOpenEvent<PlayerPopupSchema>(), nullptr);

    StartLaunch();
    // The second switch turns debug mode on. The first failed attempt used up no key, as this is a
    // new manager that starts at 0.
    manager = Launch({"A"}, {}, {true, true});
    EXPECT_EQ(manager->AddOpenDebugEventWithKey(std::make_shared<GenericEvent>("d")), 0);
}

TEST_F(AnalyticsManagerTest, RewardOfferCountGrowsOnTheOneOpenEvent) {
    auto manager = Launch();
    // The first call opens the event and the second finds it, so the count reaches 2 on a single
    // object.
    QvCore::Umbrella::Analytics().IncreaseRewardAdOfferedCount();
    QvCore::Umbrella::Analytics().IncreaseRewardAdOfferedCount();
    EXPECT_EQ(manager->GetOpenEvent<RewardAdOfferedSchema>()->OfferedCount(), 2);
    manager->FlushSession();
    EXPECT_EQ(providers[0]->tables.back().at("app_ad_value"), AnalyticsValue(std::int32_t{2}));
    // This class sends no join id, even though it is an open event.
    EXPECT_FALSE(providers[0]->tables.back().contains("event_join_id"));
}

TEST_F(AnalyticsManagerTest, NamedEventObjectCollectsThroughTheFacadeAndLogsOnClose) {
    auto manager = Launch();
    AnalyticsObjectBase reward("progress_reward");
    reward.AddStringParam(0, "hat");
    reward.AddBoolParam(0, true);
    // The one table is the install event: parameters are only collected until Close() sends them.
    EXPECT_EQ(providers[0]->tables.size(), 1u);
    reward.Close();
    const EventTable& table = providers[0]->tables.back();
    EXPECT_EQ(table.at("event_info_type"), AnalyticsValue(std::string("progress_reward")));
    EXPECT_EQ(table.at("generic_string_0"), AnalyticsValue(std::string("hat")));
    EXPECT_EQ(table.at("generic_bool_0"), AnalyticsValue(true));
    EXPECT_EQ(table.at("event_join_id"), AnalyticsValue(*OpenSchema::JoinIdFor("progress_reward")));
}

TEST_F(AnalyticsManagerTest, EventBuiltBeforeThePlayerExistsCarriesItWhenSent) {
    auto server = std::make_shared<IdentityServer>();
    QvCore::Umbrella::InitialiseServerUmbrella(server, nullptr, nullptr);
    auto manager = Launch({"A", "B"});
    auto event = std::make_shared<SessionSchema>(SessionSchema::State::STARTED);
    // Set after the event was built. The table still has to show it, so the player id must be read
    // at sending time.
    server->playerId = "player-7";
    std::int64_t clock = now;
    // The clock moves by one millisecond on each read, which makes two separate reads of the event
    // visible as two submit times.
    engine::WallClock::SetSource([&clock] { return clock++; });
    manager->AddInstantEvent(event);

    const EventTable& a = providers[0]->tables.back();
    const EventTable& b = providers[1]->tables.back();
    EXPECT_EQ(a.at("game_player_id"), AnalyticsValue(std::string("player-7")));
    EXPECT_EQ(a.at("app_install_id"), AnalyticsValue(std::string("install-1")));
    // With a server present the platform is its edition id.
    EXPECT_EQ(a.at("game_device_platform"), AnalyticsValue(std::string("edition-1")));
    EXPECT_NE(a.at("event_info_submitted"), b.at("event_info_submitted"));
}

TEST_F(AnalyticsManagerTest, DebugProviderKeepsAndAnnouncesTables) {
    DebugProvider debug;
    std::vector<std::string> announced;
    const auto subscription =
        DebugProvider::DebugAnalyticSent().Subscribe([&announced](const EventTable& table) {
            announced.push_back(std::get<std::string>(table.at("event_info_type")));
        });
    SessionSchema event(SessionSchema::State::ENDED);
    debug.LogEvent(event);
    // The announcement source is static and the callback refers to a local vector, so the
    // subscription must end before the test does.
    DebugProvider::DebugAnalyticSent().Unsubscribe(subscription);
    ASSERT_EQ(debug.GetEventList().size(), 1u);
    EXPECT_EQ(debug.GetEventList()[0].at("app_action_context"),
              AnalyticsValue(std::string("ENDED")));
    EXPECT_EQ(announced, (std::vector<std::string>{"app_session"}));
}

}  // namespace
