/*
 * Checks the Bezier spline: evaluating points and velocities, editing joints and handles, closing
 * a loop, adding joints and spreading points by arc length. A chain of n curves has 3n + 1 points,
 * where every third one is a joint and those between are handles, and it has n + 1 modes, one for
 * each joint. Tests start from the single straight curve that Reset gives or replace m_points and
 * m_modes directly, in which case both must be filled to match. The last test calls the static
 * curve functions, which need no spline object.
 */
#include "toolkit/splines/Spline.h"

#include "engine/log/Log.h"
#include "support/EngineTest.h"
#include "support/VectorExpect.h"

namespace {

using engine::Vector3;
using PointMode = QvGameplay::Spline::BezierControlPointMode;

class SplineTest : public testing_support::EngineTest {
protected:
    SplineTest() {
        spline = engine::GameObject::Create("Path")->AddComponent<QvGameplay::Spline>();
        spline->Reset();
    }

    // Two curves: (0,0,0) (1,0,0) (2,0,0) (3,0,0) (4,1,0) (5,1,0) (6,0,0).
    void TwoCurves() {
        spline->m_points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0},
                            {4, 1, 0}, {5, 1, 0}, {6, 0, 0}};
        spline->m_modes = {PointMode::Free, PointMode::Free, PointMode::Free};
    }

    QvGameplay::Spline* spline = nullptr;
};

// The curve runs from x = 1 to x = 4, so parameters beyond 0 and 1 answer those two joints.
TEST_F(SplineTest, ResetGivesAStraightCurveAndTheEndsClampToTheLastJoint) {
    testing_support::ExpectNear(spline->GetPoint(0.5f), {2.5f, 0, 0});
    testing_support::ExpectNear(spline->GetPoint(1.0f), {4, 0, 0});
    testing_support::ExpectNear(spline->GetPoint(2.0f), {4, 0, 0});
    testing_support::ExpectNear(spline->GetPoint(-1.0f), {1, 0, 0});
    // Given from end to start, the range still yields a positive length.
    EXPECT_NEAR(spline->GetLengthApproximately(1.0f, 0.0f, 100.0f), 3.0f, 1e-3f);
    EXPECT_EQ(spline->CurveCount(), 1);
}

// A stored x of 1 becomes 1 * 2 = 2 at height 10. The velocity of 3 is scaled to 6 but not moved,
// so its y stays 0. In world space both come back as stored.
TEST_F(SplineTest, PointsAndVelocityFollowTheObjectWhenStoredLocally) {
    engine::Transform* transform = spline->GetTransform();
    transform->SetPosition({0, 10, 0});
    transform->SetLocalScale({2, 2, 2});
    testing_support::ExpectNear(spline->GetPoint(0.0f), {2, 10, 0});
    testing_support::ExpectNear(spline->GetVelocity(0.5f), {6, 0, 0});
    spline->m_isInWorldSpace = true;
    testing_support::ExpectNear(spline->GetPoint(0.0f), {1, 0, 0});
    testing_support::ExpectNear(spline->GetVelocity(0.5f), {3, 0, 0});
}

// The step is one over the accuracy, with the accuracy held between 5 and 1000: 0 and 2 both give
// 1 / 5, and 5000 gives 1 / 1000.
TEST_F(SplineTest, AStepSizeComesFromTheAccuracy) {
    EXPECT_FLOAT_EQ(QvGameplay::Spline::AccuracyToStepSize(0.0f), 0.2f);
    EXPECT_FLOAT_EQ(QvGameplay::Spline::AccuracyToStepSize(2.0f), 0.2f);
    EXPECT_FLOAT_EQ(QvGameplay::Spline::AccuracyToStepSize(100.0f), 0.01f);
    EXPECT_FLOAT_EQ(QvGameplay::Spline::AccuracyToStepSize(5000.0f), 0.001f);
}

// An accuracy of 10 samples t = 0, 0.1 and so on up to 0.9. A target beyond the end therefore
// answers x = 1 + 3 * 0.9 = 3.7 and not the end at 4.
TEST_F(SplineTest, TheClosestPointIsASampleBelowTheEnd) {
    float t = -1.0f;
    testing_support::ExpectNear(spline->FindClosestPoint({10, 0, 0}, t, 10.0f),
                                spline->GetPoint(0.9f));
    EXPECT_NEAR(t, 0.9f, 1e-5f);
    testing_support::ExpectNear(spline->FindClosestPoint({2.5f, 3, 0}, t, 10.0f), {2.5f, 0, 0});
    EXPECT_NEAR(t, 0.5f, 1e-5f);
}

TEST_F(SplineTest, MirroredJointMovesTheOppositeHandle) {
    TwoCurves();
    spline->SetControlPointMode(3, PointMode::Mirrored);
    spline->SetControlPoint(2, {2, -1, 0});
    // The joint is at (3, 0, 0), and twice the joint minus the moved handle (2, -1, 0) gives (4,
    // 1, 0).
    testing_support::ExpectNear(spline->GetControlPoint(4), {4, 1, 0});
    spline->SetControlPointMode(3, PointMode::Aligned);
    // Puts this handle straight above the joint, so the other one has to point straight down.
    spline->SetControlPoint(4, {3, 2, 0});
    // Aligned keeps the other handle's length (sqrt 2) on the new line.
    testing_support::ExpectNear(spline->GetControlPoint(2), {3, -std::sqrt(2.0f), 0});
}

TEST_F(SplineTest, TheOpenEndsKeepTheirHandlesAndOutOfRangeEditsAreIgnored) {
    TwoCurves();
    // A copy, not a reference, or the comparison below would test the points against themselves.
    const std::vector<Vector3> before = spline->m_points;
    // An end joint of an open spline has a single handle, so there is nothing to mirror: the mode
    // is stored and no point moves.
    spline->SetControlPointMode(0, PointMode::Mirrored);
    spline->SetControlPointMode(6, PointMode::Mirrored);
    spline->SetControlPoint(7, {9, 9, 9});
    spline->SetControlPoint(-1, {9, 9, 9});
    spline->SetControlPointMode(42, PointMode::Aligned);
    EXPECT_EQ(spline->m_points, before);
    EXPECT_EQ(spline->GetControlPointMode(0), PointMode::Mirrored);
    // Moving a joint carries its handles.
    spline->SetControlPoint(3, {3, 1, 0});
    testing_support::ExpectNear(spline->GetControlPoint(2), {2, 1, 0});
    testing_support::ExpectNear(spline->GetControlPoint(4), {4, 2, 0});
}

TEST_F(SplineTest, ALoopSharesItsFirstAndLastJoint) {
    TwoCurves();
    spline->SetControlPointMode(0, PointMode::Mirrored);
    // Closing the loop moves the last joint onto the first and gives it the first one's mode.
    spline->SetLoop(true);
    EXPECT_EQ(spline->GetControlPointMode(6), PointMode::Mirrored);
    testing_support::ExpectNear(spline->GetControlPoint(6), {0, 0, 0});
    // The incoming handle across the seam stays; the outgoing one mirrors it.
    testing_support::ExpectNear(spline->GetControlPoint(5), {5, 1, 0});
    // Mirrored about the shared joint at the origin: (5, 1, 0) becomes (-5, -1, 0).
    testing_support::ExpectNear(spline->GetControlPoint(1), {-5, -1, 0});
    // Moving one end of the loop moves the other end too, and both handles at the seam shift by
    // the same 2.
    spline->SetControlPoint(0, {0, 2, 0});
    testing_support::ExpectNear(spline->GetControlPoint(6), {0, 2, 0});
    testing_support::ExpectNear(spline->GetControlPoint(5), {5, 3, 0});
    testing_support::ExpectNear(spline->GetControlPoint(1), {-5, 1, 0});
}

TEST_F(SplineTest, AddingAJointSplitsACurveAndTheSharesFollow) {
    spline->m_distributedEvaluation = true;
    spline->CalculateDistribution();
    ASSERT_EQ(spline->GetSegmentDistribution().size(), 1u);
    // The index counts joints, so 1 puts the new joint between the two existing ones. It lands on
    // the middle of the curve, x = 2.5, with a handle one unit to either side, and adds three
    // points.
    spline->AddPointAtIndex(1);
    ASSERT_EQ(spline->ControlPointCount(), 7);
    testing_support::ExpectNear(spline->GetControlPoint(3), {2.5f, 0, 0});
    testing_support::ExpectNear(spline->GetControlPoint(2), {1.5f, 0, 0});
    testing_support::ExpectNear(spline->GetControlPoint(4), {3.5f, 0, 0});
    EXPECT_EQ(spline->m_modes.size(), 3u);
    // The next arc-length evaluation sees two curves.
    testing_support::ExpectNear(spline->GetPoint(0.5f), {2.5f, 0, 0}, 1e-3f);
    // Must follow the evaluation above: the shares are worked out anew there and not when the
    // joint is added. Each half is 1.5 of the total 3.
    ASSERT_EQ(spline->GetSegmentDistribution().size(), 2u);
    EXPECT_NEAR(spline->GetSegmentDistribution()[0], 0.5f, 1e-3f);
    // Joints can only be added between others. With three joints, 0 and 3 lie outside that range
    // and change nothing.
    spline->AddPointAtIndex(0);
    spline->AddPointAtIndex(3);
    EXPECT_EQ(spline->ControlPointCount(), 7);
}

TEST_F(SplineTest, ArcLengthEvaluationSpreadsPointsByDistanceAndSkipsEmptyCurves) {
    // A long first curve (0..9), an empty one at 9 and a short last one (9..12).
    spline->m_points = {{0, 0, 0}, {3, 0, 0}, {6, 0, 0},  {9, 0, 0},  {9, 0, 0},
                        {9, 0, 0}, {9, 0, 0}, {10, 0, 0}, {11, 0, 0}, {12, 0, 0}};
    spline->m_modes = {PointMode::Free, PointMode::Free, PointMode::Free, PointMode::Free};
    spline->m_distributedEvaluation = true;
    spline->CalculateDistribution();
    // The total length is 12, so half way is x = 6, inside the first curve. Without arc length,
    // 0.5 would fall in the middle one of the three curves, at x = 9.
    testing_support::ExpectNear(spline->GetPoint(0.5f), {6, 0, 0}, 0.05f);
    // 0.875 * 12 = 10.5, in the last curve. The empty curve before it has a share of zero and must
    // be passed over, since a position within it cannot be found by dividing by that share.
    testing_support::ExpectNear(spline->GetPoint(0.875f), {10.5f, 0, 0}, 0.05f);
    testing_support::ExpectNear(spline->GetPoint(1.0f), {12, 0, 0}, 1e-3f);
}

TEST_F(SplineTest, AMisshapenChainAnswersItsFirstPointAndLogsOnce) {
    engine::ScopedLogCapture log;
    // Two points do not fit 3n + 1, so there is no curve to evaluate.
    spline->m_points = {{1, 2, 3}, {4, 5, 6}};
    testing_support::ExpectNear(spline->GetPoint(0.5f), {1, 2, 3});
    testing_support::ExpectNear(spline->GetVelocity(0.5f), {0, 0, 0});
    spline->m_points.clear();
    testing_support::ExpectNear(spline->GetPoint(0.5f), {0, 0, 0});
    EXPECT_EQ(spline->GetLengthApproximately(0.0f, 1.0f, 10.0f), 0.0f);
    // One warning covers all the calls above, even though the chain changed from two points to
    // none in between.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    // Builds a usable four-point curve again from the empty chain.
    spline->InitSpline();
    EXPECT_EQ(spline->ControlPointCount(), 4);
}

TEST(SplineCurveTest, CurveFunctionsClampTheirCubicParameter) {
    const Vector3 p0{0, 0, 0}, p1{1, 2, 0}, p2{3, 2, 0}, p3{4, 0, 0};
    // The weights at one half are 1, 3, 3 and 1 eighths: x = (0 + 3 + 9 + 4) / 8 = 2 and y = (6 +
    // 6) / 8 = 1.5.
    testing_support::ExpectNear(QvGameplay::Spline::GetPoint(p0, p1, p2, p3, 0.5f), {2, 1.5f, 0});
    testing_support::ExpectNear(QvGameplay::Spline::GetPoint(p0, p1, p2, p3, 3.0f), p3);
    // At the start the derivative is three times the way from p0 to p1.
    testing_support::ExpectNear(QvGameplay::Spline::GetFirstDerivative(p0, p1, p2, p3, 0.0f),
                                {3, 6, 0});
    testing_support::ExpectNear(QvGameplay::Spline::GetPoint(p0, p1, p3, 0.5f), {1.5f, 1, 0});
    // The quadratic derivative runs on past the ends.
    testing_support::ExpectNear(QvGameplay::Spline::GetFirstDerivative(p0, p1, p3, 2.0f),
                                {10, -12, 0});
}

}  // namespace
