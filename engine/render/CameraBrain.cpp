/*
 * Each LateUpdate reads the live virtual camera's state and writes it to this object's transform
 * and Camera, either directly or mixed with the state captured when the live camera changed.
 * m_active holds the camera followed last, and a difference from it starts a cut or a blend.
 */
#include "engine/render/CameraBrain.h"

#include "engine/math/Scalar.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace engine {

void CameraBrain::LateUpdate() {
    VirtualCamera* live = VirtualCamera::GetLive();
    if (!live) {
        m_active.Reset();
        return;
    }
    if (live != m_active.Get()) {
        const bool cut = !m_hasShownLive || m_defaultBlend.style == CameraBlend::Style::Cut ||
                         m_defaultBlend.seconds <= 0.0f;
        m_blending = !cut;
        // Reads what is on show, so a change in mid-blend carries on from the pose reached so far
        // without a jump.
        m_blendFrom = CurrentState();
        m_blendElapsed = 0.0f;
        m_active = live;
        m_hasShownLive = true;
    }
    const CameraState target = live->GetState();
    if (!m_blending) {
        Apply(target);
        return;
    }
    m_blendElapsed += m_ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    const float progress = Clamp01(m_blendElapsed / m_defaultBlend.seconds);
    Apply(InterpolateCameraState(m_blendFrom, target, Ease(progress)));
    m_blending = progress < 1.0f;
}

CameraState CameraBrain::CurrentState() const {
    const Transform* transform = GetTransform();
    const Camera* camera = GetComponent<Camera>();
    return {transform->GetPosition(), transform->GetRotation(),
            camera ? camera->GetLens() : Lens{}};
}

void CameraBrain::Apply(const CameraState& state) {
    GetTransform()->SetPositionAndRotation(state.position, state.rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        Lens lens = state.lens;
        // The Camera keeps its own projection kind; only the other lens values come from the
        // virtual camera.
        lens.orthographic = camera->IsOrthographic();
        camera->SetLens(lens);
    }
}

float CameraBrain::Ease(float t) const {
    if (m_defaultBlend.style == CameraBlend::Style::Linear) {
        return t;
    }
    // Smoothstep, with zero slope at both ends: 0.25 gives 0.0625 * 2.5 = 0.156.
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace engine
