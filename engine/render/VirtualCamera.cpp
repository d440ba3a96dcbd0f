/*
 * Picks the live virtual camera and works out the pose it asks for. OnEnable and OnDisable keep a
 * shared list of enabled cameras, which GetLive scans on each call. GetState computes the pose
 * afresh, so it reflects moved targets at once.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>

#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/math/VectorMath.h"

namespace engine {
namespace {

// The pointers don't own their cameras, so OnDisable has to run before a camera is destroyed.
std::vector<VirtualCamera*>& EnabledVirtualCameras() {
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}

std::uint64_t g_enableSequence = 0;

}  // namespace

// Starting from b means that a lens field not blended below takes b's value even at t = 0. t isn't
// clamped: fields of view 60 and 40 give 55 at 0.25 and 35 at 1.25.
CameraState InterpolateCameraState(const CameraState& a, const CameraState& b, float t) {
    CameraState state = b;
    state.position = LerpUnclamped(a.position, b.position, t);
    state.rotation = SlerpUnclamped(a.rotation, b.rotation, t);
    state.lens.fieldOfView = LerpUnclamped(a.lens.fieldOfView, b.lens.fieldOfView, t);
    state.lens.orthographicSize =
        LerpUnclamped(a.lens.orthographicSize, b.lens.orthographicSize, t);
    state.lens.nearClipPlane = LerpUnclamped(a.lens.nearClipPlane, b.lens.nearClipPlane, t);
    state.lens.farClipPlane = LerpUnclamped(a.lens.farClipPlane, b.lens.farClipPlane, t);
    return state;
}

CameraState VirtualCamera::GetState() const {
    const Transform* transform = GetTransform();
    CameraState state{transform->GetPosition(), transform->GetRotation(), m_lens};
    if (const Transform* follow = m_follow.Get()) {
        state.position = follow->GetPosition() + m_followOffset;
    }
    if (const Transform* target = m_lookAt.Get()) {
        // Measured from the position after following. A target practically at that point gives no
        // direction, so the transform's own rotation stays.
        const Vector3 direction = target->GetPosition() - state.position;
        if (SqrMagnitude(direction) > kNormalizeEpsilon * kNormalizeEpsilon) {
            state.rotation = LookRotation(direction);
        }
    }
    return state;
}

VirtualCamera* VirtualCamera::GetLive() {
    VirtualCamera* live = nullptr;
    for (VirtualCamera* camera : EnabledVirtualCameras()) {
        // With priorities 10, 10, 5 enabled in that order, the second camera wins.
        if (!live || camera->m_priority > live->m_priority ||
            (camera->m_priority == live->m_priority &&
             camera->m_enabledSequence > live->m_enabledSequence)) {
            live = camera;
        }
    }
    return live;
}

void VirtualCamera::OnEnable() {
    m_enabledSequence = ++g_enableSequence;
    EnabledVirtualCameras().push_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase(EnabledVirtualCameras(), this);
}

}  // namespace engine
