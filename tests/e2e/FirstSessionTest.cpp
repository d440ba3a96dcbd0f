#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "PlaySupport.h"
#include "core/progress/ProgressManager.h"
#include "core/savedata/ProjectBuckets.h"
#include "game/tutorial/FTUEManager.h"
#include "metagame/bank/BaseBank.h"
#include "support/GameSession.h"
#include "support/LevelPlayer.h"
#include "support/TempFolder.h"

namespace {

using testing_support::GameSession;
using testing_support::LevelOutcome;
using testing_support::LevelPlayer;

constexpr const char* kGameCoreBucket = "BUCKET_GAME_CORE";

// A fresh install, played by touch: through the splash into the first level (the tutorial),
// through the second level, then closed; the next start of the program finds the third level
// with the coins kept.
class FirstSessionTest : public ::testing::Test {
protected:
    testing_support::TempFolder m_device;
};

TEST_F(FirstSessionTest, AFreshInstallPlaysTheFirstTwoLevelsAndComesBackAtTheThird) {
    std::int64_t coinsAfterTwoLevels = 0;
    {
        GameSession session(m_device.Path());
        ASSERT_TRUE(session.BootThroughSplash())
            << "the splash did not hand over to the main scene";
        const std::vector<std::string> missing = e2e::MissingForPlay();
        ASSERT_TRUE(missing.empty()) << e2e::Describe(missing);
        LevelPlayer player(session.Player());
        ASSERT_TRUE(player.WaitForPlay()) << player.LastFailure();
        ASSERT_EQ(e2e::CurrentLevel(), 0);
        EXPECT_TRUE(FTUEManager::Instance()->IsShowingFTUE()) << "the first level is the tutorial";
        EXPECT_EQ(e2e::Coins(), std::optional<std::int64_t>(0));

        const LevelOutcome tutorial = player.PlayLevel();
        ASSERT_TRUE(tutorial.completed) << tutorial.failure;
        EXPECT_GT(tutorial.containersFilled, 0);
        EXPECT_GT(tutorial.containersPlaced, 0);
        EXPECT_EQ(e2e::CurrentLevel(), 1);
        ASSERT_TRUE(player.GoToNextLevel()) << player.LastFailure();
        // The first level pays the base earnings.
        const std::optional<std::int64_t> afterFirst = e2e::Coins();
        ASSERT_TRUE(afterFirst.has_value());
        EXPECT_EQ(*afterFirst, 100);
        // The bank follows the game's starts: nothing is earned yet in the new game.
        EXPECT_EQ(QvGameplay::BaseBank::Instance()->GetMoneyEarned(), 0);

        EXPECT_FALSE(FTUEManager::Instance()->IsShowingFTUE());
        const LevelOutcome second = player.PlayLevel();
        ASSERT_TRUE(second.completed) << second.failure;
        EXPECT_GT(second.containersFilled, 0);
        EXPECT_EQ(e2e::CurrentLevel(), 2);
        ASSERT_TRUE(player.GoToNextLevel()) << player.LastFailure();
        coinsAfterTwoLevels = e2e::Coins().value_or(0);
        // The second level pays the base earnings and one step of the modifier.
        EXPECT_EQ(coinsAfterTwoLevels, 100 + 150);
        session.Close();
    }

    EXPECT_EQ(e2e::StoredBucketValue(m_device.Path(), kGameCoreBucket,
                                     QvGameCore::Progress::ProgressManager::LEVEL_KEY),
              std::optional<std::string>("2"));
    EXPECT_EQ(e2e::StoredBucketValue(m_device.Path(), BucketGameplaySubmodule::BUCKET_KEY,
                                     BucketGameplaySubmodule::SIMPLE_BANK_MONEY),
              std::optional<std::string>(std::to_string(coinsAfterTwoLevels)));

    GameSession again(m_device.Path());
    ASSERT_TRUE(again.BootThroughSplash());
    LevelPlayer player(again.Player());
    ASSERT_TRUE(player.WaitForPlay()) << player.LastFailure();
    EXPECT_EQ(e2e::CurrentLevel(), 2);
    EXPECT_EQ(e2e::Coins(), std::optional<std::int64_t>(coinsAfterTwoLevels));
}

}  // namespace
