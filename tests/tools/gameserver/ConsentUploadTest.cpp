/*
 * Checks over real HTTPS that a settings-updated event makes the consent manager upload the
 * device's tracking choice, and that the game server stores it for the player. StartRun builds one
 * run: core services, server client, device settings, then the manager. The test fires the event
 * and ticks the queue until the reply is handled. The game server outlives a run, so a second
 * StartRun acts as a later launch.
 */
#include <memory>
#include <string>

#include "core/events/GameSettingsEvents.h"
#include "core/facade/Umbrella.h"
#include "core/savedata/SaveDataManager.h"
#include "server/PlayerTestSupport.h"
#include "services/gdpr/GDPRManager.h"
#include "tests/tools/gameserver/GameServerTest.h"

namespace gameserver_test {
namespace {

using QvCore::Umbrella;

// The consent manager of a run whose player exists on the local game server.
class ConsentUploadTest : public GameServerTest {
protected:
    void TearDown() override {
        m_manager.reset();
        GameServerTest::TearDown();
        Umbrella::Reset();
    }

    void StartRun(const std::string& advertisingId) {
        m_manager.reset();
        Umbrella::Reset();
        Umbrella::InitialiseCoreUmbrella(QvCore::SaveData::SaveDataManager::CreateForStartup({}),
                                         nullptr, m_device, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr);
        MakeServer(Hosts());
        Umbrella::InitialiseServerUmbrella(m_server, nullptr, nullptr);
        m_device->settings = QvCore::Device::DeviceSettings();
        // The flag is the same in both runs, so only the advertising id decides between
        // "consented" and "refused" here.
        m_device->settings.SetAdvertisingInfo(advertisingId, true);
        m_manager = QvGDPR::GDPR::GDPRManager::CreateForStartup(nullptr, m_device);
    }

    server_test::TestDeviceSettingsManager* m_device =
        engine::GameObject::Create("Device")
            ->AddComponent<server_test::TestDeviceSettingsManager>();
    std::shared_ptr<QvGDPR::GDPR::GDPRManager> m_manager;
};

TEST_F(ConsentUploadTest, ASettingsUpdateStoresTheDeviceConsentOnTheServer) {
    StartRun("38400000-8cf0-11bd-b23e-10b96e40000d");
    const std::string player = CreatePlayer();
    ASSERT_FALSE(player.empty());
    // Player creation has already been counted, so before + 1 means the event caused exactly one
    // request.
    const std::size_t before = ReceivedCount();
    QvGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    TickAndAwait();
    ASSERT_EQ(ReceivedCount(), before + 1);
    const ReceivedRequest sent = m_game->Received().back();
    EXPECT_EQ(sent.method + " " + sent.path, "PUT /gdpr/consent");
    EXPECT_EQ(sent.signature, ReceivedRequest::Signature::Valid);
    // request_data travels as a JSON string inside the JSON payload, so it needs a second parse
    // before its args can be read.
    const JsonTree requestData = JsonTree::parse(sent.payload["request_data"].get<std::string>());
    EXPECT_EQ(requestData["args"]["consent_list"],
              JsonTree::parse(R"([{"consent_id": "device_constent", "status": "consented",
                                   "device_time": )" +
                              std::to_string(kNow) + "}]"));
    auto consents = m_game->Data().Consents(player);
    ASSERT_EQ(consents.size(), 1u);
    EXPECT_EQ(consents[0].status, "consented");
    EXPECT_EQ(consents[0].deviceTime, kNow);

    // A later run on a device that now refuses tracking: the refusal and its time replace it.
    m_now += 60'000;
    // CreatePlayer is not called again: the new client goes on as the first run's player, so the
    // upload must replace that player's one record instead of adding a second.
    StartRun("00000000-0000-0000-0000-000000000000");
    QvGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    TickAndAwait();
    consents = m_game->Data().Consents(player);
    ASSERT_EQ(consents.size(), 1u);
    EXPECT_EQ(consents[0].consentId, "device_constent");
    EXPECT_EQ(consents[0].status, "refused");
    EXPECT_EQ(consents[0].deviceTime, kNow + 60'000);
}

}  // namespace
}  // namespace gameserver_test
