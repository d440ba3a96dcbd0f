/*
 * Checks how a UIAnimator starts a state on the animator beside it and reports its end. The state
 * must be in the UIAnimator's own list and in the state machine, the animator must be switched on
 * and the object active; otherwise PlayAnimation returns false and drops the callback. An accepted
 * request waits until its state ends or is left, and the callback then writes to the log once.
 * Time advances by 0.02 s a frame.
 */
#include "core/ui/UIAnimator.h"

#include "core/ui/UiFixture.h"

namespace {

using QvCore::UI::UIAnimator;

// An object whose state machine has a 0.5 s "Intro" and "Outro", and a UIAnimator that knows
// both plus "Missing", which the state machine lacks.
class UIAnimatorTest : public core_test::UiTest {
protected:
    UIAnimatorTest() {
        m_object = engine::GameObject::Create("Widget");
        m_animator = m_object->AddComponent<engine::Animator>();
        m_animator->SetController(core_test::IntroOutroController(0.5f));
        m_uiAnimator = m_object->AddComponent<UIAnimator>();
        for (const char* state : {"Intro", "Outro", "Missing"}) {
            m_uiAnimator->AddState(state);
        }
    }

    std::function<void()> Finished(const std::string& name) {
        return [this, name] { m_log.Add(name + ".Finished"); };
    }

    engine::GameObject* m_object;
    engine::Animator* m_animator;
    UIAnimator* m_uiAnimator;
};

TEST_F(UIAnimatorTest, TheCallbackRunsOnceWhenTheRequestedStateHasFinished) {
    Frames(1);
    ASSERT_TRUE(m_uiAnimator->PlayAnimation("Outro", Finished("Outro")));
    Frames(20);  // 0.4 s
    EXPECT_EQ(m_uiAnimator->GetCurrentAnim(), "Outro");
    EXPECT_EQ(m_log.Count("Outro.Finished"), 0);
    Frames(10);
    EXPECT_EQ(m_log.Count("Outro.Finished"), 1);
    EXPECT_TRUE(m_uiAnimator->HasActiveAnimFinished());
    // Another 0.6 s pass after the end without a second entry, so a callback is used up by its
    // first run.
    Frames(30);
    EXPECT_EQ(m_log.Count("Outro.Finished"), 1);
}

TEST_F(UIAnimatorTest, LeavingTheStateEarlyCountsAsFinished) {
    Frames(1);
    ASSERT_TRUE(m_uiAnimator->PlayAnimation("Outro", Finished("Outro")));
    Frames(2);
    // Goes to the animator directly, so the UIAnimator is not told. One frame later it has noticed
    // the change and released the waiting callback, well before the 0.5 s of "Outro" are over.
    m_animator->Play("Intro", 0, 0.0f);
    Frames(1);
    EXPECT_EQ(m_log.Count("Outro.Finished"), 1);
    EXPECT_EQ(m_uiAnimator->GetCurrentAnim(), "Intro");
}

TEST_F(UIAnimatorTest, RefusedRequestsNeverCallBack) {
    struct Case {
        const char* name;
        std::string state;
        // When set, a request for the state that is already playing is refused. The last case uses
        // it with "Intro", which counts as playing from the start although nothing asked for it.
        bool checkIsPlayingFirst;
        void (*prepare)(UIAnimator& animator);
    };
    const Case cases[] = {
        {"a state it does not know", "Wobble", false, [](UIAnimator&) {}},
        {"a state the state machine lacks", "Missing", false, [](UIAnimator&) {}},
        {"the state machine switched off", "Outro", false,
         [](UIAnimator& animator) { animator.StopAnimator(); }},
        {"the object inactive", "Outro", false,
         [](UIAnimator& animator) { animator.GetGameObject()->SetActive(false); }},
        {"the state already playing", "Intro", true, [](UIAnimator&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own object, so switching off the animator or the object in one case
        // cannot affect the next.
        auto* object = engine::GameObject::Create(c.name);
        object->AddComponent<engine::Animator>()->SetController(
            core_test::IntroOutroController(0.1f));
        auto* animator = object->AddComponent<UIAnimator>();
        for (const char* state : {"Intro", "Outro", "Missing"}) {
            animator->AddState(state);
        }
        c.prepare(*animator);
        EXPECT_FALSE(
            animator->PlayAnimation(c.state, Finished(c.name), 0.0f, c.checkIsPlayingFirst));
    }
    // 20 frames are 0.4 s, four times the clip length, so a callback kept by mistake would have
    // reached the log.
    Frames(20);
    EXPECT_TRUE(m_log.calls.empty());
}

TEST_F(UIAnimatorTest, ARelativeStateMovesTheObjectFromWhereItWas) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->length = 1.0f;
    clip->tracks.push_back(
        engine::AnimationTrack::FromKeys("", engine::AnimatedProperty::LocalPosition,
                                         {{0.0f, {0, 0, 0, 0}}, {1.0f, {0, 10, 0, 0}}}));
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->layers.push_back({"Base", 1.0f, "", {{"Rise", clip, 1.0f, {}}}, {}});
    m_animator->SetController(controller);
    UIAnimator::UIAnimState rise;
    rise.SetName("Rise");
    // The clip's positions are added to where the object was. Half way through the 1 s clip the
    // offset is (0, 5, 0), so from (5, 0, 0) the object reaches (5, 5, 0); without the flag, the
    // clip's own x of 0 would replace the 5.
    rise.isPositionRelative = true;
    m_uiAnimator->m_animStates.push_back(rise);
    m_object->GetTransform()->SetLocalPosition({5, 0, 0});

    ASSERT_TRUE(m_uiAnimator->PlayAnimation("Rise"));
    Frames(25);  // half way
    const engine::Vector3 position = m_object->GetTransform()->GetLocalPosition();
    EXPECT_NEAR(position.x, 5.0f, 1e-4f);
    // One frame moves y by 0.2, so a tolerance of 0.05 still detects a single frame too many or
    // too few.
    EXPECT_NEAR(position.y, 5.0f, 0.05f);
}

}  // namespace
