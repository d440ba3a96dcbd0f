/*
 * Checks curved paths and punch tweens by sampling positions while they play. One test queries a
 * CatmullRomPath directly; the others start tweens on a transform, gather values in an update
 * callback, run more frames than the tween needs and then check both the gathered values and the
 * resting pose. Frames last 1/64 s, which is exact in binary, so a one second tween takes exactly
 * 64 of them.
 */
#include <algorithm>
#include <vector>

#include "engine/math/MathExpect.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/TweenTestSupport.h"

using engine::Ease;
using engine::TweenHandle;
using engine::Tweens;
using engine::Vector3;
using engine::testing::SameRotation;
using engine::testing::VectorsNear;

namespace {

const std::vector<Vector3> kPoints{{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};

// Gives infinity for an empty list, so a check against an upper bound fails when nothing was
// sampled.
float ClosestApproach(const std::vector<Vector3>& samples, const Vector3& point) {
    float closest = engine::kInfinity;
    for (const Vector3& sample : samples) {
        closest = std::min(closest, engine::Distance(sample, point));
    }
    return closest;
}

TEST(CatmullRomPathTest, RunsThroughItsPointsAtEvenSpeed) {
    const engine::CatmullRomPath path(kPoints, 10);
    EXPECT_EQ(path.PointAt(0.0f), kPoints.front());
    EXPECT_EQ(path.PointAt(1.0f), kPoints.back());
    // Fractions outside 0 to 1 are held at the end points; the curve is not continued past them.
    EXPECT_EQ(path.PointAt(-0.5f), kPoints.front());
    EXPECT_EQ(path.PointAt(1.5f), kPoints.back());
    std::vector<Vector3> samples;
    for (int i = 0; i <= 200; ++i) {
        samples.push_back(path.PointAt(static_cast<float>(i) / 200.0f));
    }
    // The straight lines between the points add up to about 6.47, so 200 even steps are a little
    // over 0.03 long and the nearest sample lies about half a step away.
    EXPECT_LT(ClosestApproach(samples, kPoints[1]), 0.02f);
    EXPECT_LT(ClosestApproach(samples, kPoints[2]), 0.02f);
    const float step = path.Length() / 200.0f;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        EXPECT_NEAR(engine::Distance(samples[i - 1], samples[i]), step, step * 0.05f) << i;
    }
}

class TweenMotionTest : public tween_testing::TweenTest {
protected:
    TweenMotionTest() : TweenTest(1.0 / 64.0) {}
};

TEST_F(TweenMotionTest, PathTweenFollowsFourPointsAndEndsOnTheLast) {
    engine::Transform* parent = Make("Parent");
    parent->SetPosition({0, 0, 5});
    engine::Transform* target = Make();
    // The parent's z of 5 tells local from world space: the path ends at local (4, 0, 0), which is
    // (4, 0, 5) in the world.
    target->SetParent(parent, false);
    std::vector<Vector3> visited;
    TweenHandle handle = Tweens::MoveLocalPath(target, kPoints, 1.0f).SetEase(Ease::Linear);
    handle.OnUpdate([&] { visited.push_back(target->GetLocalPosition()); });
    Frames(70);
    // The last six of the 70 frames come after the end and must not reach the callback.
    EXPECT_EQ(visited.size(), 64u);
    EXPECT_LT(ClosestApproach(visited, kPoints[1]), 0.1f);
    EXPECT_LT(ClosestApproach(visited, kPoints[2]), 0.1f);
    EXPECT_EQ(target->GetLocalPosition(), kPoints.back());
    EXPECT_TRUE(VectorsNear(target->GetPosition(), {4, 0, 5}));
}

TEST_F(TweenMotionTest, PunchesSwingBothWaysAndReturnToTheStart) {
    engine::Transform* target = Make();
    target->SetPosition({1, 1, 1});
    target->SetLocalScale({2, 2, 2});
    target->SetLocalRotation(engine::Euler(0, 30, 0));
    const engine::Quaternion startRotation = target->GetLocalRotation();
    float highest = 0.0f;
    float lowest = 0.0f;
    Tweens::PunchPosition(target, {0, 0.2f, 0}, 0.35f, 1, 1.0f).OnUpdate([&] {
        highest = std::max(highest, target->GetPosition().y - 1.0f);
        lowest = std::min(lowest, target->GetPosition().y - 1.0f);
    });
    Tweens::PunchScale(target, {-0.1f, 0.1f, -0.1f}, 0.35f, 1, 1.0f);
    Tweens::PunchRotation(target, {0, 0, 20}, 0.35f);
    Frames(10);
    // Ten frames are about 0.156 s of the 0.35 s punch; by then it must have swung up and back
    // below the start.
    EXPECT_GT(highest, 0.1f);
    EXPECT_LT(lowest, -0.02f);
    EXPECT_LE(highest, 0.2f);
    // The punches end in the 23rd frame, and 30 have run after this call.
    Frames(20);
    EXPECT_EQ(target->GetPosition(), Vector3(1, 1, 1));
    EXPECT_EQ(target->GetLocalScale(), Vector3(2, 2, 2));
    EXPECT_TRUE(SameRotation(target->GetLocalRotation(), startRotation, 1e-3f));
}

TEST_F(TweenMotionTest, PunchWithoutElasticityNeverSwingsBack) {
    engine::Transform* target = Make();
    float lowest = 0.0f;
    Tweens::PunchPosition(target, {0, 1, 0}, 0.5f, 5, 0.0f).OnUpdate([&] {
        lowest = std::min(lowest, target->GetPosition().y);
    });
    Frames(40);
    // The minimum began at the rest height of 0, so a single sample below it would show here.
    EXPECT_EQ(lowest, 0.0f);
    EXPECT_EQ(target->GetPosition(), Vector3(0, 0, 0));
}

}  // namespace
