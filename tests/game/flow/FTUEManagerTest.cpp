/*
 * Checks that the tutorial decision is taken in Config from the current level index and then kept,
 * so a changed level shows only after another Config.
 */
#include "game/tutorial/FTUEManager.h"

#include <gtest/gtest.h>

#include "game/flow/ProgressFixture.h"

namespace {

class FTUEManagerTest : public flow_test::ProgressFixture {};

TEST_F(FTUEManagerTest, TheTutorialRunsOnlyAtLevelIndexZeroAsOfTheLastConfig) {
    FTUEManager* tutorial = FTUEManager::Instance();
    EXPECT_FALSE(tutorial->IsShowingFTUE()) << "nothing decided before Config";
    tutorial->Config();
    EXPECT_TRUE(tutorial->IsShowingFTUE());

    Progress().OverrideLevel(1);
    EXPECT_TRUE(tutorial->IsShowingFTUE()) << "read again only at Config";
    tutorial->Config();
    EXPECT_FALSE(tutorial->IsShowingFTUE());
}

}  // namespace
