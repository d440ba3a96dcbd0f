#include <string>

#include <gtest/gtest.h>

#include "LevelList.h"
#include "PlaySupport.h"
#include "support/GameSession.h"
#include "support/LevelPlayer.h"
#include "support/TempFolder.h"

namespace {

using testing_support::GameSession;
using testing_support::LevelOutcome;
using testing_support::LevelPlayer;

// Each level after the tutorial, opened on a fresh install: every container it brings in is held,
// dragged onto the shelf's lowest free place by touch and the next one asked for, until the game
// screen offers its finish button with the shelf full. (The tutorial level lets the player hold a
// container only after pouring into it.)
class ShelvingTest : public ::testing::TestWithParam<int> {
protected:
    testing_support::TempFolder m_device;
};

TEST_P(ShelvingTest, EveryContainerGoesOnTheShelfByTouchUntilItIsFull) {
    const int level = GetParam();
    GameSession session(m_device.Path());
    ASSERT_TRUE(session.BootThroughSplash(10.0, level));
    LevelPlayer player(session.Player());
    ASSERT_TRUE(player.WaitForPlay()) << player.LastFailure();
    ASSERT_EQ(e2e::CurrentLevel(), level);

    const LevelOutcome outcome = player.ShelveUntilFinishOffered(false);
    ASSERT_TRUE(outcome.failure.empty()) << outcome.failure;
    EXPECT_GT(outcome.containersPlaced, 0);
    EXPECT_TRUE(outcome.shelfFull);
}

INSTANTIATE_TEST_SUITE_P(LevelList, ShelvingTest, ::testing::Range(1, e2e::LevelsOnTheList()),
                         e2e::LevelTestName);

}  // namespace
