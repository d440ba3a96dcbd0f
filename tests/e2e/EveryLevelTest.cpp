/*
 * Runs the same scripted win once for each index on the level list, each time on a fresh device
 * folder. A run boots straight into its level, plays it, checks the shelved containers and the
 * rating, and then moves on.
 */
#include <string>

#include <gtest/gtest.h>

#include "LevelList.h"
#include "PlaySupport.h"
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

// Also guards the suite below, whose range comes from the same count: an empty list would give it
// no levels to play.
TEST(LevelListTest, HoldsAtLeastTenLevels) {
    EXPECT_GE(e2e::LevelsOnTheList(), kLevelsAuthored);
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
    // Checked before play, so that a failure names what is absent instead of ending in a timeout.
    const std::vector<std::string> missing = e2e::MissingForPlay();
    ASSERT_TRUE(missing.empty()) << e2e::Describe(missing);
    LevelPlayer player(session.Player());
    ASSERT_TRUE(player.WaitForPlay()) << player.LastFailure();
    ASSERT_EQ(e2e::CurrentLevel(), level);

    const LevelOutcome outcome = player.PlayLevel();
    ASSERT_TRUE(outcome.completed) << outcome.failure;
    EXPECT_GT(outcome.containersPlaced, 0);
    // Means something only together with the line above, since 0 filled of 0 placed would pass
    // too.
    EXPECT_EQ(outcome.containersFilled, outcome.containersPlaced);
    const std::shared_ptr<const ConfigParams> config = ConfigParams::Instance();
    ASSERT_TRUE(config && !config->levelCompleteSettings.tiers.empty());
    EXPECT_GE(ContainerManager::Instance()->CalculateRatingPercentage(),
              config->levelCompleteSettings.tiers.front());
    EXPECT_EQ(e2e::CurrentLevel(), level + 1);
    ASSERT_TRUE(player.GoToNextLevel()) << player.LastFailure();
}

// The range leaves out its end: ten levels give the indices 0 to 9.
INSTANTIATE_TEST_SUITE_P(LevelList, EveryLevelTest, ::testing::Range(0, e2e::LevelsOnTheList()),
                         e2e::LevelTestName);

}  // namespace
