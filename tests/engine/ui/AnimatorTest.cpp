/*
 * Drives an Animator through a small two-state controller and checks states, events, timing and
 * the pose it writes. A fresh controller is built for each test and given to an animator on a
 * "Panel" object; the tests then trigger, play or cross-fade states and advance time with frames
 * of 0.125 s or a direct Update. The scale of the object shows which pose was written, and the
 * event callback records both the event and the state seen at that moment.
 */
#include <memory>
#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/log/Log.h"
#include "engine/ui/Animator.h"

using engine::AnimatedProperty;
using engine::Animator;
using engine::AnimatorNameHash;
using engine::Vector4;
using testing::ElementsAre;

namespace {

// "Idle" (looping, one second) goes to "Intro" on the trigger "Go"; "Intro" (half a second)
// scales its object from 0 to 1, calls "IntroDone" at its end and returns to "Idle" at its
// exit time.
engine::AnimatorControllerPtr IntroController() {
    auto idle = std::make_shared<engine::AnimationClip>();
    idle->name = "Idle";
    idle->loop = true;
    auto intro = std::make_shared<engine::AnimationClip>();
    intro->name = "Intro";
    intro->length = 0.5f;
    // Key times are in seconds, so the key at 0.5 is the end of this half second clip. The event
    // below uses a fraction of the clip instead, where 1.0 is the end.
    intro->tracks.push_back(engine::AnimationTrack::FromKeys(
        "", AnimatedProperty::LocalScale, {{0.0f, Vector4(0.0f)}, {0.5f, Vector4(1.0f)}}));
    intro->events.push_back({1.0f, "IntroDone", {}});

    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters.push_back({"Go", engine::AnimatorParameterType::Trigger, 0.0f});
    engine::AnimatorTransition go;
    go.destination = "Intro";
    go.conditions.push_back({"Go", engine::ConditionMode::If, 0.0f});
    engine::AnimatorTransition back;
    back.destination = "Idle";
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    engine::AnimatorLayer layer;
    layer.name = "Base";
    // States and layers are copied as they are pushed, so each transition, and then the layer,
    // must be complete before this point. Destinations are names, which lets "Idle" point to
    // "Intro" before that state is added.
    layer.states.push_back({"Idle", idle, 1.0f, {go}});
    layer.states.push_back({"Intro", intro, 1.0f, {back}});
    controller->layers.push_back(layer);
    return controller;
}

class AnimatorTest : public ui_test::UiTest {
protected:
    AnimatorTest() {
        SetFrameSeconds(0.125);
        animator = engine::GameObject::Create("Panel")->AddComponent<Animator>();
        animator->SetController(IntroController());
        // The state is read inside the callback, so the record tells whether the event comes
        // before or after a change of state.
        animator->SetEventCallback("IntroDone", [this](const engine::AnimationEvent& event) {
            events.push_back(event.function + "@" + State());
        });
    }

    std::string State() const {
        const engine::AnimatorStateInfo info = animator->GetCurrentStateInfo(0);
        // "?" stands for a state that is neither of the two, so a comparison fails with a readable
        // value.
        return info.IsName("Idle") ? "Idle" : info.IsName("Intro") ? "Intro" : "?";
    }
    float Scale() const { return animator->GetTransform()->GetLocalScale().x; }

    Animator* animator;
    std::vector<std::string> events;
};

TEST_F(AnimatorTest, ATriggerStartsAStateThatPlaysCallsItsEventAndExits) {
    Frames(1);
    EXPECT_EQ(State(), "Idle");
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.125f);

    animator->SetTrigger("Go");
    Frames(1);
    EXPECT_EQ(State(), "Intro");
    // Taking the transition uses up the trigger; if it stayed set, "Idle" would leave for "Intro"
    // again on its return.
    EXPECT_FALSE(animator->GetBool("Go"));
    EXPECT_FLOAT_EQ(animator->GetCurrentClipLength(0), 0.5f);

    Frames(2);
    // The frame that took the transition left "Intro" at time 0, so two more frames give 0.25 s of
    // 0.5 s, a normalised time of 0.5.
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(Scale(), 0.5f);
    EXPECT_TRUE(events.empty());

    Frames(2);
    // The end of the clip, the event and the exit all fall in one frame, and the callback runs
    // when "Idle" is already current.
    EXPECT_THAT(events, ElementsAre("IntroDone@Idle"));
    EXPECT_EQ(State(), "Idle");
    // "Idle" has no track for the scale, so the last value written by "Intro" stays.
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(AnimatorTest, PlayJumpsToATimeAndAnImmediateUpdateWritesThePose) {
    EXPECT_TRUE(animator->HasState(0, AnimatorNameHash("Intro")));
    EXPECT_FALSE(animator->HasState(0, AnimatorNameHash("Outro")));

    animator->Play("Intro", 0, 0.25f);
    // A step of zero length applies the pose without moving time: 0.25 of the clip is 0.125 s, a
    // quarter of the way from 0 to 1.
    animator->Update(0.0f);
    EXPECT_EQ(State(), "Intro");
    EXPECT_FLOAT_EQ(Scale(), 0.25f);

    // Playing the state it already plays keeps its time; an explicit time restarts it.
    animator->Play("Intro");
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.25f);
    animator->Play("Intro", -1, 0.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.0f);

    engine::ScopedLogCapture log;
    // An unknown name leaves the current state alone and only logs a warning. The capture has to
    // exist before the call to see it.
    animator->Play("Outro");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no state"));
    EXPECT_EQ(State(), "Intro");
}

TEST_F(AnimatorTest, CrossFadeReportsBothStatesUntilItEnds) {
    int poses = 0;
    animator->PoseWritten().Connect([&poses] { ++poses; });
    animator->CrossFade("Intro", 0.25f);
    Frames(1);
    // The fade of 0.25 takes two frames. Until it ends, the old state counts as current and the
    // new one as next.
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(animator->GetNextStateInfo(0).IsName("Intro"));
    Frames(1);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(State(), "Intro");
    // One signal for each frame, although two states are blended in the first.
    EXPECT_EQ(poses, 2);
}

TEST_F(AnimatorTest, SwitchingOffResetsTheStateUnlessKept) {
    animator->Play("Intro", 0, 0.5f);
    animator->GetGameObject()->SetActive(false);
    animator->GetGameObject()->SetActive(true);
    // No frame has run since the object was switched back on, so the reset belongs to the
    // switching itself.
    EXPECT_EQ(State(), "Idle");

    animator->SetKeepStateOnDisable(true);
    animator->Play("Intro", 0, 0.5f);
    // Disables the component alone this time, where the first half deactivated the whole object.
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_EQ(State(), "Intro");
}

}  // namespace
