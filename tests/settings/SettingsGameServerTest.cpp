/*
 * Runs the settings manager and the loading screen's wait together against a local game server,
 * from boot to the arrival of the settings. Boot builds the server client, use counts, load
 * manager and settings manager in turn, and CreatePlayer gives requests a player to be sent for.
 * StartWait runs the first frame of the wait, and TickAndAwait then lets the answer arrive.
 * Calling Boot again plays a restart: the services are new, but the cache folder and the counts in
 * m_announced carry over.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/gamecore/QvLoadGameSettings.h"
#include "core/gamecore/QvLoadManager.h"
#include "server/events/ServerEvents.h"
#include "settings/SettingsReaders.h"
#include "settings/SettingsTestSupport.h"
#include "tools/gameserver/GameServerTest.h"

namespace settings_test {
namespace {

using QvGameCore::LoadGame::QvLoadGameSettings;

// The settings manager and the start-up wait for the settings against the local game server,
// on the second boot, with the server cache in the test's folder.
class SettingsGameServerTest : public gameserver_test::GameServerTest {
protected:
    SettingsGameServerTest() {
        RegisterSettingsDocumentOnce();
        QvLoadGameSettings::SetSubsequentBootTimeoutSource(
            &QvGameSettings::Readers::SubsequentBootTimeout);
        JsonTree document = SettingsDocument(m_serverNow.load(), "served");
        // These 5000 ms become the 5 second wait once the document is cached; before that the wait
        // falls back to 1 second.
        document["loadGameSettings"] = {{"timeoutOnSubsequentBoots", 5000}};
        m_game->SetSettings(document);
    }

    void TearDown() override {
        m_manager.reset();
        // The timeout source is static, so it is cleared here to keep it from reaching tests that
        // run later in the process.
        QvLoadGameSettings::SetSubsequentBootTimeoutSource({});
        GameServerTest::TearDown();
        QvCore::Umbrella::Reset();
    }

    // The game's services as start-up makes them, up to the settings manager; again after a
    // restart.
    void Boot() {
        m_manager.reset();
        QvCore::Umbrella::Reset();
        // The same folder is used at each boot, which is how a second boot finds the document
        // cached by the first.
        MakeServer(Hosts(), std::make_unique<QvServer::Server::ServerCache>(m_folder.Path()));
        QvCore::Umbrella::InitialiseServerUmbrella(m_server, nullptr, nullptr);
        m_useCounts = InstallUseCounts();
        m_loadManager = std::make_shared<QvGameCore::LoadGame::QvLoadManager>();
        QvCore::Umbrella::InitialiseGameCoreUmbrella(m_loadManager);
        m_manager = MakeManager(m_announced, m_loadingStart, nullptr);
    }

    // The loading screen's wait, from its first frame.
    QvLoadGameSettings* StartWait() {
        auto* wait =
            engine::GameObject::Create("LoadingScreen")->AddComponent<QvLoadGameSettings>();
        Frames(1);
        return wait;
    }

    std::shared_ptr<GameSettingsManager> m_manager;
    std::shared_ptr<testing_support::UseCounts> m_useCounts;
    std::shared_ptr<QvGameCore::LoadGame::QvLoadManager> m_loadManager;
    Announced m_announced;
    // Declared after m_announced because it binds to its counter. It listens to the event and not
    // to one manager, so it keeps counting after a second Boot.
    UpdateCounter m_updates{m_announced.updates};
    std::int64_t m_loadingStart = -1;
};

TEST_F(SettingsGameServerTest, NewSettingsEndTheSplashWaitAndReachEveryListener) {
    Boot();
    CreatePlayer();
    int otherListener = 0;
    UpdateCounter other(otherListener);
    QvLoadGameSettings* wait = StartWait();
    // No document is cached yet, so the fallback applies. The tolerance of two frames covers the
    // time already used up by the frame that StartWait ran.
    EXPECT_NEAR(wait->GetTimeRemaining(), 1.0f, 2 * QvLoadGameSettings::MAX_FRAME_SECONDS);
    EXPECT_EQ(m_loadManager->GetRegisteredCount(), 1u);

    TickAndAwait();
    EXPECT_EQ(m_announced.updates, 1);
    EXPECT_EQ(otherListener, 1);
    EXPECT_EQ(m_loadManager->GetRegisteredCount(), 0u);
    EXPECT_EQ(m_manager->GetGameSettings()->abGroup, "served");
}

TEST_F(SettingsGameServerTest, AfterARestartTheCachedDocumentIsCurrentAtOnce) {
    Boot();
    CreatePlayer();
    m_manager->GetGameSettings();
    TickAndAwait();
    ASSERT_EQ(m_announced.updates, 1);

    // Moves the server clock on and dates the document with the new time, so that it is newer than
    // the cached one and replaces it.
    JsonTree newer = SettingsDocument(m_serverNow += 1000, "newer");
    m_game->SetSettings(newer);
    Boot();
    // The wait reads the cached document's timeout on its first frame, before any answer.
    QvLoadGameSettings* wait = StartWait();
    EXPECT_NEAR(wait->GetTimeRemaining(), 5.0f, 2 * QvLoadGameSettings::MAX_FRAME_SECONDS);
    EXPECT_EQ(m_manager->GetGameSettings()->abGroup, "served");
    EXPECT_EQ(m_announced.updates, 1);

    TickAndAwait();
    EXPECT_EQ(m_announced.updates, 2);
    EXPECT_EQ(m_manager->GetGameSettings()->abGroup, "newer");
}

TEST_F(SettingsGameServerTest, ANewPlayerRequestsAtOnceAfterAReadThatCouldNotBeSent) {
    Boot();
    // Without a player the read cannot be sent, and the server receives nothing. It must also
    // leave no refresh period behind, or the request below would be held back.
    m_manager->GetGameSettings();
    TickAndAwait();
    EXPECT_EQ(m_announced.updates, 0);
    EXPECT_EQ(ReceivedCount(), 0u);

    CreatePlayer();
    // No read is made between this event and the update check, so the event itself has to trigger
    // the request.
    QvServer::Events::ServerEvents::SendNewPlayerEvent({});
    TickAndAwait();
    EXPECT_EQ(m_announced.updates, 1);
    EXPECT_EQ(m_manager->GetGameSettings()->abGroup, "served");
}

}  // namespace
}  // namespace settings_test
