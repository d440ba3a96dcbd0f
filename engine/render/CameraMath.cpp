/*
 * Converts points between world, viewport and screen space, builds the view and projection
 * matrices, and tests boxes against the view volume. The point conversions work from the lens
 * directly through HalfExtentsAt, while culling goes through the matrices: a view-projection
 * matrix yields the frustum planes, and a box is tested against each. Nothing here keeps state.
 */
#include "engine/render/CameraMath.h"

#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/math/Matrix.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"

namespace engine {
namespace {

constexpr float kMinimumDepthRange = 1e-4f;

// Half the view's width and height at camera-space depth z.
Vector2 HalfExtentsAt(const CameraView& view, float z) {
    // An orthographic view has the same size at any depth; a perspective one grows with z. With a
    // 60 degree field of view, z = 10 gives a half height of 10 * tan(30°) = 5.77.
    const float halfHeight = view.lens.orthographic
                                 ? view.lens.orthographicSize
                                 : z * std::tan(view.lens.fieldOfView * 0.5f * kDeg2Rad);
    return {halfHeight * view.Aspect(), halfHeight};
}

Vector4 NormalizedPlane(const Vector4& plane) {
    const float length = glm::length(Vector3(plane));
    // A plane without a normal is returned as it is, which avoids dividing by zero.
    return length > 0.0f ? plane / length : plane;
}

}  // namespace

float CameraView::Aspect() const {
    return pixelRect.width > 0.0f && pixelRect.height > 0.0f ? pixelRect.width / pixelRect.height
                                                             : 1.0f;
}

Vector3 CameraView::Forward() const {
    return rotation * vec3::forward;
}

Matrix4x4 WorldToCameraMatrix(const Vector3& position, const Quaternion& rotation) {
    // The scale is fixed at one, so scaling the camera's object does not distort the view.
    return InverseTRS(position, rotation, vec3::one);
}

Matrix4x4 ProjectionMatrix(const Lens& lens, float aspect) {
    const float nearPlane = lens.nearClipPlane;
    // Keeps the far plane beyond the near one, since the projection divides by their difference:
    // near 0.3 with far 0.1 uses 0.3001.
    const float farPlane = std::max(lens.farClipPlane, nearPlane + kMinimumDepthRange);
    if (lens.orthographic) {
        const float halfHeight = lens.orthographicSize;
        const float halfWidth = halfHeight * aspect;
        return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
    }
    return glm::perspectiveLH_NO(lens.fieldOfView * kDeg2Rad, aspect, nearPlane, farPlane);
}

Matrix4x4 ViewProjectionMatrix(const CameraView& view) {
    return ProjectionMatrix(view.lens, view.Aspect()) *
           WorldToCameraMatrix(view.position, view.rotation);
}

Vector3 WorldToViewportPoint(const CameraView& view, const Vector3& world) {
    const Vector3 local = Inverse(view.rotation) * (world - view.position);
    const float z = local.z;
    // The orthographic branch ignores the depth, so 1.0 is only a filler. Behind a perspective
    // camera z is negative, which makes the extents negative and mirrors x and y; callers can tell
    // by the sign of the returned z.
    const Vector2 half = HalfExtentsAt(view, view.lens.orthographic ? 1.0f : z);
    // A point in the eye's own plane (z = 0, perspective) has no extent to divide by and lands at
    // the centre, 0.5.
    const float x = half.x != 0.0f ? local.x / half.x : 0.0f;
    const float y = half.y != 0.0f ? local.y / half.y : 0.0f;
    return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, z};
}

Vector3 ViewportToWorldPoint(const CameraView& view, const Vector3& viewport) {
    const Vector2 half = HalfExtentsAt(view, viewport.z);
    const Vector3 local{(viewport.x * 2.0f - 1.0f) * half.x, (viewport.y * 2.0f - 1.0f) * half.y,
                        viewport.z};
    return view.position + view.rotation * local;
}

Vector3 ViewportToScreenPoint(const CameraView& view, const Vector3& viewport) {
    const Rect& r = view.pixelRect;
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 ScreenToViewportPoint(const CameraView& view, const Vector3& screen) {
    const Rect& r = view.pixelRect;
    const float x = r.width != 0.0f ? (screen.x - r.x) / r.width : 0.0f;
    const float y = r.height != 0.0f ? (screen.y - r.y) / r.height : 0.0f;
    return {x, y, screen.z};
}

Ray ViewportPointToRay(const CameraView& view, const Vector2& viewport) {
    const Vector3 origin = ViewportToWorldPoint(view, Vector3(viewport, view.lens.nearClipPlane));
    if (view.lens.orthographic) {
        return Ray(origin, view.Forward());
    }
    // The origin already lies on the near plane, so the offset from the eye gives the direction.
    return Ray(origin, origin - view.position);
}

Frustum Frustum::FromViewProjection(const Matrix4x4& m) {
    // glm indexes by column first, so each row is gathered across the four columns.
    const Vector4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vector4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vector4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vector4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    Frustum frustum;
    // A clip-space point is inside when -w <= x, y, z <= w, so each plane is the w row plus or
    // minus another row. The order is left, right, bottom, top, near, far. Unit normals make w a
    // distance in world units.
    frustum.planes = {NormalizedPlane(row3 + row0), NormalizedPlane(row3 - row0),
                      NormalizedPlane(row3 + row1), NormalizedPlane(row3 - row1),
                      NormalizedPlane(row3 + row2), NormalizedPlane(row3 - row2)};
    return frustum;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Vector4& plane : planes) {
        const Vector3 normal(plane);
        // How far the box extends along the normal from its centre: normal (0.6, 0.8, 0) with
        // extents (1, 2, 0) reaches 2.2. If even that does not bring it to the plane, the whole
        // box is outside.
        const float reach = glm::dot(glm::abs(normal), box.extents);
        if (glm::dot(normal, box.center) + plane.w + reach < 0.0f) {
            return false;
        }
    }
    return true;
}

Bounds TransformBounds(const Matrix4x4& m, const Bounds& local) {
    Bounds world;
    world.center = Vector3(m * Vector4(local.center, 1.0f));
    // Absolute axes add up the largest reach of each side, whatever its sign. A cube with extents
    // of 1 turned 45 degrees about z gets x and y extents of 0.707 + 0.707 = 1.414.
    const glm::mat3 absolute(glm::abs(Vector3(m[0])), glm::abs(Vector3(m[1])),
                             glm::abs(Vector3(m[2])));
    world.extents = absolute * local.extents;
    return world;
}

}  // namespace engine
