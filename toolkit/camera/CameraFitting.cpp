/*
 * Fits cameras to what they must show, in two independent ways. CameraAutoFit shrinks its camera's
 * viewport once at start, leaving bars on the axis where the screen exceeds the target aspect.
 * Both PositionCamera overloads merge their input into one box and hand it to
 * MoveToPositionToRenderBounds, which moves the camera or logs why it cannot.
 */
#include "toolkit/camera/CameraFitting.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Scalar.h"

namespace QvGameplay {

engine::Rect CameraAutoFit::FittedViewport(float screenWidth, float screenHeight) {
    // The screen's aspect relative to the target: 0.8 means too narrow, giving full width, height
    // 0.8 and y 0.1; 1.25 means too wide, giving width 0.8, x 0.1 and full height.
    const float a = screenWidth / screenHeight / kTargetAspect;
    if (a < 1.0f) {
        return {0.0f, (1.0f - a) / 2.0f, 1.0f, a};
    }
    return {(1.0f - 1.0f / a) / 2.0f, 0.0f, 1.0f / a, 1.0f};
}

void CameraAutoFit::Start() {
    auto* camera = GetComponent<engine::Camera>();
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    if (!camera || width <= 0 || height <= 0) {
        engine::Log::Warning("CameraAutoFit: needs a camera beside it and a screen with a size");
        return;
    }
    camera->SetRect(FittedViewport(static_cast<float>(width), static_cast<float>(height)));
}

bool CameraUtils::PlayingOnLargeDevice() {
    const int width = engine::Screen::Width();
    return width > 0 && static_cast<float>(engine::Screen::Height()) / static_cast<float>(width) >
                            STANDARD_ASPECT;
}

void CameraUtils::PositionCamera(engine::Camera* camera,
                                 const std::vector<engine::Ref<engine::GameObject>>& objects,
                                 engine::Vector3 origin, float paddingValue) {
    // Starting with a box of no size keeps origin framed even when the list is empty.
    engine::Bounds box(origin, {});
    for (const engine::Ref<engine::GameObject>& object : objects) {
        if (object) {
            box.Encapsulate(object->GetTransform()->GetPosition());
        }
    }
    MoveToPositionToRenderBounds(camera, paddingValue, box);
}

void CameraUtils::PositionCamera(engine::Camera* camera, const std::vector<engine::Bounds>& boxes,
                                 engine::Vector3 origin, float paddingValue) {
    engine::Bounds box(origin, {});
    for (const engine::Bounds& each : boxes) {
        box.Encapsulate(each);
    }
    MoveToPositionToRenderBounds(camera, paddingValue, box);
}

void CameraUtils::MoveToPositionToRenderBounds(engine::Camera* camera, float paddingValue,
                                               const engine::Bounds& bound) {
    if (!camera) {
        engine::Log::Warning("CameraUtils: no camera to position");
        return;
    }
    const float fov = camera->GetFieldOfView() * engine::kDeg2Rad;
    const engine::Vector3 size = bound.size();
    // With a 60 degree field of view, aspect 0.5, a 4 by 4 box and padding 0.5, dx is 2.5 / tan(15
    // degrees), about 9.3, and dy is 2.5 / tan(30 degrees), about 4.3; the larger distance fits
    // both.
    const float dx =
        (size.x + 2.0f * paddingValue) / 2.0f / std::tan(fov * camera->GetAspect() / 2.0f);
    const float dy = (size.y + 2.0f * paddingValue) / 2.0f / std::tan(fov / 2.0f);
    const float distance = std::max(dx, dy);
    // A zero field of view makes both tangents zero, and the resulting infinity must not reach the
    // transform.
    if (!std::isfinite(distance)) {
        engine::Log::Warning("CameraUtils: the camera's view cannot frame the box");
        return;
    }
    engine::Transform& transform = *camera->GetTransform();
    transform.SetPosition(bound.center - distance * transform.GetForward());
}

}  // namespace QvGameplay
