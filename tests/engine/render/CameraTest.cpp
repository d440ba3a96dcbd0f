/*
 * Checks how a camera maps between world, viewport and screen points, and which cameras are used
 * and in what order. The tests place cameras in a headless engine and compare the results with
 * values worked out by hand for a surface of 800 x 600 pixels. Viewport points run from 0 to 1 and
 * screen points in pixels, both from the bottom left, with the distance along the view as z. Most
 * need no drawn frame; the order of cameras is read from the plan of one.
 */
#include <cmath>

#include "RenderTestSupport.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "support/VectorExpect.h"

using engine::Camera;
using engine::GameObject;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {

class CameraTest : public render_test::HeadlessRenderTest {
protected:
    // Makes a new object for each camera, with the angles in degrees. Without arguments the camera
    // stands at the origin and looks along +Z. The object owns the component, so the reference is
    // good while that object lives.
    Camera& MakeCamera(const Vector3& position = {}, const Vector3& euler = {}) {
        GameObject* object = GameObject::Create("Camera");
        object->GetTransform()->SetPosition(position);
        object->GetTransform()->SetEulerAngles(euler);
        return *object->AddComponent<Camera>();
    }
};

// One point in both spaces; viewport.z is the distance in front of the camera in world units, not
// a fraction.
struct ViewportCase {
    const char* name;
    Vector3 world;
    Vector3 viewport;
};

// 90 degrees vertical over 800 x 600: at distance 10 the view is 20 high and 26.67 wide.
TEST_F(CameraTest, PerspectiveWorldToViewportOfKnownPoints) {
    Camera& camera = MakeCamera();
    camera.SetFieldOfView(90.0f);
    // In the last case the view at distance 5 is 6.67 wide to each side, so x = 5 lies 0.75 of the
    // way to the edge: 0.5 + 0.75 / 2 = 0.875.
    const ViewportCase cases[] = {
        {"centre", {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"top edge", {0, 10, 10}, {0.5f, 1.0f, 10}},
        {"right edge", {40.0f / 3.0f, 0, 10}, {1.0f, 0.5f, 10}},
        {"bottom left corner", {-40.0f / 3.0f, -10, 10}, {0.0f, 0.0f, 10}},
        {"nearer points spread further", {5, 0, 5}, {0.875f, 0.5f, 5}},
    };
    for (const ViewportCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ExpectNear(camera.WorldToViewportPoint(c.world), c.viewport);
        // The way back needs z as well, since x and y alone name a whole ray of points.
        testing_support::ExpectNear(camera.ViewportToWorldPoint(c.viewport), c.world);
    }
}

TEST_F(CameraTest, ViewportPointsFollowTheCamerasPose) {
    // Turned 90 degrees about Y the camera looks along +X, its right is -Z.
    Camera& camera = MakeCamera({1, 2, 3}, {0, 90, 0});
    camera.SetFieldOfView(90.0f);
    // Ten units along +X from the camera at (1, 2, 3) is straight ahead. The right edge is
    // therefore reached by lowering z by 13.33.
    testing_support::ExpectNear(camera.WorldToViewportPoint({11, 2, 3}), {0.5f, 0.5f, 10});
    testing_support::ExpectNear(camera.WorldToViewportPoint({11, 12, 3}), {0.5f, 1.0f, 10});
    testing_support::ExpectNear(camera.WorldToViewportPoint({11, 2, 3 - 40.0f / 3.0f}),
                                {1.0f, 0.5f, 10});
    EXPECT_LT(camera.WorldToViewportPoint({-9, 2, 3}).z, 0.0f) << "behind the camera";
}

TEST_F(CameraTest, ScreenPointToRayThroughKnownPixels) {
    Camera& camera = MakeCamera({0, 1, -10});
    camera.SetFieldOfView(90.0f);
    camera.SetNearClipPlane(0.5f);

    const engine::Ray centre = camera.ScreenPointToRay({400, 300, 0});
    // Rays start on the near plane, 0.5 in front of the camera, and not at the camera itself: -10
    // + 0.5 = -9.5.
    testing_support::ExpectNear(centre.origin, {0, 1, -9.5f});
    testing_support::ExpectNear(centre.direction, {0, 0, 1});

    // The top right pixel corner: the ray runs through (tan * aspect, tan, 1).
    const engine::Ray corner = camera.ScreenPointToRay({800, 600, 0});
    testing_support::ExpectNear(corner.direction,
                                engine::Normalized(Vector3(4.0f / 3.0f, 1.0f, 1.0f)));
    // The corner ray also starts on the near plane: 0.5 x (4/3, 1, 1) gives the offset (2/3, 0.5,
    // 0.5).
    testing_support::ExpectNear(corner.origin,
                                Vector3(0, 1, -10) + Vector3(2.0f / 3.0f, 0.5f, 0.5f));

    // Any point along a pixel's ray lands back on that pixel.
    const engine::Ray ray = camera.ScreenPointToRay({123, 456, 0});
    const Vector3 back = camera.WorldToScreenPoint(ray.GetPoint(7.0f));
    EXPECT_NEAR(back.x, 123.0f, 2e-3f);
    EXPECT_NEAR(back.y, 456.0f, 2e-3f);
}

TEST_F(CameraTest, OrthographicViewIsParallel) {
    Camera& camera = MakeCamera({0, 0, -10});
    camera.SetOrthographic(true);
    // The size is half the height of the view, so it reaches 5 up and 5 x 4/3 = 6.67 to the side
    // at any distance.
    camera.SetOrthographicSize(5.0f);

    testing_support::ExpectNear(camera.WorldToViewportPoint({20.0f / 3.0f, 5, 30}), {1, 1, 40});
    testing_support::ExpectNear(camera.WorldToViewportPoint({20.0f / 3.0f, 5, 1}), {1, 1, 11});
    // The left edge at middle height, 3 in front of a camera at z = -10, hence z = -7.
    testing_support::ExpectNear(camera.ViewportToWorldPoint({0, 0.5f, 3}), {-20.0f / 3.0f, 0, -7});

    const engine::Ray left = camera.ScreenPointToRay({0, 300, 0});
    const engine::Ray right = camera.ScreenPointToRay({800, 300, 0});
    testing_support::ExpectNear(left.direction, {0, 0, 1});
    testing_support::ExpectNear(right.direction, {0, 0, 1});
    // The rays differ in origin and not in direction. The full 800 pixels span the view's width of
    // 13.33.
    testing_support::ExpectNear(right.origin - left.origin, {40.0f / 3.0f, 0, 0});
}

TEST_F(CameraTest, ViewportRectPlacesTheViewOnTheScreen) {
    Camera& camera = MakeCamera();
    camera.SetFieldOfView(90.0f);
    // The rectangle is given in fractions of the screen: 0.5 x 800 = 400 and 0.25 x 600 = 150 for
    // the corner, 400 x 300 for the size.
    camera.SetRect({0.5f, 0.25f, 0.5f, 0.5f});

    const Rect pixels = camera.GetPixelRect();
    EXPECT_EQ(pixels, (Rect{400, 150, 400, 300}));
    EXPECT_FLOAT_EQ(camera.GetAspect(), 400.0f / 300.0f);
    // Screen points count from the corner of the screen, not of the view: the middle is 400 + 200
    // = 600 and 150 + 150 = 300.
    testing_support::ExpectNear(camera.WorldToScreenPoint({0, 0, 10}), {600, 300, 10});
    testing_support::ExpectNear(camera.WorldToScreenPoint({0, 10, 10}), {600, 450, 10});
    testing_support::ExpectNear(camera.ScreenToViewportPoint({400, 150, 2}), {0, 0, 2});
    testing_support::ExpectNear(camera.ScreenToWorldPoint({800, 450, 10}), {40.0f / 3.0f, 10, 10});

    // Sideways it would run from 600 to 1400 and is cut at 800, leaving 200. Upwards it would run
    // from -300 to 300 and is cut at 0, leaving 300.
    camera.SetRect({0.75f, -0.5f, 1.0f, 1.0f});
    EXPECT_EQ(camera.GetPixelRect(), (Rect{600, 0, 200, 300})) << "clamped to the screen";
}

TEST_F(CameraTest, ScreenSizeComesFromTheRenderSurface) {
    Camera& camera = MakeCamera();
    EXPECT_EQ(Camera::GetScreenSize(), kSurface);
    static_cast<engine::NullRenderBackend&>(GetRender().GetBackend()).SetSurfaceSize({300, 100});
    // No frame is drawn between the resize and this check, so the rectangle has to follow the
    // surface at once.
    EXPECT_EQ(camera.GetPixelRect(), (Rect{0, 0, 300, 100}));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Camera& other = MakeCamera();
    Camera& first = MakeCamera();
    Camera& second = MakeCamera();
    first.GetGameObject()->SetTag("MainCamera");
    second.GetGameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &first);

    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    // An inactive object rules its camera out just as a disabled camera does. With no tagged
    // camera left the result is null: the untagged one is no substitute, though it is still listed
    // as enabled.
    second.GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::GetAllCameras(), std::vector<Camera*>{&other});
}

TEST_F(CameraTest, CamerasArePlannedInOrderOfDepth) {
    // The camera with the higher depth is made first, so the order of creation would give the
    // wrong plan.
    Camera& top = MakeCamera();
    top.SetDepth(5.0f);
    top.SetClearFlags(engine::CameraClearFlags::Depth);
    Camera& bottom = MakeCamera();
    bottom.SetDepth(-1.0f);
    bottom.SetBackgroundColor(engine::Color::Red);
    Frames(1);

    const engine::FramePlan& plan = GetRender().GetLastPlan();
    ASSERT_EQ(plan.cameras.size(), 2u);
    EXPECT_EQ(plan.cameras[0].background, engine::Color::Red);
    EXPECT_EQ(plan.cameras[1].clearFlags, engine::CameraClearFlags::Depth);
}

}  // namespace
