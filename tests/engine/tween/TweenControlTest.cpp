/*
 * Checks how running tweens end: by handle, by target, by destruction of the target, by a throwing
 * callback or by completing. The shared Move helper starts a one-second linear move that counts
 * its updates and completions in the fixture, and Frames advances time by a quarter second per
 * frame. Expected positions and counts therefore follow from the number of frames run.
 */
#include <stdexcept>
#include <vector>

#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "engine/tween/TweenTestSupport.h"

using engine::Ease;
using engine::TweenHandle;
using engine::Tweens;
using engine::Vector3;

namespace {

class TweenControlTest : public tween_testing::TweenTest {
protected:
    // Linear easing keeps positions easy to predict: from the origin, x is 0.25 after one frame
    // and 1 after four. Both counters are shared by all tweens a test starts this way.
    TweenHandle Move(engine::Transform* target) {
        return Tweens::MoveTo(target, {1, 0, 0}, 1.0f)
            .SetEase(Ease::Linear)
            .OnUpdate([this] { ++updates; })
            .OnComplete([this] { ++completions; });
    }
    int updates = 0;
    int completions = 0;
    testing_support::CallLog log;
};

// Two frames reach x = 0.5. The four further frames would have finished the move, so unchanged
// counts prove that it stopped.
TEST_F(TweenControlTest, KillMidWayLeavesTheValueWithoutCallbacks) {
    engine::Transform* target = Make();
    TweenHandle handle = Move(target);
    Frames(2);
    handle.Kill();
    EXPECT_FALSE(handle.IsActive());
    Frames(4);
    EXPECT_EQ(target->GetPosition(), Vector3(0.5f, 0, 0));
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenControlTest, KillWithCompletionJumpsToTheEnd) {
    engine::Transform* target = Make();
    TweenHandle handle = Move(target);
    Frames(1);
    handle.Kill(true);
    // The second call finds the tween already ended and adds nothing: one update from the frame,
    // one from the jump, one completion.
    handle.Kill(true);
    EXPECT_EQ(target->GetPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenControlTest, KillByTargetEndsOnlyThatTargetsTweens) {
    engine::Transform* a = Make("A");
    engine::Transform* b = Make("B");
    Move(a);
    Tweens::ScaleTo(a, {2, 2, 2}, 1.0f);
    TweenHandle other = Move(b);
    Frames(1);
    // Kill returns how many tweens it ended, here the move and the scale on a; b runs on and
    // supplies the single completion.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_EQ(Tweens::Kill(a), 0);
    Frames(4);
    EXPECT_EQ(a->GetPosition(), Vector3(0.25f, 0, 0));
    EXPECT_EQ(b->GetPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenControlTest, DestroyedTargetsStopSilently) {
    engine::Transform* target = Make();
    TweenHandle handle = Move(target);
    auto* owner =
        engine::GameObject::Create("Owner")->AddComponent<testing_support::Recorder>(&log, "owner");
    int writes = 0;
    Tweens::To<float>(
        owner, [] { return 0.0f; }, [&](const float&) { ++writes; }, 1.0f, 1.0f);
    Frames(1);
    engine::Destroy(target->GetGameObject());
    // Unlike Destroy above, this removes the owner at once, so its setter ran in the first frame
    // and not again.
    engine::DestroyImmediate(owner);
    Frames(6);
    EXPECT_EQ(updates, 2);  // Destroy takes effect at the end of the next frame
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(tweens->ActiveCount(), 0u);
}

// The exception is logged and ends the tween on a, while the one on b still gets its full run and
// completes.
TEST_F(TweenControlTest, AThrowingCallbackEndsOnlyItsOwnTween) {
    engine::ScopedLogCapture capture;
    engine::Transform* a = Make("A");
    engine::Transform* b = Make("B");
    TweenHandle failing = Tweens::MoveTo(a, {1, 0, 0}, 1.0f).OnUpdate([] {
        throw std::runtime_error("broken callback");
    });
    Move(b);
    Frames(5);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "broken callback"));
    EXPECT_FALSE(failing.IsActive());
    EXPECT_EQ(b->GetPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(completions, 1);
}

// At 0.5 seconds each tween takes two frames. The move ends in frame 2 and its callback starts the
// punch, which shows in frame 3 and is back at scale 1 in frame 4.
TEST_F(TweenControlTest, CompletionCanStartTheNextTween) {
    engine::Transform* target = Make();
    std::vector<Vector3> ends;
    Tweens::MoveTo(target, {1, 0, 0}, 0.5f).OnComplete([&] {
        ends.push_back(target->GetPosition());
        Tweens::PunchScale(target, {0.1f, -0.1f, 0.1f}, 0.5f, 1).OnComplete([&] {
            ends.push_back(target->GetLocalScale());
        });
    });
    Frames(2);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(target->GetLocalScale(), Vector3(1, 1, 1));  // the punch starts next frame
    Frames(1);
    EXPECT_NE(target->GetLocalScale(), Vector3(1, 1, 1));
    Frames(1);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[1], Vector3(1, 1, 1));
}

}  // namespace
