/*
 * Keeps a list of the enabled cameras and turns a camera's transform, lens and screen rectangle
 * into a CameraView for the pure functions of CameraMath to work on. OnEnable and OnDisable
 * maintain the list that Main and GetAllCameras read. The view is gathered anew for each
 * conversion, so results follow the present pose and surface size.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/math/Scalar.h"
#include "engine/object/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

constexpr Vector2Int kDefaultScreenSize{1280, 720};

std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

Camera* Camera::Main() {
    for (Camera* camera : EnabledCameras()) {
        if (camera->GetGameObject()->CompareTag(kMainCameraTag)) {
            return camera;
        }
    }
    return nullptr;
}

// Returns the live list, so enabling or disabling a camera while iterating invalidates the
// iterators; FrameBuilder sorts a copy.
const std::vector<Camera*>& Camera::GetAllCameras() {
    return EnabledCameras();
}

Vector2Int Camera::GetScreenSize() {
    const RenderSystem* system = RenderSystem::Find();
    return system ? system->GetSurfaceSize() : kDefaultScreenSize;
}

Rect Camera::GetPixelRect() const {
    const Vector2 screen(GetScreenSize());
    const float xMin = Clamp01(m_rect.xMin());
    const float yMin = Clamp01(m_rect.yMin());
    // A rectangle of negative width or height becomes empty here. Clamping comes before scaling: x
    // from -0.25 to 0.5 on a 1280-pixel surface covers pixels 0 to 640.
    const float xMax = std::max(xMin, Clamp01(m_rect.xMax()));
    const float yMax = std::max(yMin, Clamp01(m_rect.yMax()));
    return Rect::MinMaxRect(xMin * screen.x, yMin * screen.y, xMax * screen.x, yMax * screen.y);
}

CameraView Camera::GetView() const {
    const Transform* transform = GetTransform();
    return {transform->GetPosition(), transform->GetRotation(), m_lens, GetPixelRect()};
}

Matrix4x4 Camera::GetWorldToCameraMatrix() const {
    const CameraView view = GetView();
    return engine::WorldToCameraMatrix(view.position, view.rotation);
}

Matrix4x4 Camera::GetProjectionMatrix() const {
    return engine::ProjectionMatrix(m_lens, GetAspect());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    return engine::WorldToViewportPoint(GetView(), world);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    // One view serves both steps, so the aspect and the pixel rectangle agree.
    const CameraView view = GetView();
    return engine::ViewportToScreenPoint(view, engine::WorldToViewportPoint(view, world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    return engine::ViewportToWorldPoint(GetView(), viewport);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const CameraView view = GetView();
    return engine::ViewportToWorldPoint(view, engine::ScreenToViewportPoint(view, screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    return engine::ScreenToViewportPoint(GetView(), screen);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    return engine::ViewportToScreenPoint(GetView(), viewport);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    const CameraView view = GetView();
    return engine::ViewportPointToRay(view, Vector2(engine::ScreenToViewportPoint(view, screen)));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    return engine::ViewportPointToRay(GetView(), Vector2(viewport));
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    // Erasing keeps the order of the rest, which decides Main and the drawing order of cameras
    // with equal depth.
    std::erase(EnabledCameras(), this);
}

}  // namespace engine
