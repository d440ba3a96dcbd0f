/*
 * Runs participants, row cells and the two ranking views through whole frames and checks the order
 * and texts that come out. A change of points only marks the ranking; the manager sorts once after
 * the late updates of the frame and raises RankingChanged, which the fixture counts. So a test
 * changes points, runs Frames, then reads the order or the rows. Views are put on inactive objects
 * and wired before activation, and all tests reach the manager through its static Instance.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/EngineTypes.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "metagame/bank/BankFixture.h"
#include "metagame/progression/ProgressionTypes.h"
#include "metagame/rankings/RankedPlayer.h"
#include "metagame/rankings/RankingCell.h"
#include "metagame/rankings/RankingManager.h"
#include "metagame/rankings/RankingWidget.h"
#include "metagame/rankings/RealTimeRankingWidget.h"
#include "support/TempFolder.h"

namespace {

using QvGameplay::Rankings::RankedPlayer;
using QvGameplay::Rankings::RankingCell;
using QvGameplay::Rankings::RankingManager;
using QvGameplay::Rankings::RankingWidget;
using QvGameplay::Rankings::RealTimeRankingWidget;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Adds points in its late update, like a game component scoring at the end of its frame.
class LateScorer final : public engine::Behaviour {
    ENGINE_COMPONENT(LateScorer, "Tests.LateScorer")
public:
    // Read only while m_points is not 0, so a test sets the target first and the points later.
    engine::Ref<RankedPlayer> m_target;
    int m_points = 0;

protected:
    void LateUpdate() override {
        if (m_points != 0) {
            m_target->AddPoints(m_points);
            // Cleared so that one assignment scores once; otherwise each later frame would add the
            // points again and mark another change, and the frames that expect no sort would see
            // one.
            m_points = 0;
        }
    }
};

// Participants on objects of their own, the sorts counted through RankingChanged.
class RankingTest : public bank_test::BankTest {
protected:
    // The event is static and its handler captures this fixture, so the subscription is kept for
    // TearDown to remove. The text entry is the format behind Ranking.Points: 50 points read "50
    // pts".
    RankingTest() {
        m_changes = RankingManager::RankingChanged().Subscribe([this] { ++sorts; });
        texts->texts["Ranking.Points"] = "{0} pts";
    }
    void TearDown() override {
        // Comes before the base teardown, so that nothing done there can still reach the counter.
        RankingManager::RankingChanged().Unsubscribe(m_changes);
        BankTest::TearDown();
    }

    // The object holds the component, so the returned pointer is good until that object is
    // destroyed. No registration call is needed: the participant is in the manager's list before
    // any frame has run.
    RankedPlayer* Participant(const std::string& name, int points, bool isPlayer = false) {
        auto* ranked = engine::GameObject::Create(name)->AddComponent<RankedPlayer>();
        ranked->Init(name, isPlayer);
        ranked->SetPoints(points);
        return ranked;
    }
    // Reads the manager's list as it stands and starts no sort, so after a change it shows the old
    // order until a frame has run.
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (const auto& ranked : RankingManager::Instance()->SortedPlayers()) {
            names.push_back(ranked->Name());
        }
        return names;
    }
    engine::Text* TextChild(engine::GameObject& parent, const std::string& name) {
        engine::GameObject* child = engine::GameObject::Create(name);
        child->GetTransform()->SetParent(parent.GetTransform(), false);
        return child->AddComponent<engine::Text>();
    }
    // A row with a name and a position text.
    RankingCell* Row(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        auto* row = object->AddComponent<RankingCell>();
        // Only these two texts are wired; the cell's images and points text stay unset in the live
        // view's rows.
        row->m_nameText = TextChild(*object, "Name");
        row->m_positionText = TextChild(*object, "Position");
        return row;
    }
    static std::string PositionOf(const RankingCell& row) { return row.m_positionText->GetText(); }
    static std::string NameOf(const RankingCell& row) { return row.m_nameText->GetText(); }

    // A running total since the fixture was built, so tests compare it with 1, then 2, and never
    // set it back.
    int sorts = 0;

private:
    QvCore::Events::Subscription m_changes;
};

TEST_F(RankingTest, ChangesWithinAFrameGiveOneSortAndOneAnnouncementAfterTheLateUpdates) {
    RankedPlayer* ada = Participant("Ada", 5);
    RankedPlayer* bo = Participant("Bo", 3);
    RankedPlayer* cy = Participant("Cy", 1);
    auto* scorer = engine::GameObject::Create("Scorer")->AddComponent<LateScorer>();
    scorer->m_target = ada;
    EXPECT_THAT(Order(), ElementsAre("Ada", "Bo", "Cy"));  // in registration order until a sort
    Frames(1);
    EXPECT_EQ(sorts, 1);

    // Cy goes to 1 + 10 - 2 = 9 and Bo to 3 + 4 = 7. Ada's 20 points arrive only in the late
    // update of the next frame, giving 25. A sort ahead of the late updates would leave her last
    // with 5.
    cy->AddPoints(10);
    bo->AddPoints(4);
    cy->AddPoints(-2);
    scorer->m_points = 20;
    Frames(1);
    EXPECT_EQ(sorts, 2);
    EXPECT_THAT(Order(), ElementsAre("Ada", "Cy", "Bo"));
    EXPECT_EQ(ada->Points(), 25);
    // Positions count from 0, so third place is 2; the cells show one more than this.
    EXPECT_EQ(bo->GetPosition(), 2);

    Frames(3);
    EXPECT_EQ(sorts, 2);  // nothing changed
}

TEST_F(RankingTest, TiesRankThePlayerFirstThenNamesInDescendingCultureOrder) {
    struct Entry {
        const char* name;
        int points;
        bool isPlayer;
    };
    struct Row {
        std::vector<Entry> entries;
        std::vector<std::string> order;
    };
    // Points decide first, then the player goes ahead, then names descend. In the second case Zed
    // would lead by name, but Amy is the player. In each case the entries register in another
    // order than the expected one, so a missing sort would show.
    const Row rows[] = {
        {{{"A", 10, false}, {"B", 10, false}}, {"B", "A"}},
        {{{"Zed", 10, false}, {"Amy", 10, true}}, {"Amy", "Zed"}},
        // By bytes "ana" sorts after "Bob"; by culture before it.
        {{{"ana", 7, false}, {"Bob", 7, false}, {"Cid", 9, false}}, {"Cid", "Bob", "ana"}},
        {{{"Low", 1, false}, {"Me", 1, true}, {"High", 2, false}}, {"High", "Me", "Low"}},
    };
    for (const Row& row : rows) {
        // The cases share one manager, so each starts from an empty list.
        RankingManager::Instance()->Clear();
        std::vector<RankedPlayer*> made;
        for (const Entry& entry : row.entries) {
            made.push_back(Participant(entry.name, entry.points, entry.isPlayer));
        }
        Frames(1);
        EXPECT_THAT(Order(), ElementsAreArray(row.order));
        // Destroyed at once, so that no participant of this case lives on into the next one.
        for (RankedPlayer* ranked : made) {
            engine::DestroyImmediate(ranked->GetGameObject());
        }
    }
}

TEST_F(RankingTest, ResetDeregistrationAndASecondRegistrationLeaveTheOrder) {
    RankedPlayer* ada = Participant("Ada", 9);
    RankedPlayer* bo = Participant("Bo", 5);
    RankedPlayer* cy = Participant("Cy", 1);
    Frames(1);
    ASSERT_EQ(sorts, 1);

    // Reset puts the points at 0 without marking a change. Two frames pass with the total still at
    // 1, and the old order stays although the tie rule would now put Cy first.
    for (RankedPlayer* ranked : {ada, bo, cy}) {
        ranked->Reset();
    }
    Frames(2);
    EXPECT_EQ(sorts, 1);
    EXPECT_THAT(Order(), ElementsAre("Ada", "Bo", "Cy"));

    // A second registration keeps one entry, and marks a change: all tie at 0 now.
    RankingManager::Instance()->RegisterElement(*bo);
    Frames(1);
    EXPECT_EQ(sorts, 2);
    EXPECT_THAT(Order(), ElementsAre("Cy", "Bo", "Ada"));

    // Destroying the object takes its participant out of the list; the others close up in their
    // order and no sort follows.
    engine::DestroyImmediate(bo->GetGameObject());
    Frames(1);
    EXPECT_EQ(sorts, 2);
    EXPECT_THAT(Order(), ElementsAre("Cy", "Ada"));
    RankedPlayer* loose = Participant("Loose", 0);
    RankingManager::Instance()->DeregisterElement(*loose);
    // The second call finds nothing to remove and has no effect. A participant outside the list
    // reports position -1.
    RankingManager::Instance()->DeregisterElement(*loose);
    EXPECT_EQ(loose->GetPosition(), -1);
}

TEST_F(RankingTest, TheLiveViewFollowsTheTopAndShowsTheLowerPlayerWithTheRealPosition) {
    std::vector<RankedPlayer*> field;
    // Points fall from 70 to 10 in steps of 10. "Me" has index 5 and 70 - 50 = 20 points, which is
    // sixth place and below the three rows.
    for (int i = 0; i < 7; ++i) {
        const bool isPlayer = i == 5;
        field.push_back(
            Participant(isPlayer ? "Me" : "P" + std::to_string(i), 70 - 10 * i, isPlayer));
    }
    Frames(1);
    engine::GameObject* object = engine::GameObject::Create("Live");
    // Kept inactive so that the widget does not start before its rows are assigned. Activation
    // then fills them at once, with no frame in between.
    object->SetActive(false);
    auto* live = object->AddComponent<RealTimeRankingWidget>();
    RankingCell* rows[] = {Row("Row0"), Row("Row1"), Row("Row2")};
    RankingCell* extra = Row("Extra");
    live->m_elements.assign(std::begin(rows), std::end(rows));
    live->m_extraElement = extra;
    object->SetActive(true);

    EXPECT_EQ(NameOf(*rows[0]), "P0");
    EXPECT_EQ(NameOf(*rows[2]), "P2");
    EXPECT_EQ(PositionOf(*rows[2]), "3");
    EXPECT_TRUE(extra->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(NameOf(*extra), "Me");
    // The place in the whole field, index 5 plus 1, and not 4 as the fourth visible row.
    EXPECT_EQ(PositionOf(*extra), "6");

    // 65 lies between P0's 70 and P1's 60, so "Me" moves into the second row and the extra row is
    // hidden.
    field[5]->SetPoints(65);
    Frames(1);
    EXPECT_EQ(NameOf(*rows[1]), "Me");
    EXPECT_EQ(PositionOf(*rows[1]), "2");
    EXPECT_FALSE(extra->GetGameObject()->IsActiveSelf());

    for (std::size_t i = 1; i < field.size(); ++i) {
        engine::DestroyImmediate(field[i]->GetGameObject());
    }
    // Removal alone brings no sort, so the one participant left gets a point. That change makes
    // the view refresh and hide the rows that have nobody to show.
    field[0]->AddPoints(1);
    Frames(1);
    EXPECT_TRUE(rows[0]->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(rows[1]->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(rows[2]->GetGameObject()->IsActiveSelf());
    // No player below the rows: the extra row shows and keeps what it showed.
    EXPECT_TRUE(extra->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(NameOf(*extra), "Me");

    engine::DestroyImmediate(object);
    field[0]->AddPoints(1);
    Frames(1);  // the destroyed view no longer listens
}

// References are paths that begin with the root's name: "RankingRow" is the root itself, which
// carries the background Image, and "RankingRow/Icon" is a child. Renaming an object needs the
// same change in the paths. The name's font size 40 and the step of 2 per position give the sizes
// checked in the test below.
constexpr const char* kRankingRow = R"({
  "name": "RankingRow",
  "components": [
    {"type": "RectTransform", "m_sizeDelta": [300, 40]},
    {"type": "QvGameplay.RankingCell", "m_pointsFormat": "Ranking.Points",
     "m_background": "RankingRow", "m_icon": "RankingRow/Icon",
     "m_nameText": "RankingRow/Name", "m_pointsText": "RankingRow/Points",
     "m_positionText": "RankingRow/Position", "m_fontSizeChangePerPosition": 2,
     "m_colorLocalPlayerDifferent": true, "m_playerTextColor": "#3366CC"},
    {"type": "Image"}],
  "children": [
    {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "Name", "components": [{"type": "RectTransform"}, {"type": "Text", "m_fontSize": 40}]},
    {"name": "Points", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "Position", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]
})";

TEST_F(RankingTest, TheFullListBuildsRowsFromTheTemplateOnceInRankingOrder) {
    testing_support::TempFolder resources;
    std::filesystem::create_directories(resources / "Prefabs");
    // The stream is a temporary that closes at the end of the statement, so the template is
    // complete on disk before it is loaded.
    std::ofstream(resources / "Prefabs/RankingRow.prefab.json") << kRankingRow;
    // The root folder is static state, so the old one is kept and put back at the end; the
    // temporary folder goes away with the test.
    const std::filesystem::path previousRoot = engine::Resources::GetRootFolder();
    engine::Resources::SetRootFolder(resources.Path());
    // The template names its components by type string, so the engine and progression types must
    // be registered before it is loaded.
    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    QvGameplay::RegisterProgressionTypes(engine::TypeRegistry::Global());

    const char* names[] = {"Ana", "Ben", "Cal", "Dee", "Me"};
    for (int i = 0; i < 5; ++i) {
        Participant(names[i], 50 - 10 * i, i == 4);
    }
    Frames(1);
    engine::GameObject* object = engine::GameObject::Create("Ranking");
    object->SetActive(false);
    auto* widget = object->AddComponent<RankingWidget>();
    engine::GameObject* layoutObject = engine::GameObject::Create("Layout");
    layoutObject->AddComponent<engine::RectTransform>();
    widget->m_layout = layoutObject->AddComponent<engine::VerticalLayoutGroup>();
    // The path is relative to the root folder and leaves out the .prefab.json ending.
    widget->m_cellModel = engine::AssetRef<engine::GameObject>("Prefabs/RankingRow");
    object->SetActive(true);
    Frames(1);

    std::vector<RankingCell*> cells;
    for (std::size_t i = 0; i < layoutObject->GetTransform()->GetChildCount(); ++i) {
        cells.push_back(layoutObject->GetTransform()
                            ->GetChild(i)
                            ->GetGameObject()
                            ->GetComponent<RankingCell>());
    }
    // Asserted, because the checks below index five cells.
    ASSERT_EQ(cells.size(), 5u);
    const engine::Color iconColors[] = {engine::Color::Yellow, engine::Color::Gray,
                                        engine::Color::Magenta, engine::Color::Black,
                                        engine::Color::Black};
    // Each expected value follows from the index: row 2 is Cal with 50 - 20 = 30 points, position
    // 3 and a name size of 40 - 4 = 36. The first three icons have colours of their own, the later
    // ones are black.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(NameOf(*cells[i]), names[i]);
        EXPECT_EQ(cells[i]->m_pointsText->GetText(), std::to_string(50 - 10 * i) + " pts");
        EXPECT_EQ(PositionOf(*cells[i]), std::to_string(i + 1));
        EXPECT_EQ(cells[i]->m_nameText->GetResizeTextMaxSize(), 40 - 2 * i);
        EXPECT_EQ(cells[i]->m_icon->GetColor(), iconColors[i]);
    }
    EXPECT_EQ(cells[3]->m_nameText->GetResizeTextMaxSize(), 34);
    // The template's #3366CC goes to the local player's name, and that row's background turns
    // gray; Ana's row stays black in both.
    EXPECT_EQ(cells[4]->m_nameText->GetColor(), engine::Color::FromBytes(0x33, 0x66, 0xCC));
    EXPECT_EQ(cells[4]->m_background->GetColor(), engine::Color::Gray);
    EXPECT_EQ(cells[0]->m_nameText->GetColor(), engine::Color::Black);
    EXPECT_EQ(cells[0]->m_background->GetColor(), engine::Color::Black);

    // "Me" is last with 10 points and now leads with 110, so a list that followed the ranking
    // would put it in the first row.
    RankingManager::Instance()->SortedPlayers().back()->AddPoints(100);
    Frames(2);
    EXPECT_EQ(layoutObject->GetTransform()->GetChildCount(), 5u);
    EXPECT_EQ(NameOf(*cells[0]), "Ana");  // the full list does not follow
    engine::Resources::SetRootFolder(previousRoot);
}

}  // namespace
