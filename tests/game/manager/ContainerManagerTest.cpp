/*
 * Runs a ContainerManager through a level: choosing the next container for the shelf, moving it to
 * the set point, recording placements and pick-ups, clearing and resetting. TriggerNextContainer
 * needs a loaded level and a shelf with room; what it makes becomes the active container, while
 * placed ones form the list the rating is taken from. Tests listen to the gameplay events besides
 * reading the manager's state, and frames stand for time, 100 of them being two seconds.
 */
#include "game/manager/ContainerManager.h"

#include <gmock/gmock.h>

#include "engine/math/VectorMath.h"
#include "engine/render/ParticleSystem.h"
#include "game/events/GameplayEvents.h"
#include "game/items/ItemData.h"
#include "game/manager/ManagerScene.h"

namespace manager_test {
namespace {

using testing::ElementsAre;

// Every container the manager selects, in order.
class SelectionLog {
public:
    SelectionLog()
        : m_subscription(GameplayEvents::ContainerSelected(),
                         GameplayEvents::ContainerSelected().Subscribe(
                             [this](Container& container) { selected.emplace_back(&container); })) {
    }
    // The list is declared before the subscription, so it exists when the first event can arrive
    // and is destroyed only after the subscription has ended.
    std::vector<engine::Ref<Container>> selected;

private:
    QvCore::Events::ScopedSubscription m_subscription;
};

class ContainerManagerTest : public ManagerScene {
protected:
    // A container of `zones` fill zones at `position`, `filled` of them holding a piece.
    Container* FilledContainer(const std::string& name, const Vector3& position, int zones,
                               int filled) {
        Container* container = MakeContainer(name, LoadKind("Small"), position, zones);
        for (int zone = 0; zone < filled; ++zone) {
            // Pieces are stacked one unit apart, starting half a unit below the container's
            // position: zones 0, 1 and 3 get theirs at -0.5, 0.5 and 2.5.
            MakePiece(name + " piece " + std::to_string(zone),
                      position + Vector3{0.0f, -0.5f + static_cast<float>(zone), 0.0f});
        }
        return container;
    }

    SelectionLog log;
};

TEST_F(ContainerManagerTest, KindsThatDoNotFitMoveBehindTheOrderAndTheFittingOneSlidesIn) {
    LoadLevel(0);
    ASSERT_NE(containers->ContainerSetTransform(), nullptr) << "the level gave its set point";
    // A 3 x 2 shelf with a 2 x 2 container in it leaves a gap one cell wide.
    Shelf* shelf = MakeShelf({{{-4.0f, 0.0f, 0.0f}, 3, 2}});
    ASSERT_EQ(containers->CurrentShelf(), shelf);
    PlaceOnShelf(*shelf, "Square", LoadKind("Square"), {0, 0});

    // Pair and Wide need 2 and 3 columns, and only the third column is free, so both end up behind
    // Small.
    ASSERT_TRUE(containers->TriggerNextContainer());
    EXPECT_THAT(OrderNames(), ElementsAre("Small", "Pair", "Wide"));
    EXPECT_EQ(&Order(), &LevelManager::Instance()->CurrentLevelData()->containerOrder)
        << "the level data's own order is rearranged";
    Container* active = containers->ActiveContainer();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->Data()->containerName, "Small");
    EXPECT_EQ(active->GetTransform()->GetParent(), containers->GetTransform());
    EXPECT_THAT(log.selected, ElementsAre(active));
    // The index counts containers handed out, so it is 1 while the first is still in hand.
    EXPECT_EQ(containers->CurrentContainerIndex(), 1);
    EXPECT_FALSE(containers->UsedAllContainers());

    EXPECT_EQ(active->GetTransform()->GetPosition(), (kSetPoint + Vector3{10.0f, 0.0f, 0.0f}));
    // A frame is 0.02 s: 20 frames are 0.4 s, still on the way, and 40 are 0.8 s, past the end of
    // the slide.
    Frames(20);
    EXPECT_GT(active->GetTransform()->GetPosition().x, kSetPoint.x);
    Frames(20);
    EXPECT_LT(engine::Distance(active->GetTransform()->GetPosition(), kSetPoint), 1e-4f)
        << "it slid in within 0.7 s";
}

TEST_F(ContainerManagerTest, WithoutAFittingOrderEntryTheLargestFittingKindStandsInAndCounts) {
    LoadLevel(1);  // two 3 x 2 containers, which a 2-wide shelf never takes
    Shelf* shelf = MakeShelf({{{-4.0f, 0.0f, 0.0f}, 2, 3}});

    ASSERT_TRUE(containers->TriggerNextContainer());
    Container* first = containers->ActiveContainer();
    EXPECT_EQ(first->Data()->containerName, "Square") << "area 4 beats the two kinds of area 2";
    EXPECT_THAT(OrderNames(), ElementsAre("Wide", "Wide"))
        << "a fallback leaves the order as it is";
    // Square takes the two lower rows of the 2 x 3 shelf, which leaves a strip 2 wide and 1 high.
    Place(*first, shelf->GetShelfAreas()[0]->Window({0, 0}, {2, 2}));

    ASSERT_TRUE(containers->TriggerNextContainer());
    EXPECT_EQ(containers->ActiveContainer()->Data()->containerName, "Pair")
        << "only the 2 x 1 kind fits the top row";
    // The order has two entries and both now count as used, so the third try fails although the
    // top row is still free.
    EXPECT_EQ(containers->CurrentContainerIndex(), 2);
    EXPECT_TRUE(containers->UsedAllContainers()) << "fallbacks count as entries of the order";
    EXPECT_FALSE(containers->TriggerNextContainer());
    EXPECT_EQ(log.selected.size(), 2u);
}

TEST_F(ContainerManagerTest, WhenNothingFitsNoContainerIsMade) {
    LoadLevel(1);
    Shelf* shelf = MakeShelf({{{-4.0f, 0.0f, 0.0f}, 1, 1}});
    PlaceOnShelf(*shelf, "Small", LoadKind("Small"), {0, 0});
    // The manager already has a child for its clear effect, so the count is compared with the one
    // before the try and not with zero.
    const std::size_t children = containers->GetTransform()->GetChildCount();

    EXPECT_FALSE(containers->TriggerNextContainer());
    EXPECT_EQ(containers->ActiveContainer(), nullptr);
    // A failed try uses up no entry of the order.
    EXPECT_EQ(containers->CurrentContainerIndex(), 0);
    EXPECT_EQ(containers->GetTransform()->GetChildCount(), children);
    EXPECT_TRUE(log.selected.empty());
}

TEST_F(ContainerManagerTest, TheRatingCountsFilledZonesOfThePlacedContainersOnce) {
    LoadLevel(0);
    Container* full = FilledContainer("Full", {-20.0f, 0.0f, 40.0f}, 4, 4);
    Container* half = FilledContainer("Half", {0.0f, 0.0f, 40.0f}, 4, 2);
    Container* empty = FilledContainer("Empty", {20.0f, 0.0f, 40.0f}, 2, 0);
    Container* inHand = FilledContainer("InHand", {40.0f, 0.0f, 40.0f}, 2, 2);
    Frames(3);
    // Nothing is placed yet, and with no zones to count the rating is 0.
    EXPECT_FLOAT_EQ(containers->CalculateRatingPercentage(), 0.0f);

    containers->ContainerPlaced(*full);
    containers->ContainerPlaced(*half);
    containers->ContainerPlaced(*empty);
    containers->ContainerPlaced(*half);  // it fell to a lower place
    containers->MoveContainerBackToActive(*inHand);
    EXPECT_THAT(containers->ContainersUsed(), ElementsAre(full, half, empty));
    // Filled zones are 4 + 2 + 0 = 6 of 4 + 4 + 2 = 10. Counting Half twice would give 8 of 14,
    // and taking in the container in hand 8 of 12.
    EXPECT_FLOAT_EQ(containers->CalculateRatingPercentage(), 0.6f);
}

TEST_F(ContainerManagerTest, APickedUpContainerLeavesTheShelfListAndWaitsAtTheSetPoint) {
    LoadLevel(0);
    Container* box = MakeContainer("Box", LoadKind("Small"), {0.0f, 0.0f, 30.0f});
    containers->ContainerPlaced(*box);
    EXPECT_EQ(containers->ActiveContainer(), nullptr);
    EXPECT_EQ(box->GetTransform()->GetParent(), containers->GetTransform());
    std::vector<bool> scrolling;
    QvCore::Events::ScopedSubscription toggles(
        GameplayEvents::ToggleScrolling(),
        GameplayEvents::ToggleScrolling().Subscribe([&](bool show) { scrolling.push_back(show); }));

    containers->MoveContainerBackToActive(*box);
    EXPECT_EQ(containers->ActiveContainer(), box);
    EXPECT_TRUE(containers->ContainersUsed().empty());
    // No frame has passed: a container picked up again is put at the set point at once and does
    // not slide in.
    EXPECT_EQ(box->GetTransform()->GetPosition(), kSetPoint);
    EXPECT_THAT(log.selected, ElementsAre(box));
    EXPECT_THAT(scrolling, ElementsAre(true));
}

TEST_F(ContainerManagerTest, ClearingEmptiesTheActiveContainerAndShowsTheEffectForTwoSeconds) {
    LoadLevel(0);
    MakeShelf({{{-4.0f, 0.0f, 0.0f}, 3, 2}});
    ASSERT_TRUE(containers->TriggerNextContainer());
    Frames(40);
    Container* active = containers->ActiveContainer();
    const auto apples = engine::Resources::Load<ItemData>("Configs/Items/Apples");
    const auto pears = engine::Resources::Load<ItemData>("Configs/Items/Pears");
    // Apples go in before and after pears, so the result shows one event per kind, in order of
    // first appearance, with the counts added up.
    for (const ItemData* kind : {apples.get(), pears.get(), apples.get()}) {
        active->AddItemToContainer(*MakePiece("Piece", {0.0f, 0.0f, 50.0f}, kind));
    }
    std::vector<std::pair<const ItemData*, int>> returned;
    QvCore::Events::ScopedSubscription items(
        ContainerManager::ItemsReturned(),
        ContainerManager::ItemsReturned().Subscribe(
            [&](const ItemData* kind, int count) { returned.emplace_back(kind, count); }));
    int cleared = 0;
    QvCore::Events::ScopedSubscription clears(
        GameplayEvents::ContainerCleared(),
        GameplayEvents::ContainerCleared().Subscribe([&] { ++cleared; }));

    containers->ClearActiveContainer();
    EXPECT_THAT(returned, ElementsAre(std::pair{apples.get(), 2}, std::pair{pears.get(), 1}));
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(active->ItemsInContainer().empty());
    EXPECT_EQ(containers->ActiveContainer(), active) << "the emptied container stays in hand";
    GameObject* effect = GameObject::Find("ContainerManager/ClearVFX");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetTransform()->GetPosition(), (kSetPoint + Vector3{0.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(effect->GetComponent<engine::ParticleSystem>()->IsPlaying()) << "its burst plays";
    // After 50 frames the first showing has a second left. The second clear starts the two seconds
    // anew, so the effect is still up 99 frames later and gone after 101; the first timer alone
    // would have hidden it after 50.
    Frames(50);
    containers->ClearActiveContainer();
    EXPECT_TRUE(effect->GetComponent<engine::ParticleSystem>()->IsPlaying())
        << "a second undo plays the burst again";
    Frames(99);
    EXPECT_TRUE(effect->IsActiveSelf()) << "shown for two seconds after the last undo";
    Frames(2);
    EXPECT_FALSE(effect->IsActiveSelf());
}

TEST_F(ContainerManagerTest, TheLidFliesToTheLevelsLidCounter) {
    LoadLevel(0);
    MakeShelf({{{-4.0f, 0.0f, 0.0f}, 3, 2}});
    ASSERT_TRUE(containers->TriggerNextContainer());
    // These 40 frames bring the container to rest, and the next 40 let the lid finish its flight.
    Frames(40);
    containers->TakeOffLidActiveContainer();
    Frames(40);
    const GameObject* lid = containers->ActiveContainer()->GetLid();
    EXPECT_LT(engine::Distance(lid->GetTransform()->GetPosition(), kLidCounter), 1e-3f);
}

TEST_F(ContainerManagerTest, TheGameFlowDrivesTheManagerThroughItsHooks) {
    LoadLevel(0);
    MakeShelf({{{-4.0f, 0.0f, 0.0f}, 3, 2}});
    GameFlowParts& parts = GameManager::Parts();
    ASSERT_TRUE(parts.triggerNextContainer && parts.hasActiveContainer && parts.resetContainers);
    EXPECT_FALSE(parts.hasActiveContainer());
    ASSERT_TRUE(parts.triggerNextContainer());
    EXPECT_TRUE(parts.hasActiveContainer());
    Container* active = containers->ActiveContainer();
    // One container goes on the placed list and another is in hand, so the reset has both to
    // clear.
    Container* placed = MakeContainer("Placed", LoadKind("Small"), {0.0f, 0.0f, 30.0f});
    containers->ContainerPlaced(*placed);
    containers->MoveContainerBackToActive(*active);

    parts.resetContainers();
    EXPECT_EQ(containers->ActiveContainer(), nullptr);
    EXPECT_TRUE(containers->ContainersUsed().empty());
    EXPECT_EQ(containers->CurrentContainerIndex(), 0);
    // The reset's destruction is not relied on at once; a frame passes before the scene is
    // searched for Placed.
    Frames(1);
    EXPECT_EQ(GameObject::Find("Placed"), nullptr);
    EXPECT_EQ(containers->GetTransform()->GetChildCount(), 1u) << "only the clear effect stays";

    // The hooks call into the manager, so they have to be emptied when it goes; the flow's parts
    // live on and are read after it is destroyed.
    engine::DestroyImmediate(containers->GetGameObject());
    EXPECT_FALSE(parts.triggerNextContainer) << "a destroyed manager leaves the flow's hooks";
    EXPECT_EQ(ContainerHost::Current(), nullptr);
}

}  // namespace
}  // namespace manager_test
