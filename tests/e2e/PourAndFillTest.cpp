/*
 * Plays the pouring part of a level through scripted touches and checks when a pour may start and
 * when a container counts as full. Each test boots a GameSession over its own device folder, hands
 * the session's finger to a LevelPlayer and then compares what the player did with the state of
 * the game's managers. The helpers read those managers through their singletons, so they are meant
 * for use while a session is running.
 */
#include <gtest/gtest.h>

#include "PlaySupport.h"
#include "engine/object/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/items/ItemData.h"
#include "game/items/ItemManager.h"
#include "game/levels/LevelManager.h"
#include "game/manager/ContainerManager.h"
#include "game/pouring/Pourer.h"
#include "game/tutorial/FTUEManager.h"
#include "game/tutorial/FTUEUIController.h"
#include "support/GameSession.h"
#include "support/LevelPlayer.h"
#include "support/TempFolder.h"

namespace {

using testing_support::GameSession;
using testing_support::LevelOutcome;
using testing_support::LevelPlayer;

// Upper limit in frames for each wait on the carousel or on the first container.
constexpr int kCarouselFrames = 200;

Container* ActiveContainer() {
    return ContainerManager::Exist() ? ContainerManager::Instance()->ActiveContainer() : nullptr;
}

// Pieces released so far over the level's item kinds.
int PiecesReleased() {
    const LevelData* level = LevelManager::Instance()->CurrentLevelData();
    int released = 0;
    for (const engine::AssetRef<engine::DataAsset>& kind : level->itemDataList) {
        released +=
            ItemManager::Instance()->GetItemReleased(dynamic_cast<const ItemData*>(kind.Get()));
    }
    return released;
}

// Looks at every stage a pour can have reached: asked for, its scene present, a Pourer alive, or
// pieces already out. One sign alone would miss a pour that is still at another stage.
bool NothingPours() {
    return !engine::SceneManager::GetSceneByName("Pouring") &&
           !engine::FindObjectOfType<Pourer>() && !ItemManager::Instance()->IsPouringRequested() &&
           PiecesReleased() == 0;
}

class PourAndFillTest : public ::testing::Test {
protected:
    // Belongs to the fixture, so it outlives the session local to the test body, and each test
    // gets a new folder.
    testing_support::TempFolder m_device;
};

TEST_F(PourAndFillTest, APourerTappedBeforeTheFirstContainerOrDuringItsSlideStartsNothing) {
    GameSession session(m_device.Path());
    ASSERT_TRUE(session.BootThroughSplash(10.0, 1));
    testing_support::ScriptedPlayer& finger = session.Player();
    LevelPlayer player(finger);

    // The condition itself does the tapping: it is tried again until a tap succeeds, so the tap
    // lands as soon as the pourer can be touched.
    ASSERT_TRUE(finger.RunUntil([&] { return player.TapShownPourer(0); }, kCarouselFrames))
        << "the carousel comes up before the first container";
    ASSERT_EQ(ActiveContainer(), nullptr) << "the tap came before any container";
    finger.Frames(5);
    EXPECT_TRUE(NothingPours());

    ASSERT_TRUE(finger.RunUntil([] { return ActiveContainer() != nullptr; }, kCarouselFrames));
    finger.Frames(5);
    // Makes sure the next tap really falls within the slide; on a container at rest it would test
    // something else.
    ASSERT_TRUE(ActiveContainer()->IsArriving());
    ASSERT_TRUE(player.TapShownPourer(0));
    finger.Frames(5);
    EXPECT_TRUE(NothingPours()) << "a container still sliding in takes no pour";
    // Kept to show after the fill that this same container took the pour and was not replaced.
    const Container* container = ActiveContainer();
    ASSERT_NE(container, nullptr);
    EXPECT_FALSE(container->HasEnteredPouring());

    LevelOutcome outcome;
    ASSERT_TRUE(player.FillActiveContainer(outcome)) << player.LastFailure();
    EXPECT_EQ(ActiveContainer(), container) << "the tap on the container at rest poured into it";
    EXPECT_GT(container->GetCollidersFilled(), 0);
}

TEST_F(PourAndFillTest, AContainerTheTutorialCallsFullRatesFull) {
    GameSession session(m_device.Path());
    ASSERT_TRUE(session.BootThroughSplash());
    LevelPlayer player(session.Player());
    ASSERT_TRUE(player.WaitForPlay()) << player.LastFailure();
    ASSERT_TRUE(FTUEManager::Instance()->IsShowingFTUE());

    int calledFull = 0;
    // Decides when to stop pouring. During the pourer tutorial the overlay's word is taken, as a
    // player would; otherwise every collider has to be filled. The counter goes up on each call
    // that finds the overlay saying full, so it may pass one for a single container.
    player.SetPourTarget([&calledFull](const Container& container) {
        const FTUEManager* tutorial = FTUEManager::Instance();
        if (tutorial->IsShowingFTUE() && tutorial->IsPourerTutorial()) {
            const auto* overlay = engine::FindObjectOfType<FTUEUIController>();
            const bool full = overlay && overlay->IsContainerFull();
            calledFull += full ? 1 : 0;
            return full;
        }
        return container.GetCollidersFilled() >= container.GetTotalColliders();
    });
    const LevelOutcome tutorial = player.PlayLevel();
    ASSERT_TRUE(tutorial.completed) << tutorial.failure;
    // Without this the test could pass on the collider rule alone, never having followed the
    // tutorial's advice.
    ASSERT_GT(calledFull, 0) << "the tutorial told the player a container was full";
    for (const engine::Ref<Container>& shelved : ContainerManager::Instance()->ContainersUsed()) {
        ASSERT_TRUE(shelved);
        EXPECT_FLOAT_EQ(shelved->GetPercentageFilled(), 1.0f) << shelved->Data()->GetName();
    }
    const auto* accuracy = engine::GameObject::Find("LevelCompleteScreen/Panel/AccuracyText");
    ASSERT_NE(accuracy, nullptr);
    EXPECT_EQ(accuracy->GetComponent<engine::Text>()->GetText(), "100%");
}

}  // namespace
