/*
 * Small behaviours driven by engine callbacks alone: a timed self-destruction, a pointer kept
 * hidden and a steady spin on three axes.
 */
#include "toolkit/components/KillMePlease.h"

#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace QvGameplay {

void KillMePlease::Awake() {
    // Start tests the opposite of this flag, so an unchanged m_onAwake schedules the destruction
    // exactly once.
    if (m_onAwake) {
        engine::Destroy(GetGameObject(), m_killTime);
    }
}

void KillMePlease::Start() {
    if (!m_onAwake) {
        engine::Destroy(GetGameObject(), m_killTime);
    }
}

void HideCursor::Update() {
    engine::Input::SetCursorVisible(false);
}

}  // namespace QvGameplay

void RotateFlareHolder::Update() {
    const float dt = engine::Time::DeltaTime();
    engine::Transform& transform = *GetTransform();
    // Scaling by frame time keeps the speed independent of frame rate: 0.02 s turns 1.2 degrees
    // here. Each later turn uses axes already moved by the one before, so the order matters.
    transform.Rotate(engine::AngleAxis(dt * 60.0f, engine::vec3::down), engine::Space::Self);
    transform.Rotate(engine::AngleAxis(dt * 30.0f, engine::vec3::left), engine::Space::Self);
    transform.Rotate(engine::AngleAxis(dt * 12.0f, engine::vec3::back), engine::Space::Self);
}
