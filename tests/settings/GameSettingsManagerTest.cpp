/*
 * Drives a settings manager through reads, clock steps and queue ticks, and checks when it asks
 * the network, which document it holds as current and what it announces. A test puts a reply in
 * m_reply, usually through Serve, builds the server and manager with Start, and then reads. A read
 * gives what is known at that moment, and Tick lets the answer come in. Outcomes show in
 * m_settingsRequests, in the counts and reports of m_announced, and in abGroup, which tells the
 * served documents apart. m_manager is null until Start or Restart has run.
 */
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/events/GameSettingsEvents.h"
#include "settings/SettingsTestSupport.h"

namespace settings_test {
namespace {

using server_test::TwoLevelReply;
using testing::ElementsAre;
using testing::Pair;

// The built-in document of a test.
class FixedDefaults final : public GameSettingsManager::IDelegate {
public:
    std::shared_ptr<Settings> GetGameSettings() override { return document; }
    std::shared_ptr<Settings> document;
};

// A manager over a server with a player and a cache, on a stepped epoch clock; the scripted
// network answers "games-settings" with `m_reply` after `m_replyDelay` real seconds.
class GameSettingsManagerTest : public server_test::ServerTest {
protected:
    GameSettingsManagerTest() {
        RegisterSettingsDocumentOnce();
        // The responder looks at m_reply and m_replyDelay when a request arrives, so a test can
        // change both between requests. The HTTP status stays 200 for settings requests; a failure
        // is scripted inside the body. Other URLs get 404 and are not counted.
        m_transport->SetResponder([this](const engine::HttpRequest& request) {
            if (request.url.find("/games-settings") == std::string::npos) {
                return engine::ScriptedReply{.status = 404};
            }
            ++m_settingsRequests;
            return engine::ScriptedReply{
                .status = 200, .body = m_reply, .delaySeconds = m_replyDelay};
        });
        Serve(SettingsDocument(100, "first"));
    }

    // The manager's callbacks refer to m_announced and m_loadingStart, which are declared after
    // m_manager and so destroyed before it. Dropping the fixture's pointer here avoids relying on
    // member order.
    void TearDown() override {
        m_manager.reset();
        ServerTest::TearDown();
        QvCore::Umbrella::Reset();
    }

    void Serve(const JsonTree& document) {
        m_reply = TwoLevelReply(200, SettingsResources(document));
    }

    void Start(GameSettingsManager::IDelegate* defaults = nullptr) {
        engine::Preferences::SetString("authPlayerId", "p1");
        engine::ProtectedStorage(SecretsFile()).SetString("authCreationKey", kCreationKey);
        // The player id and key are stored before the server is made, so that it is built with a
        // player already present.
        MakeServer(server_test::LoopbackHosts(),
                   std::make_unique<QvServer::Server::ServerCache>(m_folder.Path()));
        QvCore::Umbrella::InitialiseServerUmbrella(m_server, nullptr, nullptr);
        m_useCounts = InstallUseCounts();
        Restart(defaults);
    }

    // A new manager over the same server and cache, as after a restart of the game.
    void Restart(GameSettingsManager::IDelegate* defaults = nullptr) {
        // m_announced is not cleared, so counts run on across a restart and a test must compare
        // with the total so far.
        m_manager.reset();
        m_manager = MakeManager(m_announced, m_loadingStart, defaults);
    }

    // This is a real read, so it can itself start a request when one is due.
    std::string CurrentGroup() { return m_manager->GetGameSettings()->abGroup; }

    // A read, then queue ticks until its answer has been handled.
    void ReadAndAnswer() {
        m_manager->GetGameSettings();
        Tick(2);
    }

    std::shared_ptr<GameSettingsManager> m_manager;
    std::shared_ptr<testing_support::UseCounts> m_useCounts;
    Announced m_announced;
    // Must stay below m_announced, because it binds a reference to that struct's counter while the
    // fixture is being constructed.
    UpdateCounter m_updates{m_announced.updates};
    // The manager gets this by reference, so a new value takes effect without a restart. The value
    // -1 means that no loading wait is running.
    std::int64_t m_loadingStart = -1;
    std::string m_reply;
    double m_replyDelay = 0.0;
    int m_settingsRequests = 0;
};

TEST_F(GameSettingsManagerTest, WithoutServerTheReadGivesTheBuiltInOrConstructorDefaults) {
    Announced announced;
    // A named variable is needed here: MakeManager captures the start time by reference, and a
    // temporary made from a literal would be gone before the manager used it.
    const std::int64_t noWait = -1;
    std::shared_ptr<GameSettingsManager> manager = MakeManager(announced, noWait, nullptr);
    const std::shared_ptr<Settings> defaults = manager->GetGameSettings();
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->abGroup, "default");
    EXPECT_TRUE(defaults->ratingsSettings->native);
    EXPECT_FALSE(defaults->loadGameSettings);
    // Compares pointers, not contents: a second read hands out the same default object instead of
    // building another.
    EXPECT_EQ(manager->GetGameSettings(), defaults);

    FixedDefaults builtIn;
    builtIn.document = std::make_shared<Settings>();
    builtIn.document->abGroup = "built-in";
    manager = MakeManager(announced, noWait, &builtIn);
    EXPECT_EQ(manager->GetGameSettings(), builtIn.document);
    EXPECT_EQ(announced.updates, 0);
}

TEST_F(GameSettingsManagerTest, RequestsOncePerRefreshPeriodAndNeverTwiceAtOnce) {
    Start();
    EXPECT_EQ(CurrentGroup(), "default");  // the read does not wait
    Tick(2);
    EXPECT_EQ(m_settingsRequests, 1);
    EXPECT_EQ(CurrentGroup(), "first");
    EXPECT_EQ(m_announced.updates, 1);
    ASSERT_EQ(m_transport->Sent().size(), 1u);
    // The arguments travel in the signed request data: {"limit":1000,"sort_by":"new"}.
    EXPECT_THAT(m_transport->Sent()[0].url,
                testing::HasSubstr("%7b%22limit%22%3a1000%2c%22sort_by%22%3a%22new%22%7d"));

    // Exactly the delay later is still inside the period, so the count stays at 1. The limit is
    // passed only by the extra step of 1 below.
    m_now += GameSettingsManager::GAME_SETTINGS_REQUEST_DELAY;
    ReadAndAnswer();
    EXPECT_EQ(m_settingsRequests, 1);

    // One millisecond later the read requests; reads while it is pending do not.
    m_now += 1;
    Serve(SettingsDocument(200, "second"));
    // The delay keeps the answer away while the two extra reads run. With an immediate reply they
    // could meet a finished request, and the refresh period alone would hold them back.
    m_replyDelay = 1.0;
    m_manager->GetGameSettings();
    Tick();
    m_manager->GetGameSettings();
    m_manager->GetGameSettings();
    Tick(3);
    EXPECT_EQ(m_settingsRequests, 2);
    EXPECT_EQ(m_announced.updates, 2);
    EXPECT_EQ(CurrentGroup(), "second");
}

TEST_F(GameSettingsManagerTest, AnErrorReplyIsRetriedOnTheNextRead) {
    // The 404 is in the reply body while HTTP still reports 200, so this covers an error told by
    // the server and not a failed transfer.
    m_reply = TwoLevelReply(404, {}, {}, "nope");
    Start();
    ReadAndAnswer();
    EXPECT_EQ(m_settingsRequests, 1);
    EXPECT_EQ(m_announced.updates, 0);

    Serve(SettingsDocument(100, "first"));
    // The clock has not moved since the failed request. A second request therefore shows that an
    // error does not start the refresh period.
    ReadAndAnswer();
    EXPECT_EQ(m_settingsRequests, 2);
    EXPECT_EQ(CurrentGroup(), "first");
}

TEST_F(GameSettingsManagerTest, ARefusedDocumentIsStillAnnouncedWithTheCachedOneCurrent) {
    Start();
    ReadAndAnswer();
    // The document carries the same updated_on, 100, as the cached one, so it does not count as
    // newer. The update and the report still go out, which brings both totals to 2, while abGroup
    // stays "first".
    Serve(SettingsDocument(100, "same time"));
    m_now += GameSettingsManager::GAME_SETTINGS_REQUEST_DELAY + 1;
    ReadAndAnswer();
    EXPECT_EQ(m_settingsRequests, 2);
    EXPECT_EQ(m_announced.updates, 2);
    EXPECT_EQ(m_announced.received.size(), 2u);
    EXPECT_EQ(CurrentGroup(), "first");
}

TEST_F(GameSettingsManagerTest, AnAnswerWithoutDocumentKeepsTheCurrentOneAndCountsAsSuccess) {
    // A successful reply with no helper object. The second read below sends nothing, unlike after
    // an error, because this answer starts the refresh period even though nothing is announced.
    m_reply = TwoLevelReply(200, {{"hits", JsonTree::object()}, {"order", JsonTree::array()}});
    Start();
    ReadAndAnswer();
    ReadAndAnswer();
    EXPECT_EQ(m_settingsRequests, 1);
    EXPECT_EQ(m_announced.updates, 0);
    EXPECT_TRUE(m_announced.received.empty());
    EXPECT_EQ(CurrentGroup(), "default");
}

TEST_F(GameSettingsManagerTest, ACachedAnswerIsCurrentAtOnceAndOnlyTheNetworkAnswerIsAnnounced) {
    Start();
    ReadAndAnswer();
    Restart();
    // Served before the first read of the new manager, since that read both takes the cached
    // document and starts the request that brings this one.
    Serve(SettingsDocument(200, "newer"));
    EXPECT_EQ(CurrentGroup(), "first");  // from the cache, during the read
    EXPECT_EQ(m_announced.updates, 1);
    EXPECT_TRUE(m_manager->HasSettings());
    Tick(2);
    EXPECT_EQ(m_settingsRequests, 2);
    EXPECT_EQ(m_announced.updates, 2);
    EXPECT_EQ(CurrentGroup(), "newer");
}

TEST_F(GameSettingsManagerTest, ReportedDurationLeavesOutPausesAndIsZeroWithoutTheWait) {
    Start();
    // The wait lasts 1000 + 5000 + 500 = 6500 ms on the clock. The 5000 between pause and resume
    // are taken off, which leaves the 1500 expected below; the 3 beside it is the boot count set
    // by InstallUseCounts.
    m_loadingStart = m_now;
    m_manager->DoOnApplicationPause(false);  // a resume without a pause adds nothing
    m_now += 1000;
    m_manager->DoOnApplicationPause(true);
    m_now += 5000;
    m_manager->DoOnApplicationPause(false);
    m_now += 500;
    ReadAndAnswer();

    m_loadingStart = -1;
    Serve(SettingsDocument(200, "second"));
    m_now += GameSettingsManager::GAME_SETTINGS_REQUEST_DELAY + 1;
    ReadAndAnswer();
    EXPECT_THAT(m_announced.received, ElementsAre(Pair(1500.0f, 3), Pair(0.0f, 3)));

    // Without use statistics nothing is reported.
    QvCore::Umbrella::Reset();
    // Only the server is put back after the reset, not the use counts. The fixture still owns the
    // manager, so the third document raises the updates to 3 while the reports stay at 2.
    QvCore::Umbrella::InitialiseServerUmbrella(m_server, nullptr, nullptr);
    Serve(SettingsDocument(300, "third"));
    m_now += GameSettingsManager::GAME_SETTINGS_REQUEST_DELAY + 1;
    ReadAndAnswer();
    EXPECT_EQ(m_announced.updates, 3);
    EXPECT_EQ(m_announced.received.size(), 2u);
}

TEST_F(GameSettingsManagerTest, AFailingListenerKeepsTheOthersAndTheReport) {
    auto& updated = QvGameSettings::GameSettingsEvents::GameSettingsUpdated();
    // The throwing listener sits between two counters: m_updates subscribed when the fixture was
    // built, and later subscribes after it. Both reaching 1 shows that the exception stops neither
    // an earlier nor a later listener.
    QvCore::Events::ScopedSubscription thrower(
        updated, updated.Subscribe([] { throw std::runtime_error("listener failed"); }));
    int laterListener = 0;
    UpdateCounter later(laterListener);
    Start();
    ReadAndAnswer();
    EXPECT_EQ(m_announced.updates, 1);
    EXPECT_EQ(laterListener, 1);
    EXPECT_EQ(m_announced.received.size(), 1u);
    EXPECT_EQ(CurrentGroup(), "first");
}

}  // namespace
}  // namespace settings_test
