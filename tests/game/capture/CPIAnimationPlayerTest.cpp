/*
 * Sends press and release events straight to the touch area's static input event and watches how a
 * capture player ramps animator speeds and the global time scale. Each test builds a small scene
 * first, then steps fixed frames, so a ramp's expected value follows from the number of frames
 * since its touch. The time scale and the input listeners outlive the player, which is why leaving
 * is tested too.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/time/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/PlayableDirector.h"
#include "game/capture/CPIAnimationPlayer.h"
#include "support/EngineTest.h"
#include "toolkit/input/TouchArea.h"

namespace {

using engine::GameObject;
using Press = QvGameplay::TouchArea::PressType;

// A capture player over a root with one animator and, when asked, one timeline; frames of
// 0.02 s.
class CPIAnimationPlayerTest : public testing_support::EngineTest {
protected:
    void Build(bool withTimeline) {
        GameObject* root = GameObject::Create("Root");
        animator =
            GameObject::Create("Spinner", root->GetTransform())->AddComponent<engine::Animator>();
        if (withTimeline) {
            director = root->AddComponent<engine::PlayableDirector>();
            director->SetDuration(10.0);
        }
        player = GameObject::Create("Player")->AddComponent<CPIAnimationPlayer>();
        // The objects and the ramp length of one second are assigned before a frame runs, so the
        // player has them by its first update.
        player->m_gameObjects = {engine::Ref<GameObject>(root)};
        player->m_playStopTime = 1.0f;
        Frames(1);
    }

    engine::Animator* animator = nullptr;
    engine::PlayableDirector* director = nullptr;
    CPIAnimationPlayer* player = nullptr;
};

TEST_F(CPIAnimationPlayerTest, TheRampStartedLastSetsItsValueLastInEachFrame) {
    Build(true);
    QvGameplay::TouchArea::SendInputEvent(Press::DOWN);
    // 25 frames of 0.02 s are half of the one-second ramp, hence a speed near 0.5. The tolerance
    // of 0.03 allows for one frame's step of 0.02.
    Frames(25);
    EXPECT_NEAR(animator->GetSpeed(), 0.5f, 0.03f);
    QvGameplay::TouchArea::SendInputEvent(Press::UP);
    Frames(5);
    EXPECT_NEAR(animator->GetSpeed(), 0.9f, 0.03f) << "the release's ramp, from 1 down";
    EXPECT_NEAR(engine::Time::TimeScale(), 0.9f, 0.03f);
    // The press's ramp ends here, setting 1; the release's ramp still sets its value after it.
    Frames(25);
    // The release is now 30 frames, or 0.6 s, old, so its ramp stands at 1 - 0.6 = 0.4. The ramp
    // must count unscaled time, or it would slow down along with the time scale it lowers.
    EXPECT_NEAR(animator->GetSpeed(), 0.4f, 0.03f);
    Frames(25);
    EXPECT_EQ(animator->GetSpeed(), 0.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(CPIAnimationPlayerTest, WithoutTimelinesTheTimeScaleIsLeftAlone) {
    Build(false);
    QvGameplay::TouchArea::SendInputEvent(Press::DOWN);
    // 60 frames are 1.2 s, longer than the ramp, so the exact end values can be compared below.
    Frames(60);
    QvGameplay::TouchArea::SendInputEvent(Press::UP);
    Frames(60);
    EXPECT_EQ(animator->GetSpeed(), 0.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    QvGameplay::TouchArea::SendInputEvent(Press::DOWN);
    Frames(60);
    EXPECT_EQ(animator->GetSpeed(), 1.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(CPIAnimationPlayerTest, LeavingNeverFreezesWhatComesNext) {
    Build(true);
    QvGameplay::TouchArea::SendInputEvent(Press::DOWN);
    Frames(60);
    QvGameplay::TouchArea::SendInputEvent(Press::UP);
    // Ten frames put the release's ramp at about 0.8, so the animator disappears while the ramp
    // still has work to do.
    Frames(10);
    engine::Destroy(animator->GetGameObject());  // a ramp loses its animator midway
    Frames(60);
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
    engine::Destroy(player->GetGameObject());
    Frames(1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(QvGameplay::TouchArea::Input.HasListeners());
}

}  // namespace
