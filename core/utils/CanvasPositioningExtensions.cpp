/*
 * Converts positions between world, screen, viewport and canvas space, with the viewport as the
 * common middle step. Conversions to the canvas end in ViewportToCanvasPosition, and the way back
 * to the screen starts with CanvasToViewportPosition. Functions that need a camera get it from
 * CameraOrMain and return early when there is none. No state is kept: canvas and screen sizes are
 * read anew on each call.
 */
#include "core/utils/CanvasPositioningExtensions.h"

#include <string_view>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace QvCore::Utils::CanvasPositioningExtensions {
namespace {

engine::Vector2 CanvasSize(const engine::Canvas& canvas) {
    const engine::RectTransform* rect = engine::RectTransform::Find(*canvas.GetGameObject());
    // A canvas object without a rectangle counts as size zero, which puts every converted position
    // at the centre.
    return rect ? rect->GetRect().size() : engine::Vector2{};
}

// The operation name serves only the log text. The result can still be nullptr, so callers test it
// before use.
const engine::Camera* CameraOrMain(const engine::Camera* camera, std::string_view operation) {
    if (camera) {
        return camera;
    }
    const engine::Camera* main = engine::Camera::Main();
    if (!main) {
        engine::Log::Error(std::string(operation) + ": no camera given and no main camera");
    }
    return main;
}

}  // namespace

engine::Vector3 ViewportToCanvasPosition(const engine::Canvas& canvas,
                                         const engine::Vector3& viewportPosition) {
    const engine::Vector2 size = CanvasSize(canvas);
    // On an 800 x 600 canvas, viewport (0.75, 0.5) gives (200, 0). The incoming z is dropped.
    return {(viewportPosition.x - 0.5f) * size.x, (viewportPosition.y - 0.5f) * size.y, 0.0f};
}

engine::Vector3 CanvasToViewportPosition(const engine::Canvas& canvas,
                                         const engine::Vector3& canvasPosition) {
    const engine::Vector2 size = CanvasSize(canvas);
    // The inverse step: 200 / 800 + 0.5 = 0.75. An axis of size zero gives the middle, 0.5,
    // instead of a division by zero.
    const float x = size.x != 0.0f ? canvasPosition.x / size.x + 0.5f : 0.5f;
    const float y = size.y != 0.0f ? canvasPosition.y / size.y + 0.5f : 0.5f;
    return {x, y, 0.0f};
}

engine::Vector3 WorldToCanvasPosition(const engine::Canvas& canvas,
                                      const engine::Vector3& worldPosition,
                                      const engine::Camera* camera) {
    const engine::Camera* used = CameraOrMain(camera, "WorldToCanvasPosition");
    if (!used) {
        return {};
    }
    return ViewportToCanvasPosition(canvas, used->WorldToViewportPoint(worldPosition));
}

engine::Vector3 ScreenToCanvasPosition(const engine::Canvas& canvas,
                                       const engine::Vector3& screenPosition) {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // A screen side of zero gives viewport 0, which lands on the canvas's left or bottom edge, not
    // at its centre.
    const engine::Vector3 viewport(width != 0.0f ? screenPosition.x / width : 0.0f,
                                   height != 0.0f ? screenPosition.y / height : 0.0f, 0.0f);
    return ViewportToCanvasPosition(canvas, viewport);
}

engine::Vector3 ScreenToCanvasPosition(const engine::Canvas& canvas,
                                       const engine::Vector3& screenPosition,
                                       const engine::Camera* camera) {
    const engine::Camera* used = CameraOrMain(camera, "ScreenToCanvasPosition");
    if (!used) {
        return {};
    }
    // The camera does the conversion to viewport space here, so the screen size is not read.
    return ViewportToCanvasPosition(canvas, used->ScreenToViewportPoint(screenPosition));
}

engine::Vector3 CanvasToScreenPosition(const engine::Canvas& canvas,
                                       const engine::Vector3& canvasPosition,
                                       const engine::Camera* camera) {
    const engine::Camera* used = CameraOrMain(camera, "CanvasToScreenPosition");
    if (!used) {
        return {};
    }
    return used->ViewportToScreenPoint(CanvasToViewportPosition(canvas, canvasPosition));
}

engine::Vector3 GetRandomVisableWorldPoint(float zPos) {
    const engine::Camera* main = CameraOrMain(nullptr, "GetRandomVisableWorldPoint");
    if (!main) {
        return {};
    }
    // Both draws come after the camera check, so a failed call leaves the random generator where
    // it was.
    const float x = engine::Random::Value();
    const float y = engine::Random::Value();
    return main->ViewportToWorldPoint({x, y, zPos});
}

}  // namespace QvCore::Utils::CanvasPositioningExtensions
