/*
 * Plays single movements over frames of known length and compares the transform with hand-worked
 * values. Play takes a finish callback, a start offset and a speed; from then on the movement
 * advances with the frames until its passes are used up or it is paused or stopped. Run wraps this
 * for tests that need the x of each frame, with the callback's overshoot kept in `overshoots`. The
 * later tests cover scaled parents, rotation, scale and splines.
 */
#include "toolkit/patterns/PatternMovement.h"

#include <vector>

#include "engine/math/Rotation.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Type = QvGameplay::PatternMovement::TYPE;

// Frames of 0.1 s; a POSITION movement from x = 0 to x = 10 over 1 s.
class PatternMovementTest : public testing_support::EngineTest {
protected:
    PatternMovementTest() : EngineTest(0.1) {
        object = GameObject::Create("Mover");
        movement = object->AddComponent<QvGameplay::PatternMovement>();
        movement->m_type = Type::POSITION;
        movement->m_initial = {0, 0, 0};
        movement->m_end = {10, 0, 0};
        movement->m_duration = 1.0f;
    }

    // Reads the local x, which differs from the world x once the object has a scaled parent.
    float X() const { return object->GetTransform()->GetLocalPosition().x; }

    // Plays and records every frame's x until the movement stops (at most `frames`).
    std::vector<float> Run(int frames) {
        movement->Play([this](float overshoot) { overshoots.push_back(overshoot); }, 0.0f, 1.0f);
        std::vector<float> xs;
        // The frame limit keeps an endless movement from hanging the test; reaching it leaves the
        // movement active.
        for (int i = 0; i < frames && movement->IsActive(); ++i) {
            Frames(1);
            xs.push_back(X());
        }
        return xs;
    }

    GameObject* object = nullptr;
    QvGameplay::PatternMovement* movement = nullptr;
    std::vector<float> overshoots;
};

TEST_F(PatternMovementTest, LoopsAddPassesAndPingPongReverses) {
    movement->m_loops = 2;
    const std::vector<float> plain = Run(100);
    // Two loops come on top of the first pass: 3 passes of 10 frames each. The callback runs once,
    // at the very end.
    EXPECT_EQ(plain.size(), 30u);
    EXPECT_EQ(overshoots.size(), 1u);

    movement->m_pingpong = true;
    const std::vector<float> bounced = Run(100);
    ASSERT_EQ(bounced.size(), 30u);
    EXPECT_NEAR(bounced[4], 5.0f, 1e-3f);
    // The second pass runs back: after 1.5 s the object is halfway back.
    EXPECT_NEAR(bounced[14], 5.0f, 1e-3f);
    // Frame 18 is at 1.8 s, 0.8 into the backward pass: 10 - 8 = 2. The third pass runs forward
    // again and ends at 10.
    EXPECT_NEAR(bounced[17], 2.0f, 1e-3f);
    EXPECT_NEAR(bounced[29], 10.0f, 1e-3f);
}

TEST_F(PatternMovementTest, NegativeLoopsRunUntilStopped) {
    movement->m_loops = -1;
    // 500 frames are 50 full passes, and the movement is still going.
    EXPECT_EQ(Run(500).size(), 500u);
    EXPECT_TRUE(movement->IsActive());
    // Stopping with true puts the object back at its initial position and does not call the finish
    // callback.
    movement->Stop(true);
    EXPECT_FALSE(movement->IsActive());
    EXPECT_EQ(X(), 0.0f);
    EXPECT_TRUE(overshoots.empty());
}

TEST_F(PatternMovementTest, ReversedPhaseAndSpeedShapeThePass) {
    movement->m_reversed = true;
    movement->Play(nullptr, 0.0f, 2.0f);
    Frames(1);
    // At double speed one frame covers 0.2 s, and the reversed pass starts at 10, so x is 10 - 2 =
    // 8.
    EXPECT_NEAR(X(), 8.0f, 1e-3f);
    movement->Pause();
    Frames(3);
    EXPECT_NEAR(X(), 8.0f, 1e-3f);

    movement->m_reversed = false;
    movement->m_initialTime = 0.5f;
    movement->Play(nullptr, 0.0f, 1.0f);
    // A phase-shifted pass wraps to the start once past its duration.
    Frames(4);
    // The phase of 0.5 s plus four frames gives 0.9 s; two more give 1.1 s, which wraps to 0.1 s
    // and x = 1.
    EXPECT_NEAR(X(), 9.0f, 1e-3f);
    Frames(2);
    EXPECT_NEAR(X(), 1.0f, 1e-3f);
}

TEST_F(PatternMovementTest, AZeroLengthMovementAppliesItsEndAndFinishes) {
    movement->m_duration = 0.0f;
    EXPECT_EQ(Run(10).size(), 1u);
    EXPECT_EQ(X(), 10.0f);
    ASSERT_EQ(overshoots.size(), 1u);
    // A duration of zero must not reach the callback as an infinity or NaN from a division by it.
    EXPECT_TRUE(std::isfinite(overshoots[0]));
}

TEST_F(PatternMovementTest, PositionsUnderAScaledParentCoverWorldDistances) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetLocalScale({2, 0, 2});
    object->GetTransform()->SetParent(parent->GetTransform());
    movement->m_end = {10, 4, 0};
    Run(100);
    // The parent doubles x, so a local 5 gives the world distance of 10 that m_end asks for.
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
    // An axis scaled to nothing is left as given.
    EXPECT_NEAR(object->GetTransform()->GetLocalPosition().y, 4.0f, 1e-4f);
    EXPECT_NEAR(object->GetTransform()->GetPosition().x, 10.0f, 1e-4f);
}

TEST_F(PatternMovementTest, RotationAndScaleGrabTheirValues) {
    object->GetTransform()->SetLocalEulerAngles({0, 90, 0});
    object->GetTransform()->SetLocalScale({2, 2, 2});
    movement->GrabRotationInitial();
    movement->GrabScaleEnd();
    EXPECT_NEAR(movement->Initial().y, 90.0f, 1e-3f);
    EXPECT_EQ(movement->End(), Vector3(2, 2, 2));
    // The offset is added to the grabbed scale: 2 + 1 = 3 on each axis.
    movement->ApplyOffset({1, 1, 1});
    EXPECT_EQ(movement->End(), Vector3(3, 3, 3));
    movement->m_type = Type::ROTATION;
    movement->m_initial = {0, 0, 0};
    movement->m_end = {0, 90, 0};
    Run(100);
    EXPECT_NEAR(object->GetTransform()->GetLocalEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(PatternMovementTest, ASplinePatternFollowsAndFacesAlongIt) {
    auto* spline = GameObject::Create("Path")->AddComponent<QvGameplay::Spline>();
    // A quarter-circle-like curve from (0,0,0) to (4,0,4), leaving along +x.
    spline->m_points = {{0, 0, 0}, {2, 0, 0}, {4, 0, 2}, {4, 0, 4}};
    // The four points form one cubic curve, with a mode for each of its two end points.
    spline->m_modes = {QvGameplay::Spline::BezierControlPointMode::Free,
                       QvGameplay::Spline::BezierControlPointMode::Free};
    movement->m_type = Type::SPLINE;
    movement->m_spline = spline;
    movement->m_orientateToSplineDirection = true;
    movement->Play(nullptr, 0.0f, 1.0f);
    Frames(1);
    const engine::Transform& moved = *object->GetTransform();
    // One frame of 0.1 s in a pass of 1 s is 0.1 along the spline.
    const Vector3 direction = movement->GetSplineDirection(0.1f);
    EXPECT_NEAR(glm::dot(moved.GetForward(), direction), 1.0f, 1e-4f);
    // The length is the absolute value of up.y, so this says that the object is not turned upside
    // down.
    EXPECT_NEAR(moved.GetUp().y, glm::length(glm::vec2(moved.GetUp().y, 0.0f)), 1e-4f);
    Frames(10);
    EXPECT_NEAR(moved.GetPosition().x, 4.0f, 1e-4f);
    EXPECT_NEAR(moved.GetPosition().z, 4.0f, 1e-4f);
    // The curve arrives from (4, 0, 2) at (4, 0, 4), so the object ends up facing +z.
    EXPECT_NEAR(moved.GetForward().z, 1.0f, 1e-4f);
    movement->Stop(true);
    EXPECT_EQ(moved.GetPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(movement->GetSplineCount(), 1);
}

}  // namespace
