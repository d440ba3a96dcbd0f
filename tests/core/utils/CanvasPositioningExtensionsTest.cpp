/*
 * Checks the conversions between viewport, screen, world and canvas positions, in both directions
 * where there are two. Canvas positions are measured from the canvas centre in canvas units, so
 * the fixture scales the canvas to make those units differ from pixels. Its camera draws into only
 * half of the surface, which exposes any conversion that ignores the camera's own viewport. The
 * camera is untagged at first, and tests that need a main camera tag it themselves.
 */
#include "core/utils/CanvasPositioningExtensions.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace {

namespace Canvases = QvCore::Utils::CanvasPositioningExtensions;
using engine::Vector3;

constexpr float kTolerance = 1e-3f;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// A root canvas scaled from a 1080 x 1920 reference onto the cameras' 1280 x 720 surface, so
// canvas units are not pixels; and a perspective camera that draws into the right half.
class CanvasPositioningTest : public testing_support::EngineTest {
protected:
    CanvasPositioningTest() {
        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
        scaler->SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080.0f, 1920.0f});
        // Laying out by hand applies the scaler now, so that size can be read on the next line
        // without running a frame.
        canvas->LayOut(engine::Vector2(engine::Camera::GetScreenSize()));
        size = engine::RectTransform::Find(*canvasObject)->GetRect().size();

        engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->GetTransform()->SetPosition({1.0f, 2.0f, -10.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        // On the 1280 x 720 surface this covers x from 640 to 1280 at full height.
        camera->SetRect({0.5f, 0.0f, 0.5f, 1.0f});
    }

    engine::Canvas* canvas = nullptr;
    engine::Vector2 size{};
    engine::Camera* camera = nullptr;
};

TEST_F(CanvasPositioningTest, ViewportPointsMapAroundTheCanvasCentreInCanvasUnits) {
    // If the units matched pixels, a conversion that mixed them up would still pass the cases
    // below.
    ASSERT_NE(size.x, 1280.0f);  // canvas units, not pixels
    const struct {
        Vector3 viewport;
        Vector3 canvasPoint;
    } cases[] = {
        {{0.5f, 0.5f, 7.0f}, {0.0f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, 0.0f}, {-size.x / 2, -size.y / 2, 0.0f}},
        {{1.0f, 1.0f, 0.0f}, {size.x / 2, size.y / 2, 0.0f}},
        {{0.75f, 0.25f, 0.0f}, {size.x / 4, -size.y / 4, 0.0f}},
    };
    for (const auto& each : cases) {
        ExpectNear(Canvases::ViewportToCanvasPosition(*canvas, each.viewport), each.canvasPoint);
        ExpectNear(Canvases::CanvasToViewportPosition(*canvas, each.canvasPoint),
                   {each.viewport.x, each.viewport.y, 0.0f});
    }
}

TEST_F(CanvasPositioningTest, TheInputScreensCentreIsTheCanvasCentre) {
    // With no camera given, the whole input screen maps onto the canvas rather than one camera's
    // half.
    const Vector3 centre(engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f, 0.0f);
    ExpectNear(Canvases::ScreenToCanvasPosition(*canvas, centre), {0.0f, 0.0f, 0.0f});
    ExpectNear(Canvases::ScreenToCanvasPosition(*canvas, {0.0f, 0.0f, 0.0f}),
               {-size.x / 2, -size.y / 2, 0.0f});
}

TEST_F(CanvasPositioningTest, ScreenToCanvasAndBackThroughACameraComesHome) {
    // The camera's viewport is the right half: its left edge is the canvas's left edge.
    ExpectNear(Canvases::ScreenToCanvasPosition(*canvas, {640.0f, 0.0f, 0.0f}, camera),
               {-size.x / 2, -size.y / 2, 0.0f});
    // All points lie inside the camera's half. The second is its centre, as (960 - 640) / 640 =
    // 0.5 and 360 / 720 = 0.5, and the last has fractions that rounding to whole pixels would
    // lose.
    const Vector3 screenPoints[] = {{700.0f, 100.0f, 0.0f},
                                    {960.0f, 360.0f, 0.0f},
                                    {1279.0f, 719.0f, 0.0f},
                                    {641.5f, 3.25f, 0.0f}};
    for (const Vector3& screen : screenPoints) {
        const Vector3 onCanvas = Canvases::ScreenToCanvasPosition(*canvas, screen, camera);
        ExpectNear(Canvases::CanvasToScreenPosition(*canvas, onCanvas, camera), screen);
    }
}

TEST_F(CanvasPositioningTest, AWorldPointLandsWhereTheCameraShowsIt) {
    const Vector3 world(2.5f, 1.0f, 4.0f);
    const Vector3 onCanvas = Canvases::WorldToCanvasPosition(*canvas, world, camera);
    ExpectNear(onCanvas, Canvases::ScreenToCanvasPosition(
                             *canvas, camera->WorldToScreenPoint(world), camera));
    const Vector3 screen = Canvases::CanvasToScreenPosition(*canvas, onCanvas, camera);
    // A canvas position holds no depth, so it is supplied again: from the camera at z = -10 to the
    // point at z = 4 is 14.
    ExpectNear(camera->ScreenToWorldPoint({screen.x, screen.y, 14.0f}), world);
}

TEST_F(CanvasPositioningTest, WithoutACameraTheMainCameraIsUsedAndWithoutOneNothing) {
    const Vector3 world(3.0f, -1.0f, 2.0f);
    {
        engine::ScopedLogCapture log;
        // Nothing is tagged as the main camera yet, so the result is the zero vector and an error
        // is logged.
        ExpectNear(Canvases::WorldToCanvasPosition(*canvas, world), {});
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no main camera"));
    }
    camera->GetGameObject()->SetTag(std::string(engine::Camera::kMainCameraTag));
    ExpectNear(Canvases::WorldToCanvasPosition(*canvas, world),
               Canvases::WorldToCanvasPosition(*canvas, world, camera));
    // The canvas centre is the middle of the camera's half: 640 + 640 / 2 = 960 across and 720 / 2
    // = 360 up.
    ExpectNear(Canvases::CanvasToScreenPosition(*canvas, {}), {960.0f, 360.0f, 0.0f});
}

TEST_F(CanvasPositioningTest, RandomVisiblePointsLieInTheMainCamerasViewAtTheGivenDepth) {
    camera->GetGameObject()->SetTag(std::string(engine::Camera::kMainCameraTag));
    // A fixed seed gives the same points on each run, so a failure can be repeated.
    engine::Random::InitState(7);
    for (int i = 0; i < 20; ++i) {
        const Vector3 viewport =
            camera->WorldToViewportPoint(Canvases::GetRandomVisableWorldPoint(6.0f));
        // Points may fall right on the edge of the view, so the bounds allow for rounding in the
        // projection.
        EXPECT_GE(viewport.x, -kTolerance);
        EXPECT_LE(viewport.x, 1.0f + kTolerance);
        EXPECT_GE(viewport.y, -kTolerance);
        EXPECT_LE(viewport.y, 1.0f + kTolerance);
        EXPECT_NEAR(viewport.z, 6.0f, kTolerance);
    }
}

}  // namespace
