#pragma once

#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/reflect/ReflectFwd.h"

// The geometry of one camera's view, as pure functions. Camera space has +X right, +Y up and +Z
// forward (the engine's left-handed world axes turned with the camera); clip space is OpenGL's
// (depth -1 at the near plane, +1 at the far plane). Viewport points are (0, 0) at the bottom
// left of the camera's rectangle and (1, 1) at its top right, with z the distance in world
// units in front of the camera; screen points are pixels from the bottom left of the surface.
namespace engine {

struct Lens {
    static void Reflect(TypeBuilder<Lens>& t);

    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees (perspective)
    float orthographicSize = 5.0f;  // half the view's height, world units (orthographic)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
};

// Where a camera is, what it sees through, and which pixels it covers.
struct CameraView {
    Vector3 position{};
    Quaternion rotation{};
    Lens lens{};
    Rect pixelRect{0.0f, 0.0f, 1280.0f, 720.0f};

    // Width over height of the pixel rectangle; 1 when it is empty.
    float Aspect() const;
    Vector3 Forward() const;
};

Matrix4x4 WorldToCameraMatrix(const Vector3& position, const Quaternion& rotation);
Matrix4x4 ProjectionMatrix(const Lens& lens, float aspect);
Matrix4x4 ViewProjectionMatrix(const CameraView& view);

Vector3 WorldToViewportPoint(const CameraView& view, const Vector3& world);
Vector3 ViewportToWorldPoint(const CameraView& view, const Vector3& viewport);
Vector3 ViewportToScreenPoint(const CameraView& view, const Vector3& viewport);
Vector3 ScreenToViewportPoint(const CameraView& view, const Vector3& screen);
// From the near plane through the viewport point: away from the eye (perspective) or along the
// camera's forward axis (orthographic).
Ray ViewportPointToRay(const CameraView& view, const Vector2& viewport);

// The six planes of a view volume (normal into the volume, xyz; distance, w).
struct Frustum {
    std::array<Vector4, 6> planes{};

    static Frustum FromViewProjection(const Matrix4x4& viewProjection);
    // False only when the box lies wholly outside one plane.
    bool Intersects(const Bounds& box) const;
};

// The axis-aligned box around `local` after the affine transform `m`.
Bounds TransformBounds(const Matrix4x4& m, const Bounds& local);

}  // namespace engine
