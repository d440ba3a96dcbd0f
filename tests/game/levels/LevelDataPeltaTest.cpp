/*
 * Hands server answers built as JSON to a LevelDataPelta and checks the scene entries, counts, ids
 * and records it reports. LevelRecord makes one level and LevelsAnswer wraps several with their
 * play order; the fixture's Answer turns that into a response view and calls the source's success
 * callback directly. A source gets its order type before its first answer, because the same kind
 * of record becomes different entries for chunks, stages and plain levels. A later answer replaces
 * what the source held.
 */
#include "game/levels/LevelDataPelta.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "game/levels/GameServerInterface.h"
#include "game/levels/LevelFixture.h"
#include "game/levels/LevelOrderManager.h"
#include "game/scenes/SceneHandler.h"
#include "server/ResponseObjectHandler.h"
#include "settings/GameSettings.h"

namespace {

using engine::JsonTree;
using testing::ElementsAre;
using testing::IsEmpty;

// The remote settings behind the facade: a document whose gameplay group repeats the last
// `repeatLastXLevels` levels.
class RepeatingSettings final : public QvCore::Services::IGameSettingsManager {
public:
    explicit RepeatingSettings(int repeatLastXLevels)
        : m_document(std::make_shared<QvGameSettings::GameSettings::GameSettings>()) {
        m_document->gameplaySettings =
            std::make_shared<QvGameSettings::GameSettings::GameplaySettings>();
        m_document->gameplaySettings->repeatLastXLevels = repeatLastXLevels;
    }
    std::shared_ptr<QvGameSettings::GameSettings::GameSettings> GetGameSettings() override {
        return m_document;
    }
    void DoOnApplicationPause(bool) override {}

private:
    std::shared_ptr<QvGameSettings::GameSettings::GameSettings> m_document;
};

// The stage_ids key is left out for an empty list, so such a record has only its client id to name
// a scene: LevelRecord("a", "A", {}) plays scene A, while a stage list takes the place of the
// client id.
JsonTree LevelRecord(const std::string& id, const std::string& clientId,
                     const std::vector<std::string>& stageIds, const std::string& levelType = "") {
    JsonTree record = {{"object_id", id},
                       {"object_type", "crateloft_level"},
                       {"client_id", clientId},
                       {"level_type", levelType},
                       {"updated_on", 1}};
    if (!stageIds.empty()) {
        record["stage_ids"] = stageIds;
    }
    return record;
}

// A levels answer: the records as hits and the level order naming `order`.
JsonTree LevelsAnswer(const std::vector<JsonTree>& records, const std::vector<std::string>& order) {
    // Hits are keyed by object id, while the level order comes from the separate `order` argument.
    // That lets a test list an id with no record, or pass an empty order beside existing records.
    JsonTree hits = JsonTree::object();
    JsonTree ids = JsonTree::array();
    for (const JsonTree& record : records) {
        hits[record["object_id"].get<std::string>()] = record;
        ids.push_back(record["object_id"]);
    }
    return {{"hits", hits},
            {"order", ids},
            {"helper_objects",
             {{"order",
               {{"object_id", "order"},
                {"object_type", "level_order"},
                {"ordered_level_ids", order}}}}}};
}

// A server level source fed answers directly (no server: its request is never sent).
class LevelDataPeltaTest : public level_fixtures::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        engine::GameObject::Create("Startup")
            ->AddComponent<GameServerInterface>()
            ->RegisterServerObjects();
    }

    std::unique_ptr<LevelDataPelta> MakeSource(LevelOrderType order) {
        auto source = std::make_unique<LevelDataPelta>();
        source->SetOrder(order);
        source->SubscribeLevelsUpdated([this] { ++updates; });
        return source;
    }

    // The view lives only until this call returns, and the source gets a bare pointer to it. The
    // tests read records afterwards, so the source may not depend on the view staying alive.
    static void Answer(LevelDataPelta& source, const JsonTree& resources) {
        const auto view =
            QvServer::Server::ResponseObjectHandler::FromResources(resources, nullptr, 1);
        source.GetLevelsSuccessCallback(view.get());
    }

    int updates = 0;
};

// Record a has neither an end type nor stages, so its scene A waits until b, an End_Stage, closes
// the chunk level as one entry. Record c brings its own stage list and forms a level alone; its
// client id LevelOne appears nowhere.
TEST_F(LevelDataPeltaTest, ChunksGatherUntilAnEndStageOrAStageListAndLoadBetweenTheChunks) {
    auto source = MakeSource(LevelOrderType::LEVELS_WITH_CHUNKS);
    source->SetStartEndChunk("Start", "Final");
    Answer(*source, LevelsAnswer({LevelRecord("a", "A", {}), LevelRecord("b", "B", {}, "End_Stage"),
                                  LevelRecord("c", "LevelOne", {"C", "D"})},
                                 {"a", "b", "c"}));

    EXPECT_EQ(updates, 1);
    EXPECT_THAT(source->GetSceneEntries(), ElementsAre(ElementsAre("A;B;"), ElementsAre("C;D;")));
    EXPECT_EQ(source->GetLevelCount(), 2);
    EXPECT_EQ(source->GetLevelSizeInternal(0), 1);
    // The single entry "A;B;" is split at its semicolons, and the start and final scenes go around
    // the result.
    EXPECT_THAT(source->GetScenesInternal(0, 0), ElementsAre("Start", "A", "B", "Final"));
    EXPECT_THAT(source->GetScenesInternal(1, 0), ElementsAre("Start", "C", "D", "Final"));
    // Only the closing record of a chunk level is its record.
    EXPECT_EQ(source->GetSeverLevelData(0, 0).Value()->objectID, "b");
    // The id is built from the level and stage index, not from the record's object id c.
    EXPECT_EQ(source->GetUniqueIdInternal(1, 0), "l1s0");
}

// The order names three ids but only two have a record, so m moves up to level 1. Its minigame_ids
// act as stages just as stage_ids do, and its client id B is not one of them.
TEST_F(LevelDataPeltaTest, BothStageKeysGiveOneStagePerSceneAndOrderedIdsWithoutALevelAreSkipped) {
    auto source = MakeSource(LevelOrderType::LEVELS_WITH_STAGES);
    JsonTree minigames = LevelRecord("m", "B", {});
    minigames["minigame_ids"] = {"C", "D", "A"};
    Answer(*source, LevelsAnswer({LevelRecord("s", "A", {"LevelOne", "LevelTwo"}), minigames},
                                 {"s", "missing", "m"}));

    EXPECT_EQ(source->GetLevelCount(), 2);
    EXPECT_EQ(source->GetLevelSizeInternal(0), 2);
    EXPECT_EQ(source->GetLevelSizeInternal(1), 3);
    EXPECT_THAT(source->GetScenesInternal(0, 1), ElementsAre("LevelTwo"));
    EXPECT_THAT(source->GetScenesInternal(1, 2), ElementsAre("A"));
    // A stage past the level's entries has no scenes.
    EXPECT_THAT(source->GetScenesInternal(0, 2), IsEmpty());
}

TEST_F(LevelDataPeltaTest, PastTheLastLevelPlayLoopsThroughTheSettingsRepeatedLevels) {
    // The settings are read through the facade, so they must be installed before the source is
    // asked for its buffer. The buffer is already 2 before any level has arrived.
    QvCore::Umbrella::InitialiseGameSettingsUmbrella(std::make_shared<RepeatingSettings>(2));
    auto source = MakeSource(LevelOrderType::LEVELS);
    EXPECT_EQ(source->LoopedLevelBuffer(), 2);
    Answer(*source,
           LevelsAnswer({LevelRecord("1", "LevelOne", {}), LevelRecord("2", "LevelTwo", {}),
                         LevelRecord("3", "LevelThree", {})},
                        {"1", "2", "3"}));

    // Levels 3, 4, 5 play entries 1, 2, 1.
    EXPECT_THAT(source->GetScenesInternal(3, 0), ElementsAre("LevelTwo"));
    // With 3 levels and a buffer of 2 the loop starts at entry 3 - 2 = 1, so level 4 gives 1 + (4
    // - 3) % 2 = 2.
    EXPECT_THAT(source->GetScenesInternal(4, 0), ElementsAre("LevelThree"));
    EXPECT_THAT(source->GetScenesInternal(5, 0), ElementsAre("LevelTwo"));
    // Ids and records follow the looped entry too: level 5 reports the id of entry 1.
    EXPECT_EQ(source->GetUniqueIdInternal(5, 0), "l1s0");
    EXPECT_EQ(source->GetSeverLevelData(4, 0).Value()->clientID, "LevelThree");
}

TEST_F(LevelDataPeltaTest, WithoutLevelsEveryAnswerIsEmptyBeforeAndAfterAnEmptyAnswer) {
    auto source = MakeSource(LevelOrderType::LEVELS);
    EXPECT_EQ(source->LoopedLevelBuffer(), 0);  // no remote settings
    // Index 7 lies past an empty list, which has no entry to loop to; the answers are then zeros,
    // empty strings or lists and null pointers.
    const auto expectEmpty = [&source] {
        EXPECT_EQ(source->GetLevelCount(), 0);
        EXPECT_EQ(source->GetLevelSizeInternal(7), 0);
        EXPECT_THAT(source->GetScenesInternal(7, 0), IsEmpty());
        EXPECT_EQ(source->GetUniqueIdInternal(7, 0), "");
        EXPECT_EQ(source->GetSeverLevelData(7, 0).Value(), nullptr);
        EXPECT_EQ(source->GetLevelCustomData<engine::DataAsset>(0), nullptr);
    };
    expectEmpty();

    Answer(*source, LevelsAnswer({LevelRecord("1", "LevelOne", {})}, {"1"}));
    ASSERT_EQ(source->GetLevelCount(), 1);
    // An answer without a level order, or with an empty one, empties the source.
    Answer(*source, {{"hits", JsonTree::object()}, {"order", JsonTree::array()}});
    expectEmpty();
    Answer(*source, LevelsAnswer({LevelRecord("1", "LevelOne", {})}, {}));
    expectEmpty();
    // The two answers that emptied the source notified as well, so listeners also hear of a list
    // that has gone.
    EXPECT_EQ(updates, 3);
}

// Of the six stage names only LevelOne is a plain name from the build list. "Scenes/Tests/A" is
// dropped for its path although scene A exists, and "A;B" does not load A and B here, unlike a
// chunk entry.
TEST_F(LevelDataPeltaTest, SceneNamesOffTheBuildListOrWithPathPartsLoadNothing) {
    auto source = MakeSource(LevelOrderType::LEVELS_WITH_STAGES);
    source->SetStartEndChunk("../Start", "Final");
    Answer(*source,
           LevelsAnswer(
               {LevelRecord("1", "A",
                            {"../x", "LevelOne", "Nowhere", "Scenes/Tests/A", "..\\C", "A;B"})},
               {"1"}));
    for (int stage = 0; stage < 6; ++stage) {
        SCOPED_TRACE(stage);
        const std::vector<std::string> scenes = source->GetScenesInternal(0, stage);
        // The unusable start scene drops out each time while Final stays, so front() has an
        // element to read. Stage 1 gives LevelOne and Final, the other five just Final.
        EXPECT_EQ(scenes.front(), stage == 1 ? "LevelOne" : "Final");
        EXPECT_EQ(scenes.size(), stage == 1 ? 2u : 1u);
    }
}

TEST_F(LevelDataPeltaTest, FiltersDropLevelsAndStagesByTheirSceneEntries) {
    auto source = MakeSource(LevelOrderType::LEVELS_WITH_STAGES);
    const JsonTree answer =
        LevelsAnswer({LevelRecord("1", "A", {"A", "B"}), LevelRecord("2", "B", {"C"}),
                      LevelRecord("3", "C", {"LevelOne", "D", "LevelTwo"})},
                     {"1", "2", "3"});
    Answer(*source, answer);
    // Level 2 goes because its one stage is C. Level 3 stays although its client id is C, as the
    // filter sees only the scene entries.
    source->ApplyDataFilter([](const std::string& entry) { return entry != "C"; });
    EXPECT_THAT(source->GetSceneEntries(),
                ElementsAre(ElementsAre("A", "B"), ElementsAre("LevelOne", "D", "LevelTwo")));

    source->ApplyStageFilter([](const std::string& entry) { return entry != "D" && entry != "A"; });
    EXPECT_THAT(source->GetSceneEntries(),
                ElementsAre(ElementsAre("B"), ElementsAre("LevelOne", "LevelTwo")));
    // A stage-list level keeps one record, so no record goes with its entries.
    EXPECT_EQ(source->GetSeverLevelData(1, 0).Value()->objectID, "3");
}

TEST_F(LevelDataPeltaTest, TheLevelOrderTakesAPlainSourceAndGivesItItsOrderType) {
    LevelOrderManager& manager = *LevelOrderManager::Instance();
    manager.SetOrder(LevelOrderType::LEVELS_WITH_STAGES);
    auto source = std::make_shared<LevelDataPelta>();
    // Taking the source passes the manager's order type on to it, which has to happen before the
    // answer is turned into entries.
    manager.SetLevelSource(source);
    EXPECT_EQ(source->GetOrder(), LevelOrderType::LEVELS_WITH_STAGES);
    Answer(*source, LevelsAnswer({LevelRecord("1", "A", {"LevelOne", "LevelTwo"})}, {"1"}));

    EXPECT_EQ(manager.GetlevelCount(), 1);
    EXPECT_EQ(manager.GetStageCount(0), 2);
    const std::vector<std::string> scenes = manager.GetScenes(0, 1);
    EXPECT_THAT(scenes, ElementsAre("LevelTwo"));
    SceneHandler::Instance()->LoadScenario(LevelOrderManager::GetSenarioKey(0, 1), scenes, {});
    Frames(2);
    EXPECT_NE(engine::SceneManager::GetSceneByName("LevelTwo"), nullptr);
}

}  // namespace
