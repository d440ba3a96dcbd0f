/*
 * Update turns the held pointer into a stored direction, and the physics step applies the latest
 * one to the body. A direction thus persists across several physics steps until the next Update
 * replaces or clears it.
 */
#include "toolkit/input/InfinityControls.h"

#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace QvGameplay {

void InfinityControls::Update() {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        m_directionVec = {};
        return;
    }
    const engine::Vector3 pointer = camera->ScreenToViewportPoint(engine::Input::MousePosition());
    // Storing the anchor before the held test makes the offset zero on the frame of the press.
    if (engine::Input::GetMouseButtonDown(0)) {
        m_initialMousePress = pointer;
    }
    if (!engine::Input::GetMouseButton(0)) {
        m_directionVec = {};
        return;
    }
    const engine::Vector3 offset{pointer.x - m_initialMousePress.x, 0.0f,
                                 pointer.y - m_initialMousePress.y};
    // A zero offset has no direction to normalise, so it is kept as it is.
    m_directionVec = engine::Magnitude(offset) > 0.0f ? engine::Normalized(offset) : offset;
}

void InfinityControls::MoveInDirection(const engine::Vector3& direction) {
    engine::Rigidbody* body = m_body.Get();
    if (!body || engine::Magnitude(direction) <= 0.0f) {
        return;
    }
    const float sign = static_cast<float>(m_direction);
    body->AddForce(direction * (m_speed * sign * engine::Time::DeltaTime()));
    if (m_setLookAt) {
        // The sign is applied here too, so an inverted body faces the way it is pushed.
        const engine::Quaternion facing =
            engine::LookRotation({direction.x * sign, 0.0f, direction.z * sign});
        body->MoveRotation(engine::Slerp(body->GetRotation(), facing, m_rotationLerp));
    }
}

}  // namespace QvGameplay
