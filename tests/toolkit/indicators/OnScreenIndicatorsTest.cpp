/*
 * Checks edge-of-screen indicators, and labels that follow world objects, by running a headless
 * engine and reading where the interface objects end up. The fixture builds the camera, canvas and
 * indicator area afresh for each test; a test then adds targets, moves them and steps frames,
 * because the effect of a move is read after the next frame. Results come from local positions,
 * which count from the canvas centre, and from the active flag of an indicator. The id returned
 * for a target is not its index in the target list, so the two must be converted.
 */
#include "toolkit/indicators/OnScreenIndicators.h"

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/log/Log.h"
#include "engine/math/Rotation.h"
#include "engine/object/Objects.h"
#include "engine/render/RenderSetup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineTest.h"
#include "toolkit/indicators/UIFollowWorldSpaceObject.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using QvGameplay::OnScreenIndicators;

// A 1280 x 720 screen, a main camera at the origin looking along +z and a canvas whose full-size
// child holds the indicators; targets 10 units ahead are on screen.
class IndicatorTest : public testing_support::EngineTest {
protected:
    IndicatorTest() {
        auto source = std::make_unique<engine::ScriptedInputSource>();
        // The size is scheduled for frame 1 and set before the source is moved into the input
        // system, after which the fixture holds no pointer to it.
        source->SetScreen(1, 1280, 720, 0.0f);
        GetEngine().AddSystem<engine::InputSystem>(std::move(source));
        engine::AddHeadlessRendering(GetEngine(), {1280, 720});
        GetEngine().AddSystem<engine::UiSystem>();
        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        GameObject* area = GameObject::Create("Indicators", canvas->GetTransform());
        auto& rect = engine::RectTransform::Of(*area);
        // Anchors spanning 0 to 1 with no extra size make the area exactly as large as its canvas,
        // so its centre is the canvas centre.
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        arrow = GameObject::Create("Arrow");
        arrow->AddComponent<engine::Image>();
        // The model is inactive, so an indicator found active was switched on by the component
        // under test.
        arrow->SetActive(false);
        indicators = area->AddComponent<OnScreenIndicators>();
        indicators->m_indicatorModel = arrow;
        // The frame must run before the size is read, so that the scheduled screen size has
        // arrived. A width of 1280 then shows one canvas unit per pixel, which the position checks
        // rely on.
        Frames(1);
        const engine::Rect size = engine::RectTransform::Of(*canvas).GetRect();
        width = size.width;
        height = size.height;
        EXPECT_EQ(width, 1280.0f);
    }

    engine::Transform* Target(const char* name, Vector3 at) {
        engine::Transform* target = GameObject::Create(name)->GetTransform();
        target->SetPosition(at);
        return target;
    }
    // Turns an id into the current index first, since removals shift the indexes. An id that is no
    // longer held gives index -1, which the checked access rejects instead of reading outside the
    // list.
    GameObject* IndicatorOf(int id) {
        return indicators->GetTargets().at(indicators->GetIndicatorIndex(id)).indicator.Get();
    }

    static constexpr Vector3 kAhead{0, 0, 10};
    // At depth 10, 500 units sideways is about 89 degrees off the view axis: well outside the
    // view, yet still in front of the camera.
    static constexpr Vector3 kFarLeft{-500, 0, 10};
    static constexpr Vector3 kFarRight{500, 0, 10};

    engine::Camera* camera;
    GameObject* canvas;
    GameObject* arrow;
    OnScreenIndicators* indicators;
    float width = 0;
    float height = 0;
};

TEST_F(IndicatorTest, EachCallbackFiresOnceAndNoExitComesBeforeTheFirstEntry) {
    indicators->m_rotate = true;
    std::vector<std::string> calls;
    engine::Transform* target = Target("Target", kFarLeft);
    const int id = indicators->AddTarget(
        target, false, 0, [&calls] { calls.push_back("enter"); },
        [&calls] { calls.push_back("exit"); });
    EXPECT_EQ(OnScreenIndicators::Instance(), indicators);
    // Two frames off screen must raise nothing: an exit counts only after an entry.
    Frames(2);
    EXPECT_TRUE(calls.empty());
    GameObject* indicator = IndicatorOf(id);
    ASSERT_TRUE(indicator->IsActiveSelf()) << "shown at the edge while off screen";
    // The indicator's centre stops 50 units inside the left edge: 50 - 1280 / 2 = -590.
    EXPECT_NEAR(indicator->GetTransform()->GetLocalPosition().x, 50.0f - width / 2.0f, 1e-3f);
    EXPECT_NEAR(indicator->GetTransform()->GetLocalPosition().y, 0.0f, 1.0f);
    EXPECT_NEAR(engine::EulerAngles(indicator->GetTransform()->GetLocalRotation()).z, 90.0f, 0.5f)
        << "its up direction points left, toward the object";

    // Crosses the screen twice. The first two moves raise enter and exit; the second entry and
    // exit must add nothing to the list.
    for (const Vector3& at : {kAhead, kFarRight, kAhead, kFarLeft}) {
        target->SetPosition(at);
        Frames(1);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "exit"}));
    target->SetPosition(kAhead);
    Frames(1);
    EXPECT_FALSE(indicator->IsActiveSelf()) << "hidden while on screen";
}

// With this setting the indicator has three stages: at the edge before the first sighting, over
// the object while it is on screen, then hidden once it leaves. The last move, to the other side,
// shows that the hidden stage does not end when the object is merely off screen again.
TEST_F(IndicatorTest, MarkModeShowsTheMarkUntilTheObjectHasLeftTheScreenOnce) {
    indicators->m_clearOnScreenExit = true;
    engine::Transform* target = Target("Target", kFarLeft);
    const int id = indicators->AddTarget(target);
    Frames(1);
    GameObject* indicator = IndicatorOf(id);
    EXPECT_TRUE(indicator->IsActiveSelf()) << "never seen: kept at the edge";
    target->SetPosition(kAhead);
    Frames(1);
    EXPECT_TRUE(indicator->IsActiveSelf()) << "marks the object on screen";
    EXPECT_NEAR(indicator->GetTransform()->GetLocalPosition().x, 0.0f, 1.0f);
    target->SetPosition(kFarRight);
    Frames(1);
    EXPECT_FALSE(indicator->IsActiveSelf());
    target->SetPosition(kFarLeft);
    Frames(1);
    EXPECT_FALSE(indicator->IsActiveSelf()) << "hidden for good";
}

// The projection walks from the target along its facing direction in steps of 1 unit, looking for
// a point inside the view. From x = -60 facing -x each step leads further away, so the entry stays
// uncalculated; turning the target to +x lets the next frame find a point just past the left edge.
TEST_F(IndicatorTest, AProjectionThatFindsNoPointOnScreenIsTriedAgainNextFrame) {
    indicators->m_projectDirection = true;
    indicators->m_projectionStep = 1.0f;
    engine::Transform* target = Target("Target", {-60, 0, 10});
    target->SetRotation(engine::Euler(0, -90, 0));  // facing away, along -x
    indicators->AddTarget(target);
    Frames(1);
    EXPECT_FALSE(indicators->GetTargets()[0].projectionCalculated);

    target->SetRotation(engine::Euler(0, 90, 0));  // facing the view, along +x
    Frames(1);
    const auto& entry = indicators->GetTargets()[0];
    ASSERT_TRUE(entry.projectionCalculated);
    const Vector3 viewport = camera->WorldToViewportPoint(entry.projectedPosition);
    EXPECT_GE(viewport.x, 0.0f);
    // Viewport x runs from 0 at the left edge to 1 at the right, so the upper bound rejects a walk
    // that went on after its first point inside.
    EXPECT_LT(viewport.x, 0.02f) << "the first step inside";
}

// The target jumps to the other side while the indicators are hidden. After showing, one frame
// moves the indicator by exactly one speed limit from its old place, so it neither travelled while
// hidden nor jumps straight to the new edge.
TEST_F(IndicatorTest, HideHidesEveryIndicatorAndShowMovesThemOnWithTheLimit) {
    engine::Transform* target = Target("Target", kFarLeft);
    const int id = indicators->AddTarget(target);
    Frames(1);
    GameObject* indicator = IndicatorOf(id);
    const float left = indicator->GetTransform()->GetLocalPosition().x;
    indicators->Hide();
    target->SetPosition(kFarRight);
    Frames(1);
    EXPECT_FALSE(indicator->IsActiveSelf());
    indicators->Show();
    Frames(1);
    EXPECT_TRUE(indicator->IsActiveSelf());
    EXPECT_NEAR(indicator->GetTransform()->GetLocalPosition().x - left,
                indicators->m_moveSpeedScaled, 1e-3f);
    // Guards the check above, which an indicator that never moved would also pass if the limit
    // were 0.
    EXPECT_GT(indicators->m_moveSpeedScaled, 0.0f);
}

// Ids keep counting up and are not reused: A gets 0, B gets 1, and C gets 2 although A is gone.
// Indexes close up instead, so B moves to 0 and C to 1. The log capture comes first so that it
// counts warnings from the whole sequence.
TEST_F(IndicatorTest, IdsStayDistinctAfterRemovalsAndADestroyedTargetIsHarmless) {
    engine::ScopedLogCapture log;
    indicators->ClearAllTargets();
    engine::Transform* a = Target("A", kFarLeft);
    engine::Transform* b = Target("B", kFarLeft);
    EXPECT_EQ(indicators->AddTarget(a), 0);
    EXPECT_EQ(indicators->AddTarget(b), 1);
    indicators->RemoveTarget(a);
    // The second removal finds nothing and must leave B's entry alone.
    indicators->RemoveTarget(a);
    const int c = indicators->AddTarget(Target("C", kFarRight), arrow);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(indicators->GetIndicatorIndex(0), -1);
    EXPECT_EQ(indicators->GetIndicatorIndex(1), 0);
    EXPECT_EQ(indicators->GetIndicatorIndex(2), 1);
    EXPECT_EQ(indicators->AddTarget(a, false, -1), -1) << "a negative template index";
    // Indexes outside the list, above or below, must be ignored.
    indicators->ToggleIndicator(5, false);
    indicators->ToggleIndicator(-1, false);

    // Toggling takes an index, not an id, hence the conversion.
    indicators->ToggleIndicator(indicators->GetIndicatorIndex(c), false);
    // B's entry outlives its target, so its indicator can still be looked up and must be hidden.
    // Two frames leave time for the destruction to take effect.
    engine::Destroy(b->GetGameObject());
    Frames(2);
    EXPECT_FALSE(IndicatorOf(1)->IsActiveSelf()) << "its target is gone";
    EXPECT_FALSE(IndicatorOf(c)->IsActiveSelf()) << "switched off";
    indicators->ClearAllTargets();
    Frames(1);
    EXPECT_TRUE(indicators->GetTargets().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

// The divisor is the largest signed component, not the largest magnitude: for (2, 4, -8) it is 4,
// giving (0.5, 1, -2). When no component is above zero there is nothing to divide by and the
// vector comes back unchanged.
TEST(Vector3MaximizeTest, DividesByTheLargestComponentAtLeastZero) {
    EXPECT_EQ(OnScreenIndicators::Vector3Maximize({2, 4, -8}), Vector3(0.5f, 1, -2));
    EXPECT_EQ(OnScreenIndicators::Vector3Maximize({-1, -2, -3}), Vector3(-1, -2, -3));
    EXPECT_EQ(OnScreenIndicators::Vector3Maximize({0, 0, 0}), Vector3(0, 0, 0));
}

TEST_F(IndicatorTest, AFollowerSitsOverItsTargetOnTheRootCanvasItIsGiven) {
    // The source is shared by the whole class and captures this fixture, so it must be cleared
    // again before the test ends. The follower keeps the canvas it has already found, which the
    // later moves depend on.
    QvGameplay::UIFollowWorldSpaceObject::InstallRootCanvasSource(
        [this] { return canvas->GetComponent<engine::Canvas>(); });
    GameObject* label = GameObject::Create("Label");
    auto* follower = label->AddComponent<QvGameplay::UIFollowWorldSpaceObject>();
    engine::Transform* target = Target("Target", kAhead);
    follower->SetTarget(target);
    follower->m_offset = {0, 30};
    Frames(1);
    QvGameplay::UIFollowWorldSpaceObject::InstallRootCanvasSource({});
    EXPECT_EQ(follower->m_canvas.Get(), canvas->GetComponent<engine::Canvas>());
    EXPECT_NEAR(label->GetTransform()->GetLocalPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(label->GetTransform()->GetLocalPosition().y, 30.0f, 1e-3f);

    const Vector3 right = camera->WorldToViewportPoint({2, 0, 10});
    target->SetPosition({2, 0, 10});
    Frames(1);
    // Viewport x of 0.5 is the canvas centre, so subtracting it and scaling by the width gives the
    // local position.
    EXPECT_NEAR(label->GetTransform()->GetLocalPosition().x, (right.x - 0.5f) * width, 1e-2f);
    // With following off the label must keep its last place, although the target moves back to the
    // centre.
    follower->m_follow = false;
    target->SetPosition(kAhead);
    Frames(1);
    EXPECT_NEAR(label->GetTransform()->GetLocalPosition().x, (right.x - 0.5f) * width, 1e-2f);
}

}  // namespace
