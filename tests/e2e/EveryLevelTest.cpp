#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "PlaySupport.h"
#include "engine/codec/JsonParse.h"
#include "engine/resource/Resources.h"
#include "game/config/ConfigParams.h"
#include "game/manager/ContainerManager.h"
#include "support/GameSession.h"
#include "support/LevelPlayer.h"
#include "support/TempFolder.h"

namespace {

using testing_support::GameSession;
using testing_support::LevelOutcome;
using testing_support::LevelPlayer;

constexpr int kLevelsAuthored = 10;

// The number of levels on the level list, read from the file itself so that every authored level
// gets its own test.
int LevelsOnTheList() {
    std::ifstream file(engine::LocateResourceRoot() / "Configs/Levels/LevelList.asset.json");
    std::stringstream text;
    text << file.rdbuf();
    const auto list = engine::ParseJson(text.str());
    if (!list || !list->contains("levels")) {
        return 0;
    }
    return static_cast<int>((*list)["levels"].size());
}

TEST(LevelListTest, HoldsAtLeastTenLevels) {
    EXPECT_GE(LevelsOnTheList(), kLevelsAuthored);
}

// Each authored level, opened on a fresh install, is played by touch to its level-complete page
// with every container filled and shelved, rated at least one star, and leads on to the next.
class EveryLevelTest : public ::testing::TestWithParam<int> {
protected:
    testing_support::TempFolder m_device;
};

TEST_P(EveryLevelTest, IsWonByAScriptedPlayer) {
    const int level = GetParam();
    GameSession session(m_device.Path());
    ASSERT_TRUE(session.BootThroughSplash(10.0, level));
    const std::vector<std::string> missing = e2e::MissingForPlay();
    if (!missing.empty()) {
        GTEST_SKIP() << e2e::Describe(missing);
    }
    LevelPlayer player(session.Player());
    ASSERT_TRUE(player.WaitForPlay()) << player.LastFailure();
    ASSERT_EQ(e2e::CurrentLevel(), level);

    const LevelOutcome outcome = player.PlayLevel();
    ASSERT_TRUE(outcome.completed) << outcome.failure;
    EXPECT_GT(outcome.containersPlaced, 0);
    EXPECT_EQ(outcome.containersFilled, outcome.containersPlaced);
    const std::shared_ptr<const ConfigParams> config = ConfigParams::Instance();
    ASSERT_TRUE(config && !config->levelCompleteSettings.tiers.empty());
    EXPECT_GE(ContainerManager::Instance()->CalculateRatingPercentage(),
              config->levelCompleteSettings.tiers.front());
    EXPECT_EQ(e2e::CurrentLevel(), level + 1);
    ASSERT_TRUE(player.GoToNextLevel()) << player.LastFailure();
}

INSTANTIATE_TEST_SUITE_P(LevelList, EveryLevelTest, ::testing::Range(0, LevelsOnTheList()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param + 1);
                         });

}  // namespace
