/*
 * Checks the rules behind scores and experience without widgets. Scores are taken up by
 * UpdateScores into a stored best and a run best for the current placement, and only the stored
 * one outlives a restart. Experience compares its XP with a table of targets loaded from a JSON
 * file that the test writes itself, and the manager adds level-up events and optional saving.
 * Tables are written before the component that uses them is woken.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "metagame/progression/ExperienceManager.h"
#include "metagame/progression/ProgressionTypes.h"
#include "metagame/progression/ScoreManager.h"
#include "metagame/support/ProgramRuns.h"

namespace {

using QvGameplay::ExpData;
using QvGameplay::Experience;
using QvGameplay::ExperienceManager;
using QvGameplay::ScoreManager;

using ScoreTest = metagame_test::ProgramRunsTest;

TEST_F(ScoreTest, BestsArePerPlacementAndOnlyTheStoredOnesSurviveARestart) {
    Boot();
    ScoreManager* scores = ScoreManager::Instance();
    scores->AddScore(40);
    scores->UpdateScores();
    // Equal to the best, so the second update leaves it at 40.
    scores->SetScore(40);
    scores->UpdateScores();
    EXPECT_EQ(scores->BestScore(), 40);
    scores->ChangePlacement("daily");
    // The new placement counts from 0: its best becomes 70, not 110.
    scores->AddScore(70);
    scores->UpdateScores();
    EXPECT_EQ(scores->GetBestScore(std::string(ScoreManager::DEFAULT)), 40);
    EXPECT_EQ(scores->GetBestScore(), 70);
    scores->ChangePlacement(std::string(ScoreManager::DEFAULT));
    // The run best is kept by placement as well, so back on the default it is 40 and not 70.
    EXPECT_EQ(scores->BestSessionScore(), 40);
    Quit();

    Boot();
    scores = ScoreManager::Instance();
    EXPECT_EQ(scores->BestScore(), 40);
    EXPECT_EQ(scores->BestSessionScore(), 0);
    // Read by name, with no change of placement in this boot.
    EXPECT_EQ(scores->GetBestScore("daily"), 70);
}

// XP tables as data assets in a resource folder of the test's own.
class ExperienceTest : public metagame_test::ProgramRunsTest {
protected:
    ExperienceTest() {
        QvGameplay::RegisterProgressionTypes(engine::TypeRegistry::Global());
        engine::Resources::SetRootFolder(m_resources.Path());
    }

    // targets is the inside of the JSON list, its entries separated by commas. The stream closes
    // with its statement, so the table can be loaded as soon as the reference is returned; the
    // reference leaves out the .asset.json ending.
    engine::AssetRef<ExpData> Table(const std::string& name, const std::string& targets) {
        std::filesystem::create_directories(m_resources / "Xp");
        std::ofstream(m_resources / "Xp" / (name + ".asset.json"))
            << R"({"type": "QvGameplay.ExpData", "levelData": [)" << targets << "]}";
        return engine::AssetRef<ExpData>("Xp/" + name);
    }

    // accumulative chooses how XP is counted: true keeps a running total and reads the targets as
    // totals, false starts each level with what is left over.
    Experience* MakeExperience(bool accumulative, const engine::AssetRef<ExpData>& table) {
        engine::GameObject* object = engine::GameObject::Create("Xp");
        object->SetActive(false);
        Experience* experience = object->AddComponent<Experience>();
        experience->m_xpData = table;
        experience->m_accumulativeXP = accumulative;
        object->SetActive(true);
        return experience;
    }

    std::string kTargets = R"({"nextLevelXP": 100}, {"nextLevelXP": 250}, {"nextLevelXP": 500})";

private:
    testing_support::TempFolder m_resources;
};

TEST_F(ExperienceTest, LevelsRiseOnePerGainOverTheTable) {
    Boot();
    const auto table = Table("Table", kTargets);
    Experience* running = MakeExperience(true, table);
    EXPECT_TRUE(running->GiveXP(120));
    EXPECT_EQ(running->Level(), 1);
    // 120 is past the target of 100 and the next is 250, so progress is (120 - 100) / (250 - 100).
    EXPECT_NEAR(running->CurrentXPNormalized(), 20.0f / 150.0f, 1e-5f);
    EXPECT_TRUE(running->GiveXP(200));
    EXPECT_EQ(running->Level(), 2);

    Experience* burst = MakeExperience(true, table);
    // 600 is past all three targets, yet one gain lifts one level at most. Each gain of 0 lifts
    // one more, up to level 3 at the end of the table, where further gains are refused and the XP
    // stays at 600.
    EXPECT_TRUE(burst->GiveXP(600));
    EXPECT_EQ(burst->Level(), 1);
    EXPECT_TRUE(burst->GiveXP(0));
    EXPECT_TRUE(burst->GiveXP(0));
    EXPECT_EQ(burst->Level(), 3);
    EXPECT_FALSE(burst->GiveXP(1000));
    EXPECT_EQ(burst->CurrentXP(), 600);

    Experience* within = MakeExperience(false, table);
    EXPECT_TRUE(within->GiveXP(120));
    // The level used up 100 of the 120, and the 20 left count against the whole next target of
    // 250.
    EXPECT_EQ(within->CurrentXP(), 20);
    EXPECT_NEAR(within->CurrentXPNormalized(), 20.0f / 250.0f, 1e-5f);
    // Opened before both refusals it has to catch, the negative gain and the gain on a table
    // without entries.
    engine::ScopedLogCapture log;
    EXPECT_FALSE(within->GiveXP(-5));
    EXPECT_EQ(within->CurrentXP(), 20);

    Experience* empty = MakeExperience(true, Table("Empty", ""));
    EXPECT_FALSE(empty->GiveXP(10));
    EXPECT_EQ(empty->Level(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "negative XP"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the XP table has no entry"));
}

TEST_F(ExperienceTest, TheManagerSavesLevelAndXpOnlyWhenAsked) {
    const auto table = Table("Table", kTargets);
    // The round without saving runs over what the first round stored, so it also shows that such a
    // manager does not load: its 120 XP still raise it from 0 to 1.
    for (const bool save : {true, false}) {
        Boot();
        // Used in both boots, so the manager after the restart has the same setting; it is set
        // before the object wakes.
        auto makeManager = [&table, save] {
            engine::GameObject* object = engine::GameObject::Create("Experience");
            object->SetActive(false);
            object->AddComponent<Experience>()->m_xpData = table;
            object->AddComponent<ExperienceManager>()->m_saveBetweenBoots = save;
            object->SetActive(true);
            return ExperienceManager::Instance();
        };
        std::vector<int> levels;
        const auto levelUps = ExperienceManager::LevelUp().Subscribe(
            [&levels](int level) { levels.push_back(level); });
        makeManager()->GiveXP(120);
        EXPECT_THAT(levels, testing::ElementsAre(1));
        // The event is static while levels belongs to this round, so the callback has to go before
        // the round ends.
        ExperienceManager::LevelUp().Unsubscribe(levelUps);
        Quit();

        Boot();
        ExperienceManager* manager = makeManager();
        EXPECT_EQ(manager->Level(), save ? 1 : 0) << save;
        EXPECT_EQ(manager->CurrentXP(), save ? 120 : 0) << save;
        End();
    }
}

}  // namespace
