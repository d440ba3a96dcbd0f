/*
 * Plays the clean-up by scripted touch along its two routes: from the level-complete page, where
 * it leads to the next level, and from the game page in mid-level, where play then goes on. In
 * both, the test waits for the brushing page and then for the bin's sucker, puts one extra block
 * into the scene, checks that it ends in the bin and presses the tick. The block is followed
 * through a Ref, which turns false once the item is destroyed, so the same variable shows first
 * the catch and then the clearing away.
 */
#include <optional>

#include <gtest/gtest.h>

#include "PlaySupport.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/render/Camera.h"
#include "engine/resource/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/brushing/Bin.h"
#include "game/brushing/Brush.h"
#include "game/brushing/BrushingScreen.h"
#include "game/cameras/CameraManager.h"
#include "game/flow/GameManager.h"
#include "game/items/Item.h"
#include "game/items/ItemManager.h"
#include "game/levels/LevelPositions.h"
#include "support/GameSession.h"
#include "support/LevelPlayer.h"
#include "support/TempFolder.h"

namespace {

using testing_support::GameSession;
using testing_support::LevelPlayer;

// A count of frames, not seconds. It bounds each wait here, so a page or bin that never comes
// fails its assertion instead of hanging the run.
constexpr int kCleanUpPatienceFrames = 600;
// The second level (index 1) pays the base earnings and one step of the modifier.
constexpr std::int64_t kCleanUpLevelCoins = 150;

// True as soon as the screen object is found, which says nothing about the bin. That is why the
// tests wait for SuckerOn separately afterwards.
bool BrushingPageShown() {
    return engine::FindObjectOfType<BrushingScreen>() != nullptr;
}

// Polled while the page is still coming in, so a bin or a sucker that is not there yet counts as
// "not on" instead of being dereferenced.
bool SuckerOn() {
    const Bin* bin = engine::FindObjectOfType<Bin>();
    return bin && bin->GetBinSucker() && bin->GetBinSucker()->GetEnableBinSucker();
}

class CleanUpTest : public ::testing::Test {
protected:
    // Made anew for each test, so neither sees the other's progress or coins. The session is a
    // local of the test body and is therefore gone before this folder is.
    testing_support::TempFolder m_device;
};

// A level played to its end, the clean-up chosen, a stray piece swept into the bin with the
// brush, the tick pressed: the next level starts, with the coins paid and the clean-up gone.
TEST_F(CleanUpTest, TheCleanUpSweepsAStrayPieceIntoTheBinAndGoesOnToTheNextLevel) {
    GameSession session(m_device.Path());
    // The 1 is a level index counted from zero, so winning this level must leave CurrentLevel() at
    // 2 below.
    ASSERT_TRUE(session.BootThroughSplash(10.0, 1));
    testing_support::ScriptedPlayer& finger = session.Player();
    LevelPlayer player(finger);
    ASSERT_TRUE(player.WaitForPlay()) << player.LastFailure();
    const testing_support::LevelOutcome outcome = player.PlayLevel();
    ASSERT_TRUE(outcome.completed) << outcome.failure;

    // Gives the page time to come in, since the tap that follows is tried once and not repeated.
    finger.Wait(1.0);
    ASSERT_TRUE(finger.TapButton("CleanUpButton", "LevelCompleteScreen"));
    ASSERT_TRUE(finger.RunUntil(BrushingPageShown, kCleanUpPatienceFrames));
    // The device is fresh, so 150 is the whole balance. The same figure is expected again after
    // the tick: a second payment would make it 300.
    EXPECT_EQ(e2e::Coins(), std::optional<std::int64_t>(kCleanUpLevelCoins)) << "paid on the way";
    EXPECT_EQ(CameraManager::Instance()->GetActiveCamera(),
              CameraManager::Instance()->GetCamera(CameraManager::Cameras::BRUSHING));
    // The brushing page can be up while the bin is still sliding in. A piece swept before the
    // sucker is on would not be taken, so nothing is placed until then.
    ASSERT_TRUE(finger.RunUntil(SuckerOn, kCleanUpPatienceFrames)) << "the bin slides in and opens";

    // A piece that missed the containers lies on the counter between the brush and the bin.
    const LevelPositions* positions = GameManager::Instance()->GetLevelPositions();
    ASSERT_NE(positions, nullptr);
    // The brush's starting place is the reference for the set-up: the block goes 0.5 to its side
    // and 2 units lower in z. Lower z is nearer the bin, as the drag below runs z down to the
    // bin's limit.
    const engine::Vector3 spawn = positions->BrushSpawnPoint()->GetPosition();
    engine::GameObject* stray = engine::Resources::Instantiate(
        "Prefabs/Items/Block", ItemManager::Instance()->TableItemParent());
    ASSERT_NE(stray, nullptr);
    stray->GetTransform()->SetPosition({spawn.x + 0.5f, 0.25f, spawn.z - 2.0f});
    // Held as a Ref and not as a plain pointer, because the item is destroyed along with the
    // clean-up and the last checks must still be able to ask about it.
    const engine::Ref<Item> piece(stray->GetComponent<Item>());
    finger.Wait(0.5);

    // The finger goes down in the middle of the screen and drags down, towards the bin.
    const engine::Vector2 middle{270.0f, 480.0f};
    finger.Press(middle);
    finger.Wait(0.3);
    const Brush* brush = engine::FindObjectOfType<Brush>();
    ASSERT_NE(brush, nullptr);
    const auto brushAt = [brush] { return brush->GetTransform()->GetPosition(); };
    EXPECT_NEAR(brushAt().y, spawn.y, 0.05f) << "down on the counter";
    engine::Vector2 at = middle;
    // Each round lowers the finger by 5 pixels and runs one frame, so that the brush can follow.
    // From y = 480 the screen's lower edge is reached after 96 rounds, so the cap of 200 leaves
    // ample room. The loop ends early once the brush is within 0.05 of the limit; if it never gets
    // there, the check after the loop reports it.
    for (int i = 0; i < 200 && brushAt().z > positions->GetLimitZBin() + 0.05f; ++i) {
        at.y -= 5.0f;
        finger.MoveTo(at);
        finger.Frames(1);
    }
    EXPECT_NEAR(brushAt().z, positions->GetLimitZBin(), 0.1f) << "down to the bin's side";
    // The finger stays down for a moment, which holds the brush at the bin while the piece
    // finishes its way in.
    finger.Wait(0.5);
    finger.Release();
    finger.Wait(0.5);
    // Must stop the test when it fails, because the lines after it read the piece's state and
    // position.
    ASSERT_TRUE(piece) << "the piece is still there";
    EXPECT_TRUE(piece->IsInBin()) << "swept into the bin, at ("
                                  << piece->GetTransform()->GetPosition().x << ", "
                                  << piece->GetTransform()->GetPosition().z << ")";

    finger.Wait(1.0);
    ASSERT_TRUE(finger.TapButton("DoneButton", "BrushingScreen"));
    ASSERT_TRUE(player.WaitForPlay()) << player.LastFailure();
    EXPECT_EQ(e2e::CurrentLevel(), 2);
    EXPECT_EQ(e2e::Coins(), std::optional<std::int64_t>(kCleanUpLevelCoins)) << "paid once";
    EXPECT_FALSE(engine::SceneManager::GetSceneByName("Brushing")) << "the clean-up is gone";
    EXPECT_FALSE(piece) << "and the swept piece with it";
    EXPECT_EQ(CameraManager::Instance()->GetActiveCamera(),
              CameraManager::Instance()->GetCamera(CameraManager::Cameras::GAMEPLAY));
}

// Mid-level, with the hand free, the game page's clean-up button opens the same clean-up; its
// tick ends it as a mini-game: the bin closes with what it swallowed and play goes on.
TEST_F(CleanUpTest, TheGamePagesCleanUpButtonBrushesMidLevelAndPlayGoesOn) {
    GameSession session(m_device.Path());
    ASSERT_TRUE(session.BootThroughSplash(10.0, 1));
    testing_support::ScriptedPlayer& finger = session.Player();
    LevelPlayer player(finger);
    ASSERT_TRUE(player.WaitForPlay()) << player.LastFailure();
    testing_support::LevelOutcome outcome;
    ASSERT_TRUE(player.FillActiveContainer(outcome)) << player.LastFailure();
    ASSERT_TRUE(player.PlaceActiveContainer(outcome)) << player.LastFailure();
    // Noted after a container is already shelved and compared after the tick: a clean-up in
    // mid-level must not advance the level.
    const int level = e2e::CurrentLevel();

    // The tap is itself the condition, so it is tried again frame by frame until the button can be
    // pressed, and the wait ends with the first tap that lands.
    ASSERT_TRUE(finger.RunUntil([&] { return finger.TapButton("BrushButton", "GameScreen"); },
                                kCleanUpPatienceFrames))
        << "the clean-up is offered with the hand free";
    ASSERT_TRUE(finger.RunUntil(BrushingPageShown, kCleanUpPatienceFrames));
    ASSERT_TRUE(finger.RunUntil(SuckerOn, kCleanUpPatienceFrames));

    // A piece dropped straight into the open bin is swallowed.
    const Bin* bin = engine::FindObjectOfType<Bin>();
    engine::GameObject* stray = engine::Resources::Instantiate(
        "Prefabs/Items/Block", ItemManager::Instance()->TableItemParent());
    ASSERT_NE(stray, nullptr);
    // Half a unit above the bin's own position, so the piece falls in without the brush and this
    // test depends on the bin alone.
    stray->GetTransform()->SetPosition(bin->GetTransform()->GetPosition() +
                                       engine::Vector3(0.0f, 0.5f, 0.0f));
    const engine::Ref<Item> piece(stray->GetComponent<Item>());
    finger.Wait(0.3);
    ASSERT_TRUE(piece && piece->IsInBin());

    ASSERT_TRUE(finger.TapButton("DoneButton", "BrushingScreen"));
    ASSERT_TRUE(finger.RunUntil([] { return engine::GameObject::Find("GameScreen") != nullptr; },
                                kCleanUpPatienceFrames))
        << "back on the game page";
    finger.Wait(1.0);
    EXPECT_FALSE(piece) << "the bin emptied itself as it closed";
    EXPECT_FALSE(engine::SceneManager::GetSceneByName("Brushing"));
    EXPECT_EQ(e2e::CurrentLevel(), level) << "the level goes on";
    EXPECT_EQ(CameraManager::Instance()->GetActiveCamera(),
              CameraManager::Instance()->GetCamera(CameraManager::Cameras::GAMEPLAY));
    // A tap that lands proves more than the page being there: the game page offers its next step
    // and takes input again.
    EXPECT_TRUE(finger.TapButton("NextButton", "GameScreen")) << "play goes on where it was";
}

}  // namespace
