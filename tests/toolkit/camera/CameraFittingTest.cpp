/*
 * Checks how a camera is fitted to a screen and how it is backed off to frame boxes. A scripted
 * input source supplies the screen size, one frame lets the engine take it up, and the tests then
 * read the camera's rect or position. The fixture's one camera carries its rect, field of view and
 * rotation from step to step, so each check sets what it depends on first.
 */
#include "toolkit/camera/CameraFitting.h"

#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/log/Log.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/object/Objects.h"
#include "support/EngineTest.h"

namespace {

using engine::Vector3;
using QvGameplay::CameraAutoFit;
using QvGameplay::CameraUtils;

class CameraFittingTest : public testing_support::EngineTest {
protected:
    CameraFittingTest() {
        auto source = std::make_unique<engine::ScriptedInputSource>();
        // The pointer is taken before the move, since the input system owns the source from then
        // on.
        script = source.get();
        GetEngine().AddSystem<engine::InputSystem>(std::move(source));
        camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    }
    void Screen(int width, int height) {
        script->SetScreen(1, width, height, 0.0f);
        Frames(1);
    }

    engine::ScriptedInputSource* script;
    engine::Camera* camera;
};

struct ScreenCase {
    int width;
    int height;
    engine::Rect viewport;
    bool large;
};

TEST_F(CameraFittingTest, TheAutoFitBandsTheScreenAndTallScreensCountAsLarge) {
    // Both viewports come to the same shape: 1080 / 1920 * 0.99728 and 1080 / 2340 * 0.82275 are
    // each about 0.561. The bands are split evenly, as in (1 - 0.82275) / 2 = 0.08863.
    const ScreenCase cases[] = {
        {1080, 1920, {0.00136f, 0.0f, 0.99728f, 1.0f}, false},
        {1080, 2340, {0.0f, 0.08863f, 1.0f, 0.82275f}, true},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.height);
        Screen(c.width, c.height);
        // Undoes the rect that the previous case left on the shared camera.
        camera->SetRect({0, 0, 1, 1});
        auto* fit = camera->GetGameObject()->AddComponent<CameraAutoFit>();
        Frames(1);
        const engine::Rect& rect = camera->GetRect();
        EXPECT_NEAR(rect.x, c.viewport.x, 1e-5f);
        EXPECT_NEAR(rect.y, c.viewport.y, 1e-5f);
        EXPECT_NEAR(rect.width, c.viewport.width, 1e-5f);
        EXPECT_NEAR(rect.height, c.viewport.height, 1e-5f);
        EXPECT_EQ(CameraUtils::PlayingOnLargeDevice(), c.large);
        // Removed at once, so that the next case has a single fitter on the camera.
        engine::DestroyImmediate(fit);
    }
}

TEST_F(CameraFittingTest, AScreenOfNoSizeLeavesTheCamera) {
    Screen(0, 0);
    engine::ScopedLogCapture log;
    camera->GetGameObject()->AddComponent<CameraAutoFit>();
    Frames(1);
    EXPECT_EQ(camera->GetRect().width, 1.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_FALSE(CameraUtils::PlayingOnLargeDevice());
}

TEST_F(CameraFittingTest, PositionCameraBacksOffTheLargerOfBothDistancesFromTheBoxCentre) {
    Screen(1000, 1000);
    camera->SetFieldOfView(60.0f);
    camera->GetTransform()->SetRotation(engine::Euler(30.0f, 0.0f, 0.0f));
    const float aspect = camera->GetAspect();
    // Two boxes joined: x from -4 to 6, y from 0 to 2; the padding 1 on every side.
    CameraUtils::PositionCamera(
        camera, {engine::Bounds({-3, 1, 0}, {2, 2, 2}), engine::Bounds({5, 1, 0}, {2, 2, 2})},
        {0, 1, 0}, 1.0f);
    // The field of view is multiplied by the aspect before the tangent is taken. At aspect 1, dx
    // is 6 / tan 30, about 10.4, and dy is 2 / tan 30, about 3.5, so the width decides.
    const float dx = (10.0f + 2.0f) / 2.0f / std::tan(60.0f * engine::kDeg2Rad * aspect / 2.0f);
    const float dy = (2.0f + 2.0f) / 2.0f / std::tan(30.0f * engine::kDeg2Rad);
    const Vector3 expected =
        Vector3(1, 1, 0) - std::max(dx, dy) * camera->GetTransform()->GetForward();
    EXPECT_NEAR(engine::Distance(camera->GetTransform()->GetPosition(), expected), 0.0f, 1e-4f);

    // An empty list frames the zero-size box at the origin with the padding alone; objects
    // count by their positions.
    CameraUtils::PositionCamera(camera, std::vector<engine::Ref<engine::GameObject>>{}, {0, 0, 9},
                                2.0f);
    // Padding 2 on both sides of nothing gives (0 + 4) / 2 = 2, hence about 3.46 units back. The z
    // of 9 comes from the third argument.
    const Vector3 framed = Vector3(0, 0, 9) - 2.0f / std::tan(30.0f * engine::kDeg2Rad) *
                                                  camera->GetTransform()->GetForward();
    EXPECT_NEAR(engine::Distance(camera->GetTransform()->GetPosition(), framed), 0.0f, 1e-4f);
}

}  // namespace
