/*
 * Checks the two components that use a spline in a scene: one traces it with a line, the other
 * places copies of an object along it. Both do their work on their first frame, so each test adds
 * the component, sets its fields and only then runs a frame. The reset spline is a straight curve
 * from x = 1 to x = 4, which makes the expected positions easy to work out.
 */
#include "engine/log/Log.h"
#include "engine/math/Rotation.h"
#include "engine/render/LineRenderer.h"
#include "support/EngineTest.h"
#include "toolkit/splines/SplineDrawer.h"
#include "toolkit/splines/SplinePlacer.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class SplineComponentsTest : public testing_support::EngineTest {
protected:
    SplineComponentsTest() {
        spline = GameObject::Create("Path")->AddComponent<QvGameplay::Spline>();
        spline->Reset();
    }

    // Belongs to the "Path" object; the tests only borrow it.
    QvGameplay::Spline* spline = nullptr;
};

TEST_F(SplineComponentsTest, TheDrawerTracesTheSplineOnANewLine) {
    auto* drawer = GameObject::Create("Drawer")->AddComponent<QvGameplay::SplineDrawer>();
    drawer->m_spline = spline;
    drawer->m_lineCurve = engine::AnimationCurve::Linear(0.0f, 0.3f, 1.0f, 0.1f);
    Frames(1);
    engine::LineRenderer* line = drawer->LineRender();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetGameObject()->GetName(), "LineRender");
    EXPECT_EQ(line->GetTransform()->GetParent(), drawer->GetTransform());
    // A hundred steps need 101 positions to include both ends. Position 50 is then the middle, (1
    // + 4) / 2 = 2.5.
    ASSERT_EQ(line->GetPositionCount(), 101u);
    EXPECT_NEAR(line->GetPositions()[50].x, 2.5f, 1e-4f);
    EXPECT_NEAR(line->GetPositions()[100].x, 4.0f, 1e-4f);
    EXPECT_EQ(line->GetWidthCurve(), drawer->m_lineCurve);

    // Moves the end of the curve up by 2. The line keeps its old shape until realtime updating is
    // switched on.
    spline->SetControlPoint(3, {4, 2, 0});
    Frames(2);
    EXPECT_EQ(line->GetPositions()[100].y, 0.0f);
    drawer->m_updateInRealtime = true;
    Frames(2);
    EXPECT_NEAR(line->GetPositions()[100].y, 2.0f, 1e-4f);
}

// Even a quarter of a step leaves a line from end to end. The minimum of five steps in
// Spline::AccuracyToStepSize does not apply here, as that would give six positions.
TEST_F(SplineComponentsTest, AnAccuracyBelowOneDrawsTheTwoEnds) {
    auto* drawer = GameObject::Create("Drawer")->AddComponent<QvGameplay::SplineDrawer>();
    drawer->m_spline = spline;
    drawer->m_accuracy = 0.25f;
    Frames(1);
    ASSERT_EQ(drawer->LineRender()->GetPositionCount(), 2u);
    EXPECT_NEAR(drawer->LineRender()->GetPositions()[1].x, 4.0f, 1e-4f);
}

TEST_F(SplineComponentsTest, ATemplateWithoutALineLeavesTheDrawerIdle) {
    GameObject* bare = GameObject::Create("Bare");
    auto* drawer = GameObject::Create("Drawer")->AddComponent<QvGameplay::SplineDrawer>();
    drawer->m_spline = spline;
    drawer->m_lineRenderPrefab = bare;
    Frames(1);
    EXPECT_EQ(drawer->LineRender(), nullptr);
    // The template has still been copied under the drawer; it just yields no line to draw with.
    EXPECT_EQ(drawer->GetTransform()->GetChildCount(), 1u);
}

TEST_F(SplineComponentsTest, MissingReferencesAreLogged) {
    engine::ScopedLogCapture log;
    GameObject* holder = GameObject::Create("Holder");
    holder->AddComponent<QvGameplay::SplineDrawer>();
    auto* placer = holder->AddComponent<QvGameplay::SplinePlacer>();
    Frames(1);
    // Three needed references are unset: the drawer's spline, the placer's spline and the placer's
    // object. The drawer's missing line template is no error, since it makes a line of its own.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Spline is null"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Object to spawn on spline is null"));
    EXPECT_EQ(placer->GetTransform()->GetChildCount(), 0u);
}

TEST_F(SplineComponentsTest, ThePlacerSpreadsCopiesFacingAlongTheSpline) {
    GameObject* post = GameObject::Create("Post");
    // An inactive template stays out of the scene itself; the copies are switched on by the
    // placer.
    post->SetActive(false);
    auto* placer = GameObject::Create("Placer")->AddComponent<QvGameplay::SplinePlacer>();
    placer->m_spline = spline;
    placer->m_objectToSpawn = post;
    placer->m_faceDirection = true;
    Frames(1);
    engine::Transform* row = placer->GetTransform();
    ASSERT_EQ(row->GetChildCount(), 3u);
    // Copy i stands i thirds of the way from 1 to 4, so the first is on the start and none is on
    // the end.
    const float expected[] = {1.0f, 2.0f, 3.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        engine::Transform* copy = row->GetChild(i);
        EXPECT_TRUE(copy->GetGameObject()->IsActiveSelf());
        EXPECT_NEAR(copy->GetPosition().x, expected[i], 1e-4f);
        EXPECT_NEAR(copy->GetForward().x, 1.0f, 1e-4f);
        EXPECT_NEAR(copy->GetUp().y, 1.0f, 1e-4f);
    }
}

}  // namespace
