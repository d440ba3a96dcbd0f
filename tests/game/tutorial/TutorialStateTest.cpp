/*
 * Follows the tutorial manager's state through the level's order of containers, without an
 * overlay. The fixture's log records the signals raised, and the tests compare it as a whole, so
 * an extra or reordered signal fails as well as a missing one. A full round is container in, tap,
 * pouring mini-game, placement; the placement advances the index that chooses the next item, so a
 * round is completed before the next container is brought in.
 */
#include <gmock/gmock.h>

#include "game/carousel/PourerHighlighter.h"
#include "game/carousel/UiPourer.h"
#include "game/containers/ContainerHost.h"
#include "game/tutorial/FTUEManager.h"
#include "game/tutorial/TutorialScene.h"

namespace tutorial_test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TutorialStateTest : public TutorialScene {
protected:
    // The active container put into the shelf's first free place.
    void PlaceActive() {
        Container* active = containers->ActiveContainer();
        // A failed ASSERT leaves this helper only, and the calling test carries on after it.
        ASSERT_NE(active, nullptr);
        shelf->StartPositioningItemFTUE(*active);
        shelf->UpdatePositioningOfContainer(engine::vec3::zero);
        ASSERT_TRUE(shelf->FinishPositioningOfContainer());
    }

    // A member, so it listens before the test body starts a level and misses nothing raised there.
    SignalLog log;
};

TEST_F(TutorialStateTest, OnlyTheFirstPressAfterAContainerComesInShowsTheCarouselWithItsPourer) {
    StartLevel(0);
    Tap();
    EXPECT_THAT(log.signals, IsEmpty()) << "no container has come in";

    BringIn();
    EXPECT_TRUE(tutorial->IsWaitingToShowItems());
    EXPECT_THAT(log.signals, ElementsAre("HighlightStickerArea(Apples,true)"));
    EXPECT_TRUE(ContainerTutorial::BlocksContainerPress());

    Tap();
    EXPECT_FALSE(tutorial->IsWaitingToShowItems());
    EXPECT_THAT(log.signals,
                ElementsAre("HighlightStickerArea(Apples,true)", "ToggleScrolling(true)",
                            "HighlightPourers(Apples)", "HighlightStickerArea(none,false)"));
    // Cleared so that the later comparisons see only new signals; the next full list also shows
    // that pouring and placing raised none.
    log.signals.clear();
    Tap();
    Tap();
    EXPECT_THAT(log.signals, IsEmpty()) << "later presses do nothing";

    Pour();
    EXPECT_TRUE(tutorial->IsPourerTutorial());
    EXPECT_TRUE(ContainerTutorial::BlocksContainerPress());
    EndPouring();
    EXPECT_FALSE(tutorial->IsPourerTutorial());
    EXPECT_FALSE(ContainerTutorial::BlocksContainerPress()) << "a pouring mini-game has ended";

    PlaceActive();
    // Index 1 is the order's second entry, Small with Pears, which is why the next round names
    // Pears.
    EXPECT_EQ(tutorial->ItemUsedIndex(), 1);
    BringIn();
    EXPECT_TRUE(ContainerTutorial::BlocksContainerPress()) << "blocked again for the next one";
    Tap();
    EXPECT_THAT(log.signals,
                ElementsAre("HighlightStickerArea(Pears,true)", "ToggleScrolling(true)",
                            "HighlightPourers(Pears)", "HighlightStickerArea(none,false)"))
        << "the second container guides to the second entry's item";
}

TEST_F(TutorialStateTest, TheTapLightsOnlyThePourerOfTheContainersItem) {
    StartLevel(0);
    std::vector<UiPourer*> pourers;
    // The first container wants Apples, listed second here, so lighting whichever pourer was made
    // first would fail.
    for (const char* item : {"Pears", "Apples"}) {
        GameObject* object = GameObject::Create(std::string(item) + " pourer");
        pourers.push_back(object->AddComponent<UiPourer>());
        pourers.back()->InitializePourerSelection(
            engine::Resources::Load<ItemData>(std::string("Configs/Items/") + item));
        object->AddComponent<PourerHighlighter>();
    }
    engine::Transform* pointedAt = nullptr;
    EventListeners listeners;
    listeners.Add(GameplayEvents::TutorialOverUIPourer(),
                  [&pointedAt](engine::Transform& pourer) { pointedAt = &pourer; });

    BringIn();
    Tap();
    EXPECT_FALSE(pourers[0]->CanSelect());
    EXPECT_TRUE(pourers[1]->CanSelect());
    EXPECT_EQ(pointedAt, pourers[1]->GetTransform());
    EXPECT_TRUE(tutorial->IsUiPourerTutorial());
    // The pourer step lasts from the tap to the start of the mini-game.
    Pour();
    EXPECT_FALSE(tutorial->IsUiPourerTutorial());
}

TEST_F(TutorialStateTest, OnlyAPouringMiniGameLetsTheContainerBePressed) {
    StartLevel(0);
    BringIn();
    for (const MinigameType other : {MinigameType::SELECT_CONTAINER, MinigameType::BRUSH}) {
        // Both ends of the other mini-game are signalled, so neither its start nor its completion
        // may lift the block.
        Pour(other);
        EndPouring(other);
    }
    EXPECT_FALSE(tutorial->IsPourerTutorial());
    EXPECT_TRUE(ContainerTutorial::BlocksContainerPress());
}

TEST_F(TutorialStateTest, OtherLevelsRaiseNoTutorialSignalYetPouringCancelsThePlacement) {
    StartLevel(1);
    EXPECT_FALSE(tutorial->IsShowingFTUE());
    Container* active = BringIn();
    Tap();
    EXPECT_FALSE(tutorial->IsWaitingToShowItems());
    EXPECT_FALSE(ContainerTutorial::BlocksContainerPress());

    shelf->StartPositioningItemFTUE(*active);
    shelf->UpdatePositioningOfContainer(engine::vec3::zero);
    ASSERT_NE(shelf->GetCurrentShadow(), nullptr);
    Pour();
    EXPECT_EQ(shelf->GetPositioningContainer(), nullptr);
    EXPECT_TRUE(shelf->GetSelectedCells().IsEmpty());
    // The container and cells are released at once; the shadow is checked only after a further
    // frame.
    Frames(1);
    EXPECT_EQ(shelf->GetCurrentShadow(), nullptr);
    EndPouring();
    EXPECT_TRUE(tutorial->CanClickContainer()) << "kept in every level";
    EXPECT_THAT(log.signals, IsEmpty());
}

TEST_F(TutorialStateTest, PastTheLevelsOrderATapStillShowsTheCarouselWithNothingLit) {
    StartLevel(0);
    for (int placed = 0; placed < 3; ++placed) {
        BringIn();
        Tap();
        EndPouring();
        PlaceActive();
    }
    EXPECT_EQ(tutorial->ItemUsedIndex(), 3);
    // After three placements the index is 3, one past the last entry (0 to 2), so there is no item
    // to guide to.
    EXPECT_EQ(tutorial->GuidedItem(), nullptr);
    log.signals.clear();

    // A fourth container (the fallback, past the order's three entries).
    ASSERT_TRUE(LevelManager::Instance()->ContainerOrder().size() == 3);
    GameplayEvents::ContainerSelected().Raise(
        *MakeContainer("Extra", LoadKind("Small"), manager_test::kSetPoint));
    EXPECT_TRUE(tutorial->IsWaitingToShowItems());
    Tap();
    // With no item the highlight signals of a normal tap drop out and scrolling alone remains.
    EXPECT_THAT(log.signals, ElementsAre("ToggleScrolling(true)"));
}

TEST_F(TutorialStateTest, EveryPlacementCountsWhetherOrNotTheTutorialRuns) {
    StartLevel(2);
    BringIn();
    // Placed with neither a tap nor a pouring mini-game, and the index still reaches 1.
    PlaceActive();
    EXPECT_EQ(tutorial->ItemUsedIndex(), 1);
}

}  // namespace
}  // namespace tutorial_test
