/*
 * These tests run the level order against levels served by the local game server, including
 * restarts, elapsed time, bad scene names and a failing server. StartRun rebuilds the services in
 * start-up order over one data folder, and UseServerLevels then hands a fresh level source to the
 * level order, which requests the levels. The source's update event is counted in m_updates and
 * the requests seen by the server in LevelRequests, so a test can tell a cached answer from one
 * that was fetched. Time moves when a test adds to m_now, which decides whether the cached answer
 * is still enough.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/facade/Umbrella.h"
#include "core/savedata/SaveDataManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSource.h"
#include "game/levels/GameServerInterface.h"
#include "game/levels/LevelDataPelta.h"
#include "game/levels/LevelOrderManager.h"
#include "game/scenes/SceneHandler.h"
#include "game/scenes/SceneRoot.h"
#include "game/scenes/ScenesTypes.h"
#include "server/PlayerTestSupport.h"
#include "server/cache/ServerCache.h"
#include "server/player/PlayerHandler.h"
#include "tests/tools/gameserver/GameServerTest.h"
#include "tools/gameserver/Fixtures.h"

namespace gameserver_test {
namespace {

using QvCore::Umbrella;
using testing::ElementsAre;
using testing::IsEmpty;

// Each run starts the services as the start-up object does (save data, consent, the server
// client with its cache in the data folder, the player handler), with the game's level types
// registered by its server interface and code-built scenes for the game's level scene names.
class ServerLevelsTest : public GameServerTest {
protected:
    // Scenes have to exist before a level can resolve to them. Six builders are registered under
    // bare names such as "Level01", while the build list receives the full path
    // "Scenes/Levels/Level01".
    void SetUp() override {
        GameServerTest::SetUp();
        RegisterScenesTypes(engine::TypeRegistry::Global());
        std::vector<std::string> paths;
        for (const char* scene :
             {"Level01", "Level02", "Level03", "Level04", "Level05", "Level06"}) {
            // The builder runs later, when the scene is loaded, so it keeps its own copy of the
            // name; "Level01" yields a root object called "Level01Root".
            engine::RegisterSceneBuilder(scene, [name = std::string(scene)] {
                engine::SceneContent content;
                content.roots.push_back(engine::GameObject::CreateDetached(name + "Root"));
                content.roots.back()->AddComponent<SceneRoot>();
                return content;
            });
            paths.push_back(std::string("Scenes/Levels/") + scene);
        }
        ASSERT_TRUE(engine::SceneManager::SetBuildList(paths));
    }

    // The source and the handler were made on top of the server client, so they are let go before
    // the base fixture and the umbrella are taken down.
    void TearDown() override {
        m_source.reset();
        m_handler.reset();
        GameServerTest::TearDown();
        Umbrella::Reset();
    }

    // Objects of the previous run are released first, then the services are built in order of
    // need: the handler is initialised with the server, and the server umbrella takes both. The
    // save data, the consent and the cache folder are in place before the first request.
    void StartRun() {
        m_source.reset();
        m_handler.reset();
        Umbrella::Reset();
        Umbrella::InitialiseCoreUmbrella(QvCore::SaveData::SaveDataManager::CreateForStartup({}),
                                         nullptr, m_device, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr);
        Umbrella::InitialiseGDPRUmbrella(m_consent);
        // The level types are registered before the client and its cache are created, so they are
        // known by the time cached levels are wanted.
        m_interface->RegisterServerObjects();
        MakeServer(Hosts(), std::make_unique<QvServer::Server::ServerCache>(m_folder.Path()));
        m_handler = std::make_shared<QvServer::Server::PlayerHandler>();
        m_handler->Initialise(*m_server, m_device, nullptr);
        Umbrella::InitialiseServerUmbrella(m_server, nullptr, m_handler);
    }

    // A server level source handed to the level order, which asks for the levels.
    LevelOrderManager& UseServerLevels() {
        // The subscription precedes SetLevelSource because a cached answer raises the update
        // during that call; subscribing afterwards would miss it.
        m_source = std::make_shared<LevelDataPelta>();
        m_source->SubscribeLevelsUpdated([this] { ++m_updates; });
        LevelOrderManager& order = *LevelOrderManager::Instance();
        order.SetOrder(LevelOrderType::LEVELS_WITH_STAGES);
        order.SetLevelSource(m_source);
        return order;
    }

    // Counting by path keeps the player's creation and other traffic out of the number.
    std::size_t LevelRequests() const {
        std::size_t count = 0;
        for (const ReceivedRequest& received : m_game->Received()) {
            count += received.path == "/crateloft/levels" ? 1 : 0;
        }
        return count;
    }

    server_test::TestDeviceSettingsManager* m_device =
        engine::GameObject::Create("Device")
            ->AddComponent<server_test::TestDeviceSettingsManager>();
    GameServerInterface* m_interface =
        engine::GameObject::Create("Startup")->AddComponent<GameServerInterface>();
    std::shared_ptr<server_test::RecordingConsent> m_consent =
        std::make_shared<server_test::RecordingConsent>();
    std::shared_ptr<QvServer::Server::PlayerHandler> m_handler;
    std::shared_ptr<LevelDataPelta> m_source;
    // Runs on across StartRun calls within a test, which is why the expected values climb from 1
    // to 4 instead of starting again.
    int m_updates = 0;
};

TEST_F(ServerLevelsTest, AFreshInstallGetsItsLevelsAndARestartAnswersFromTheCacheFirst) {
    StartRun();
    TickAndAwait();
    ASSERT_FALSE(m_server->GetPlayerID().empty());
    LevelOrderManager& order = UseServerLevels();
    // Handing over the source merely asks for the levels; with an empty cache nothing is there
    // until the next ticks bring the answer.
    EXPECT_EQ(order.GetlevelCount(), 0);
    TickAndAwait();

    EXPECT_EQ(m_updates, 1);
    EXPECT_EQ(LevelRequests(), 1u);
    EXPECT_EQ(m_game->Received().back().signature, ReceivedRequest::Signature::Valid);
    ASSERT_EQ(order.GetlevelCount(), 3);
    // The three levels have 2, 1 and 3 stages, six in all, matching the six scenes: stage 1 of
    // level 0 is "Level02" and stage 2 of level 2 is "Level06".
    EXPECT_EQ(order.GetStageCount(0), 2);
    EXPECT_EQ(order.GetStageCount(1), 1);  // from its "minigame_ids"
    EXPECT_EQ(order.GetStageCount(2), 3);
    EXPECT_EQ(order.GetServerLevelData(1, 0).Value()->levelType, "End_Stage");
    const std::vector<std::string> scenes = order.GetScenes(0, 1);
    EXPECT_THAT(scenes, ElementsAre("Level02"));
    // Loading takes effect over the following frames, so two are run before the scene is looked
    // up.
    SceneHandler::Instance()->LoadScenario(LevelOrderManager::GetSenarioKey(0, 1), scenes, {});
    Frames(2);
    EXPECT_NE(engine::SceneManager::GetSceneByName("Level02"), nullptr);
    m_server->DoOnApplicationPause(true);

    // A restart within the cache time-out: the cached answer is the answer, nothing is sent.
    StartRun();
    LevelOrderManager& again = UseServerLevels();
    // No tick has run since StartRun, so this second update can come from nothing but the cache
    // left by the first run.
    EXPECT_EQ(m_updates, 2);
    EXPECT_EQ(again.GetlevelCount(), 3);
    EXPECT_THAT(again.GetScenes(2, 2), ElementsAre("Level06"));
    TickAndAwait();
    EXPECT_EQ(LevelRequests(), 1u);

    // Later the cached answer comes first and the server's follows.
    m_now += 6000;
    UseServerLevels();
    // Again checked before a tick: the third update is the cached answer. The fourth, after the
    // ticks, goes with the second request counted below.
    EXPECT_EQ(m_updates, 3);
    TickAndAwait();
    EXPECT_EQ(m_updates, 4);
    EXPECT_EQ(LevelRequests(), 2u);
    EXPECT_EQ(again.GetlevelCount(), 3);
}

TEST_F(ServerLevelsTest, ServerSceneNamesOutsideTheBuildListLoadNothingAndAFailureKeepsTheLevels) {
    gameserver::Json levels = gameserver::LevelsResources(kNow);
    // The first level gets a path-like name, a name with no scene and a good one, in that order,
    // so a good stage is shown to work after two bad ones.
    levels["hits"]["level_01"]["stage_ids"] = {"../x", "Unknown", "Level01"};
    m_game->SetLevels(levels);
    StartRun();
    TickAndAwait();
    LevelOrderManager& order = UseServerLevels();
    TickAndAwait();
    // Bad names keep their places as stages. The count stays 3 and "Level01" stays at index 2,
    // while indexes 0 and 1 give empty scene lists.
    ASSERT_EQ(order.GetStageCount(0), 3);
    EXPECT_THAT(order.GetScenes(0, 0), IsEmpty());
    EXPECT_THAT(order.GetScenes(0, 1), IsEmpty());
    EXPECT_THAT(order.GetScenes(0, 2), ElementsAre("Level01"));

    m_game->Faults().Add({"/crateloft/levels", Fault::Status(500), 1});
    // The time-out has to pass first, otherwise GetLevels could be answered from the cache and the
    // fault would not be met.
    m_now += 6000;
    m_source->GetLevels();
    TickAndAwait();
    // The second request proves that the failing answer was really received, so the levels checked
    // next have outlived it.
    EXPECT_EQ(LevelRequests(), 2u);
    EXPECT_EQ(order.GetlevelCount(), 3);
    EXPECT_THAT(order.GetScenes(0, 2), ElementsAre("Level01"));
}

}  // namespace
}  // namespace gameserver_test
