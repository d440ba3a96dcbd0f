/*
 * Follows tournament settings from the local game server to a running tournament and its results
 * scene. The fixture's constructor gives the server a settings document, and Boot wires up the
 * client, save data, settings manager and metagame links. Once GetGameSettings has fetched the
 * document, the tournament manager can build a tournament from it. The test then loads a results
 * scene, hands its component to the manager, and unloads it again.
 */
#include <memory>
#include <string>

#include <gmock/gmock.h>

#include "app/MetagameLinks.h"
#include "app/MetagameSettings.h"
#include "core/savedata/ProjectBuckets.h"
#include "core/savedata/SaveDataManager.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSource.h"
#include "game/scenes/SceneHandler.h"
#include "metagame/tournaments/TournamentTestTypes.h"
#include "settings/SettingsTestSupport.h"
#include "tools/gameserver/GameServerTest.h"

namespace {

using engine::JsonTree;
using QvGameplay::Tournaments::ITournamentResultsArea;
using tournament_test::Racer;
using tournament_test::RaceResultsArea;
using tournament_test::TournamentManagerBase;

// Supplies the project's own save buckets when the save data manager is initialised; the
// tournament bucket is the only one added here.
struct TournamentBuckets final : QvCore::SaveData::SaveDataManager::IDelegate {
    void CreateProjectBuckets(
        std::vector<std::unique_ptr<QvCore::SaveData::BucketBase>>& bucketsToAdd) override {
        bucketsToAdd.push_back(std::make_unique<BucketTournaments>());
    }
};

// A results-area scene: one root carrying the game's results component.
engine::SceneContent ResultsAreaScene() {
    // Registered as a scene builder and run by the scene code, not called by the test, so the area
    // object appears only with the loaded scene.
    engine::SceneContent content;
    content.roots.push_back(engine::GameObject::CreateDetached("ResultsArea"));
    content.roots.back()->AddComponent<RaceResultsArea>();
    return content;
}

// The program's settings feed and scene link, with the real settings manager asking the local
// game server for the document it serves.
class ServedTournamentsTest : public gameserver_test::GameServerTest {
protected:
    // The base constructor has already started m_game, so the document can be put in place before
    // a client exists to ask for it.
    ServedTournamentsTest() {
        settings_test::RegisterSettingsDocumentOnce();
        JsonTree document = settings_test::SettingsDocument(m_serverNow.load(), "served");
        // Six racers with two out per round leave four after round one and two after round two.
        // The test reads these same numbers back from the tournament manager.
        JsonTree cup = {{"tournamentClientID", "spring-cup"},
                        {"playersEliminatedPerRound", 2},
                        {"playerStartAmount", 6},
                        {"numberOfRounds", 2}};
        document["gameplaySettings"] = {{"tournamentSettings",
                                         {{"tournamentIsActive", true},
                                          {"tournamentResetIndex", 0},
                                          {"tournaments", JsonTree::array({cup})}}}};
        m_game->SetSettings(document);
    }

    void TearDown() override {
        m_manager.reset();
        // The source and the loader are static and would carry over into the next test if they
        // were not cleared.
        TournamentManagerBase::SetSettingsSource({});
        TournamentManagerBase::SetScenarioLoader({});
        GameServerTest::TearDown();
        QvCore::Umbrella::Reset();
    }

    // Has to run before CreatePlayer and TickAndAwait, which use the client made here.
    void Boot() {
        MakeServer(Hosts(), std::make_unique<QvServer::Server::ServerCache>(m_folder.Path()));
        QvCore::Umbrella::InitialiseServerUmbrella(m_server, nullptr, nullptr);
        m_saveData = std::make_shared<QvCore::SaveData::SaveDataManager>("1.0");
        m_saveData->Initialise(&m_buckets);
        auto useCounts = std::make_shared<testing_support::UseCounts>();
        useCounts->boots = 3;
        QvCore::Umbrella::InitialiseCoreUmbrella(m_saveData, useCounts, nullptr, nullptr, nullptr,
                                                 nullptr, nullptr, nullptr, nullptr);
        m_manager = settings_test::MakeManager(m_announced, m_loadingStart, nullptr);
        app::UseMetagameSettings();
        app::LinkMetagameToGame();
    }

    // Save data is initialised with a pointer to this delegate, so it is declared first and
    // destroyed after the m_saveData member.
    TournamentBuckets m_buckets;
    std::shared_ptr<QvCore::SaveData::SaveDataManager> m_saveData;
    std::shared_ptr<settings_test::GameSettingsManager> m_manager;
    settings_test::Announced m_announced;
    // Initialised from m_announced.updates, so it must stay declared below m_announced.
    settings_test::UpdateCounter m_updates{m_announced.updates};
    std::int64_t m_loadingStart = -1;
};

TEST_F(ServedTournamentsTest, ServedSettingsStartATournamentAndItsResultsAreaComesAndGoes) {
    Boot();
    CreatePlayer();
    tournament_test::RaceTournamentManager* tournaments = tournament_test::MakeRaceManager();
    EXPECT_FALSE(tournaments->IsActive());
    // With no settings yet, the call leaves the manager without a tournament instead of failing.
    tournaments->PopulateNewTournamentData(true);
    EXPECT_FALSE(tournaments->HasActiveTournament());

    // This only asks for the settings; they arrive during the tick, and the single update shows
    // they were announced once.
    m_manager->GetGameSettings();
    TickAndAwait();
    ASSERT_EQ(m_announced.updates, 1);
    EXPECT_TRUE(tournaments->IsActive());
    tournaments->PopulateNewTournamentData(true);
    EXPECT_EQ(tournaments->GetCurrentTournamentClientID(), "spring-cup");
    EXPECT_EQ(tournaments->GetFinalRound(), 2);
    EXPECT_EQ(tournaments->GetEliminationAmount(), 2);
    const std::vector<Racer> field = tournaments->GetCompetitorData<Racer>();
    EXPECT_EQ(field.size(), 6u);

    // The builder's name, the last part of the build list path and the scene reference must all be
    // the same, "TournamentResults", for the load to find this scene.
    engine::RegisterSceneBuilder("TournamentResults", ResultsAreaScene);
    ASSERT_TRUE(engine::SceneManager::SetBuildList({"Scenes/Tests/TournamentResults"}));
    tournaments->m_resultsAreaScene = QvGameplay::SceneReference("TournamentResults");
    int loaded = 0;
    tournaments->LoadTournamentArea([&loaded] { ++loaded; });
    // Loading is spread over frames: the callback has not run when LoadTournamentArea returns.
    EXPECT_EQ(loaded, 0);
    Frames(4);
    EXPECT_EQ(loaded, 1);
    EXPECT_THAT(SceneHandler::Instance()->GetLoadedSceneNames().at(
                    TournamentManagerBase::TOURNAMENT_AREA_KEY),
                ::testing::ElementsAre("TournamentResults"));
    engine::GameObject* areaObject = engine::GameObject::Find("ResultsArea");
    ASSERT_NE(areaObject, nullptr);
    auto* area = areaObject->GetComponent<RaceResultsArea>();
    // The test links the area to the manager by hand; GetResultsArea then returns it as the type
    // asked for.
    tournaments->SetResultsArea(area);
    ITournamentResultsArea<Racer>* results =
        tournaments->GetResultsArea<ITournamentResultsArea<Racer>>();
    ASSERT_EQ(results, area);
    results->HandleNonPlayerObjects(field);
    results->HandlePlayerObject(Racer("Me", -1, 0));
    EXPECT_EQ(area->others, 6);
    EXPECT_EQ(area->players, 1);
    // The area is not of this type, so the answer is null and not a wrongly cast pointer.
    EXPECT_EQ(tournaments->GetResultsArea<tournament_test::RaceTournamentManager>(), nullptr);

    int unloaded = 0;
    tournaments->UnloadTournamentArea([&unloaded] { ++unloaded; });
    Frames(4);
    EXPECT_EQ(unloaded, 1);
    // Unloading runs its own callback and must not call the load callback a second time.
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(engine::GameObject::Find("ResultsArea"), nullptr);
    EXPECT_FALSE(SceneHandler::Instance()->GetLoadedSceneNames().contains(
        TournamentManagerBase::TOURNAMENT_AREA_KEY));
    // The test never clears the link it set, so null here shows that the manager does not hand out
    // an area whose scene is gone.
    EXPECT_EQ(tournaments->GetResultsArea<ITournamentResultsArea<Racer>>(), nullptr);
}

}  // namespace
