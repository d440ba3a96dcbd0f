/*
 * Checks how a level index becomes scenes, ids and data: first the loop arithmetic of
 * LoopedLevelIndex as a table, then LevelOrderManager over three fixture orders with one scene,
 * chunks or stages per level. MakeLevelOrder runs before the manager is questioned, since without
 * a source the answers are empty. Chunk levels load as a whole, whereas stage levels load one
 * scene at a time.
 */
#include "game/levels/LevelOrderManager.h"

#include <gmock/gmock.h>

#include "engine/log/Log.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelDataLocal.h"
#include "game/levels/LevelFixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct LoopCase {
    int level;
    int buffer;
    int expectedEntry;
};

// GoogleTest finds this overload by argument lookup and uses it to print the case when it fails.
void PrintTo(const LoopCase& c, std::ostream* out) {
    *out << "level " << c.level << ", buffer " << c.buffer;
}

class LoopedLevelTable : public testing::TestWithParam<LoopCase> {};

// Ten levels: past the last one play cycles through the last `buffer` levels.
TEST_P(LoopedLevelTable, PicksTheEntryOfTheLevel) {
    const LoopCase& c = GetParam();
    // Past the end the entry is 10 - buffer + (level - 10) % buffer: for level 13 and buffer 3
    // that is 7 + 3 % 3 = 7. A buffer of 0, below 0 or above 10 counts as 10, so level 12 with
    // buffer 15 gives 0 + 2 % 10 = 2.
    EXPECT_EQ(LoopedLevelIndex(c.level, c.buffer, 10), c.expectedEntry);
}

INSTANTIATE_TEST_SUITE_P(
    TenLevels, LoopedLevelTable,
    testing::Values(
        // Inside the list every level is itself.
        LoopCase{0, 3, 0}, LoopCase{9, 3, 9},
        // Past the last: the last three repeat.
        LoopCase{10, 3, 7}, LoopCase{11, 3, 8}, LoopCase{12, 3, 9}, LoopCase{13, 3, 7},
        LoopCase{100, 3, 7},
        // N = 2.
        LoopCase{10, 2, 8}, LoopCase{11, 2, 9}, LoopCase{12, 2, 8},
        // N = 0 and N < 0: the whole list repeats.
        LoopCase{10, 0, 0}, LoopCase{13, 0, 3}, LoopCase{25, 0, 5}, LoopCase{10, -1, 0},
        LoopCase{12, -5, 2},
        // N = 1: the last level forever; N larger than the list: the whole list.
        LoopCase{10, 1, 9}, LoopCase{57, 1, 9}, LoopCase{12, 15, 2}));

TEST(LoopedLevelIndex, AnEmptyListHasNoEntry) {
    // There is no index to give, so -1 comes back even for level 0, with or without a buffer.
    EXPECT_EQ(LoopedLevelIndex(0, 0, 0), -1);
    EXPECT_EQ(LoopedLevelIndex(4, 2, 0), -1);
}

class LevelOrderTest : public level_fixtures::LevelTest {};

TEST_F(LevelOrderTest, OneScenePerLevelLoopsTheLastLevelsAndCarriesTheirData) {
    MakeLevelOrder("SimpleOrder");
    LevelOrderManager& order = *LevelOrderManager::Instance();
    EXPECT_EQ(order.GetlevelCount(), 4);
    EXPECT_EQ(order.LoopedLevelBuffer(), 2);
    EXPECT_THAT(order.GetScenes(0, 0), ElementsAre("LevelOne"));
    EXPECT_THAT(order.GetScenes(4, 0), ElementsAre("LevelThree"));
    EXPECT_THAT(order.GetScenes(5, 0), ElementsAre("LevelFour"));
    EXPECT_THAT(order.GetScenes(6, 0), ElementsAre("LevelThree"));
    EXPECT_EQ(order.GetStageCount(6), 1);
    EXPECT_EQ(order.GetUniqueId(6, 0), "LevelThree");
    EXPECT_EQ(order.GetLevelCustomData<LevelData>(6)->GetName(), "LevelThreeData");
    EXPECT_EQ(order.GetLevelCustomData<LevelData>(3), nullptr);
    EXPECT_FALSE(order.GetServerLevelData(0, 0).Ok());
    EXPECT_FALSE(order.GetAllLevels().Ok());
}

TEST_F(LevelOrderTest, ChunksLoadTogetherWithTheInBetweenSceneBetweenThem) {
    MakeLevelOrder("ChunkOrder");
    LevelOrderManager& order = *LevelOrderManager::Instance();
    const std::vector<std::string> expected{"Start", "A", "Between", "B", "Between", "C", "Final"};
    EXPECT_EQ(order.GetScenes(0, 0), expected);
    // The stage index makes no difference to the scenes of a chunk level, as its chunks load
    // together. It still selects the id, and the stage count takes in the chunks but not the
    // scenes around them.
    EXPECT_EQ(order.GetScenes(0, 2), expected);
    EXPECT_EQ(order.GetStageCount(0), 3);
    EXPECT_EQ(order.GetUniqueId(0, 1), "B");
    // An empty chunk name is skipped, the in-between scene before it is not.
    EXPECT_THAT(order.GetScenes(1, 0), ElementsAre("Start", "D", "Between", "Final"));
    // A buffer larger than the list is cut to the list when the order is set.
    EXPECT_EQ(order.LoopedLevelBuffer(), 2);
    // With 2 levels and a buffer of 2 the loop starts at entry 0, so level 2 is the first level
    // again.
    EXPECT_THAT(order.GetScenes(2, 0),
                ElementsAre("Start", "A", "Between", "B", "Between", "C", "Final"));
}

TEST_F(LevelOrderTest, ALevelWhoseDataIsNoLevelDataGivesNoLevelData) {
    MakeLevelOrder("ChunkOrder");
    LevelOrderManager& order = *LevelOrderManager::Instance();
    // The typed getter gives null for data of another type, so a caller has to check the result
    // even where a level has data.
    EXPECT_EQ(order.GetLevelCustomData<LevelData>(0), nullptr);
    EXPECT_NE(order.GetLevelCustomData<StageDifficultyData>(0), nullptr);
    EXPECT_NE(order.GetLevelCustomData<LevelData>(1), nullptr);
}

TEST_F(LevelOrderTest, StagesLoadOneSceneEachBetweenTheStartAndFinalScenes) {
    MakeLevelOrder("StageOrder");
    LevelOrderManager& order = *LevelOrderManager::Instance();
    EXPECT_THAT(order.GetScenes(0, 1), ElementsAre("Start", "B", "Final"));
    EXPECT_EQ(order.GetStageCount(0), 3);
    EXPECT_TRUE(order.GetServerLevelData(0, 0).Ok());
    EXPECT_EQ(order.GetUniqueId(0, 1), "");

    // The capture has to start before the call it watches. Stages run from 0 to 2, so asking for 3
    // logs an error and leaves just the start and final scenes.
    engine::ScopedLogCapture log;
    EXPECT_THAT(order.GetScenes(0, 3), ElementsAre("Start", "Final"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no stage 3"));
}

TEST_F(LevelOrderTest, WithoutALevelSourceEveryAnswerIsEmpty) {
    engine::ScopedLogCapture log;
    // The warning comes while the manager is first fetched, so the capture is already open by
    // then.
    LevelOrderManager& order = *LevelOrderManager::Instance();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no LevelDataLocal"));
    EXPECT_THAT(order.GetScenes(0, 0), IsEmpty());
    EXPECT_EQ(order.GetlevelCount(), 0);
    EXPECT_EQ(order.GetLevelCustomData<LevelData>(0), nullptr);
}

TEST(LevelOrderKey, NamesLevelAndStage) {
    // Both numbers are the zero-based indices, written without padding.
    EXPECT_EQ(LevelOrderManager::GetSenarioKey(2, 0), "l2s0");
    EXPECT_EQ(LevelOrderManager::GetSenarioKey(13, 4), "l13s4");
}

}  // namespace
