/*
 * Takes the player handler through a first launch and a restart against the local game server. The
 * first run has no player, so the handler creates one; a consent is then uploaded, and the second
 * run fetches the same player and passes the stored consent to the consent service. The event
 * subscriptions and the server's request log outlive StartRun, so the last expectations cover both
 * runs in order.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/facade/Umbrella.h"
#include "core/savedata/SaveDataManager.h"
#include "server/PlayerTestSupport.h"
#include "server/events/ServerEvents.h"
#include "server/player/PlayerHandler.h"
#include "server/requests/GDPR.h"
#include "tests/tools/gameserver/GameServerTest.h"

namespace gameserver_test {
namespace {

using QvCore::Umbrella;
using QvServer::Events::ServerEvents;
using QvServer::Server::PlayerHandler;
using testing::ElementsAre;

// Each run starts the services the player handler uses, then the server client and the handler,
// as the start-up object does.
class PlayerAccountTest : public GameServerTest {
protected:
    void TearDown() override {
        m_handler.reset();
        GameServerTest::TearDown();
        Umbrella::Reset();
    }

    void StartRun() {
        // The fixture and Umbrella each hold the old handler, so both let go of it before
        // MakeServer replaces the client it was initialised with.
        m_handler.reset();
        Umbrella::Reset();
        Umbrella::InitialiseCoreUmbrella(QvCore::SaveData::SaveDataManager::CreateForStartup({}),
                                         nullptr, m_device, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr);
        Umbrella::InitialiseGDPRUmbrella(m_consent);
        MakeServer(Hosts());
        m_handler = std::make_shared<PlayerHandler>();
        // Initialise takes the client by reference, so MakeServer has to come first.
        m_handler->Initialise(*m_server, m_device, nullptr);
        Umbrella::InitialiseServerUmbrella(m_server, nullptr, m_handler);
    }

    // Method and path of each request in the server's log, such as "POST /users", in the log's
    // order and across runs.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const ReceivedRequest& received : m_game->Received()) {
            paths.push_back(received.method + " " + received.path);
        }
        return paths;
    }

    server_test::TestDeviceSettingsManager* m_device =
        engine::GameObject::Create("Device")
            ->AddComponent<server_test::TestDeviceSettingsManager>();
    std::shared_ptr<server_test::RecordingConsent> m_consent =
        std::make_shared<server_test::RecordingConsent>();
    std::shared_ptr<PlayerHandler> m_handler;
    std::vector<std::string> m_heardPlayers;
    // Subscribed when the fixture is built, before a StartRun can raise an event. Both
    // subscriptions are declared after m_heardPlayers, which their callbacks write to, so they are
    // destroyed before it.
    QvCore::Events::ScopedSubscription m_newPlayer{
        ServerEvents::NewPlayer(), ServerEvents::NewPlayer().Subscribe([this](auto player) {
            m_heardPlayers.push_back("new " + player->objectID);
        })};
    QvCore::Events::ScopedSubscription m_gotPlayer{
        ServerEvents::GotPlayer(), ServerEvents::GotPlayer().Subscribe([this](auto player) {
            m_heardPlayers.push_back("got " + player->objectID);
        })};
};

TEST_F(PlayerAccountTest, AFreshInstallCreatesItsPlayerAndARestartFetchesItWithItsConsent) {
    StartRun();
    // The test queues nothing itself: the creation request comes from the handler that StartRun
    // initialised.
    TickAndAwait();
    const std::string player = m_server->GetPlayerID();
    ASSERT_FALSE(player.empty());
    EXPECT_THAT(m_heardPlayers, ElementsAre("new " + player));
    ASSERT_EQ(m_game->Received().size(), 1u);
    EXPECT_EQ(m_game->Received()[0].payload["locale"], "en_GB");

    using QvServer::Requests::GDPR;
    GDPR::Update(
        GDPR::GDPROptions({std::make_shared<QvServer::Requests::GDPRConsentRecord::Element>(
            "device_constent", "consented", kNow)}),
        m_heard.Error("consent"), m_heard.Finished("consent"), {});
    TickAndAwait();
    EXPECT_THAT(m_heard.calls, ElementsAre("finished:consent"));

    StartRun();
    TickAndAwait();
    // A single POST /users over both runs shows that the restart kept its player instead of
    // creating another.
    EXPECT_THAT(Paths(), ElementsAre("POST /users", "PUT /gdpr/consent", "GET /users/" + player));
    EXPECT_EQ(m_game->Received().back().signature, ReceivedRequest::Signature::Valid);
    EXPECT_THAT(m_heardPlayers, ElementsAre("new " + player, "got " + player));
    EXPECT_EQ(m_handler->GetPlayer()->objectID, player);
    EXPECT_THAT(m_consent->records, ElementsAre("device_constent=consented"));
}

}  // namespace
}  // namespace gameserver_test
