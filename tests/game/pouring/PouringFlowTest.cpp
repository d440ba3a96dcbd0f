/*
 * Plays the pouring mini-game from the tap that opens it to the done button that closes it, inside
 * a running level. A test first calls PlayLevel, so that a container stands ready, then
 * OpenPouring, and where it needs pieces, Pour. Listeners added in the constructor record the
 * started and completed events and the carousel's toggles in vectors, which the tests compare with
 * the state of the scenes, the screen stack and the container.
 */
#include <gmock/gmock.h>

#include "engine/math/VectorMath.h"
#include "engine/object/Objects.h"
#include "engine/ui/Button.h"
#include "game/cameras/CameraManager.h"
#include "game/carousel/UiPourer.h"
#include "game/containers/Container.h"
#include "game/containers/ContainerData.h"
#include "game/events/GameplayEvents.h"
#include "game/gamescreen/GameScreen.h"
#include "game/items/Item.h"
#include "game/items/ItemData.h"
#include "game/items/ItemManager.h"
#include "game/levels/LevelPositions.h"
#include "game/pouring/Pourer.h"
#include "game/pouring/PouringLevel.h"
#include "game/pouring/PouringMinigame.h"
#include "game/screens/ScreenManager.h"

namespace {

using engine::Vector3;

// A pouring mini-game over the shipped second level, opened as a tap on the carousel's pourer of
// blocks opens it.
class PouringFlowTest : public pouring_test::PouringLevel {
protected:
    PouringFlowTest() {
        Listen(GameplayEvents::MiniGameStarted(), started);
        Listen(GameplayEvents::MiniGameCompleted(), completed);
        m_toggles.Add(GameplayEvents::ToggleScrolling(),
                      [this](bool show) { carousel.push_back(show); });
    }

    // Taps the carousel's pourer of blocks (as the carousel hands it a tap); runs until the
    // mini-game started.
    PouringMinigame* OpenPouring() {
        // The pourer is made straight from its prefab, so it must be given its item kind before it
        // can be selected.
        auto* pourer = engine::Resources::Instantiate("Prefabs/Pourers/UiPourerBlocks")
                           ->GetComponent<UiPourer>();
        pourer->InitializePourerSelection(
            engine::Resources::Load<ItemData>("Configs/Items/Blocks"));
        pourer->Select();
        // Opening takes a varying number of frames, so the loop stops at the first started event
        // and gives up after 10. Events are not cleared, so a second call in one test would not
        // wait.
        for (int frame = 0; frame < 10 && started.empty(); ++frame) {
            Frames(1);
        }
        Frames(1);
        // Null when the scene did not open; callers check this before going on.
        return engine::FindObjectOfType<PouringMinigame>();
    }
    // Waits for the box, then drags it to full tilt and holds it there for `seconds`.
    void Pour(double seconds) {
        // A press during the slide-in would be ignored until its release, so nothing would pour.
        RunSeconds(Pourer::MOVE_TIME + 0.1);
        const engine::Vector2 press{540.0f, 1200.0f};
        script->Press(NextFrame(), 0, press);
        // No frame has run since the press was scripted, so this lands one frame after it. Both
        // frames are part of the `seconds` run next.
        script->Move(NextFrame() + 1, 0, {press.x, press.y - 20.0f});
        RunSeconds(seconds);
        script->Release(NextFrame(), 0, {press.x, press.y - 20.0f});
        // The release is only scripted for the coming frame; without running it the finger would
        // still be down on return.
        Frames(1);
    }

    static bool PouringSceneLoaded() { return engine::SceneManager::GetSceneByName("Pouring"); }
    static QvUserInterface::Screen* TopPage() {
        return QvUserInterface::ScreenManager::Instance()->GetCurrentScreen();
    }
    static Vector3 LidRestPoint() {
        return GameManager::Instance()->GetLevelPositions()->LidCounterTransform()->GetPosition();
    }

    std::vector<MinigameType> started;
    std::vector<MinigameType> completed;
    std::vector<bool> carousel;

private:
    // The handler keeps a reference to `into`, so the vector must live as long as the
    // registration.
    void Listen(QvCore::Events::Event<MinigameType>& slot, std::vector<MinigameType>& into) {
        m_toggles.Add(slot, [&into](MinigameType type) { into.push_back(type); });
    }
    // Declared after the vectors, so it is destroyed before them.
    EventListeners m_toggles;
};

TEST_F(PouringFlowTest, ATapOpensThePouringSceneWhoseBoxComesOverTheOpenedContainer) {
    PlayLevel();
    Container* container = ActiveContainer();
    const PouringMinigame* minigame = OpenPouring();
    EXPECT_THAT(started, testing::ElementsAre(MinigameType::POURING));
    EXPECT_TRUE(PouringSceneLoaded());
    ASSERT_NE(minigame, nullptr);
    EXPECT_NE(dynamic_cast<PouringScreen*>(TopPage()), nullptr);
    CameraManager* cameras = CameraManager::Instance();
    EXPECT_EQ(cameras->GetActiveCamera(), cameras->GetCamera(CameraManager::Cameras::POURING));
    EXPECT_THAT(carousel, testing::Contains(false)) << "the carousel goes away";
    EXPECT_FALSE(container->CanDragContainer());

    Pourer* box = minigame->GetPourer();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ItemManager::Instance()->ActivePourer(), box);
    EXPECT_EQ(box->GetItemData(), ItemManager::Instance()->GetActiveItemData().get());
    EXPECT_TRUE(box->IsMoving());
    // Long enough for the lid's flight and the punch, with 0.1 s to spare; the box's slide has to
    // be over by then too.
    RunSeconds(Container::LID_OFF_TIME + Container::PUNCH_DURATION + 0.1);
    EXPECT_FALSE(box->IsMoving());
    EXPECT_LT(engine::Distance(box->GetTransform()->GetPosition(),
                               container->GetPourerSpawnPoint()->GetPosition()),
              1e-3f);
    EXPECT_LT(engine::Distance(container->GetLid()->GetTransform()->GetPosition(), LidRestPoint()),
              1e-3f)
        << "the lid came off and rests on the counter";
}

TEST_F(PouringFlowTest, AScriptedPourFillsTheFirstContainersLowerFillZones) {
    PlayLevel();
    Container* container = ActiveContainer();
    ASSERT_NE(OpenPouring(), nullptr);
    Pour(3.0);
    // Gives the last pieces time to fall and settle before the fill zones are read.
    RunSeconds(1.5);
    EXPECT_GE(container->GetCollidersFilled(), 1);
    // At one release every 0.1 s, 3 s allow about 30 pieces, so 20 leaves room for the time spent
    // on pressing and tilting.
    EXPECT_GT(engine::FindObjectsOfType<Item>().size(), 20u);
}

TEST_F(PouringFlowTest,
       DonePressedTwiceClosesThePouringOnceAndLeavesThePiecesInTheLiddedContainer) {
    PlayLevel();
    Container* container = ActiveContainer();
    // Kept relative to the container, so the comparison at the end holds wherever the container
    // stands by then.
    const Vector3 lidOnContainer = container->GetLid()->GetTransform()->GetLocalPosition();
    ASSERT_NE(OpenPouring(), nullptr);
    Pour(2.0);
    RunSeconds(1.0);
    engine::GameObject* done = engine::GameObject::Find("PouringScreen/DoneButton");
    ASSERT_NE(done, nullptr);
    ASSERT_TRUE(PouringSceneLoaded());
    done->GetComponent<engine::Button>()->OnClick().Invoke();
    // No frame runs between the two clicks, so the second arrives before the closing has had a
    // frame to proceed.
    done->GetComponent<engine::Button>()->OnClick().Invoke();

    // Counts the scene as unloaded already if the click itself closed it; the loop would miss that
    // change.
    int unloads = PouringSceneLoaded() ? 0 : 1;
    bool wasLoaded = PouringSceneLoaded();
    for (int frame = 0; frame < 150; ++frame) {
        Frames(1);
        // Counts each change from loaded to not loaded, so a scene that came back and closed again
        // would give 2.
        unloads += wasLoaded && !PouringSceneLoaded() ? 1 : 0;
        wasLoaded = PouringSceneLoaded();
    }
    EXPECT_THAT(completed, testing::ElementsAre(MinigameType::POURING));
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(PouringSceneLoaded());
    EXPECT_NE(dynamic_cast<GameScreen*>(TopPage()), nullptr) << "the game screen is back";
    EXPECT_EQ(carousel.back(), true) << "the carousel comes back for the active container";
    EXPECT_LT(
        engine::Distance(container->GetLid()->GetTransform()->GetLocalPosition(), lidOnContainer),
        1e-3f)
        << "the lid is back on";
    EXPECT_TRUE(container->CanDragContainer());

    const auto& pieces = container->ItemsInContainer();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(pieces.empty());
    for (const auto& piece : pieces) {
        const auto* item = dynamic_cast<const Item*>(piece.Get());
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->IsParented());
        // Being a child of the container makes a piece move along with it.
        EXPECT_EQ(item->GetTransform()->GetParent(), container->GetTransform());
    }
}

}  // namespace
