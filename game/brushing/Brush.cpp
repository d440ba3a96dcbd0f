/*
 * Sweeps the brush along with a held pointer in fixed steps. FixedUpdate turns the pointer state
 * into three phases: BrushDown on the first held step, FollowFinger on every held step, and
 * ResetBrush on the first step after release. Tweens move the transform when the brush is lowered
 * or raised, while following goes through the rigidbody when there is one. The collider is enabled
 * only by BrushDown and disabled by ResetBrush, so a raised brush pushes nothing.
 */
#include "game/brushing/Brush.h"

#include <algorithm>

#include "core/facade/Vorlane.h"
#include "engine/log/Log.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/physics/Collision.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/config/Layers.h"
#include "game/flow/GameManager.h"
#include "game/levels/LevelPositions.h"

void Brush::Awake() {
    // Must be read before ResetBrush below, which rotates the brush back to it; FollowFinger also
    // leans from it.
    m_originalRotation = GetTransform()->GetEulerAngles();
    m_rigidbody = GetComponent<engine::Rigidbody>();
    m_dustPoof = GetComponentInChildren<engine::ParticleSystem>();
    m_config = ConfigParams::Instance();
    if (!m_config) {
        engine::Log::Warning("The brush has no tuning (ConfigParams); it sweeps with the defaults");
        // The default tuning keeps m_config non-null, which FollowFinger relies on when it
        // dereferences it.
        m_config = std::make_shared<const ConfigParams>();
    }
    if (!Positions()) {
        engine::Log::Warning("The brush '" + GetGameObject()->GetName() +
                             "' finds no level positions; it stays where it is");
    }
    ResetBrush();
}

// Looked up at each call and not cached. The game manager's positions come first, and a search of
// the loaded objects covers scenes without a manager or whose manager has none.
LevelPositions* Brush::Positions() const {
    LevelPositions* positions =
        GameManager::Exist() ? GameManager::Instance()->GetLevelPositions() : nullptr;
    return positions ? positions : engine::FindObjectOfType<LevelPositions>();
}

void Brush::ResetBrush() {
    if (engine::Collider* collider = m_collider.Get()) {
        collider->SetEnabled(false);
    }
    const LevelPositions* positions = Positions();
    const engine::Transform* spawn = positions ? positions->BrushSpawnPoint() : nullptr;
    if (!spawn) {
        return;
    }
    engine::Transform* brush = GetTransform();
    // Ends any move still running on the brush, so that an unfinished lowering does not compete
    // with the raise.
    engine::Tweens::Kill(brush);
    engine::Tweens::RotateEulerTo(brush, m_originalRotation, BRUSH_SNAP_DURATION);
    engine::Tweens::MoveTo(brush, spawn->GetPosition() + engine::Vector3(0.0f, BRUSH_ADD_Y, 0.0f),
                           BRUSH_SNAP_DURATION);
}

void Brush::BrushDown() {
    PlayDust();
    if (engine::Collider* collider = m_collider.Get()) {
        collider->SetEnabled(true);
    }
    const LevelPositions* positions = Positions();
    if (const engine::Transform* spawn = positions ? positions->BrushSpawnPoint() : nullptr) {
        engine::Tweens::Kill(GetTransform());
        engine::Tweens::MoveTo(GetTransform(), spawn->GetPosition(), BRUSH_SNAP_DURATION);
    }
}

void Brush::FixedUpdate() {
    const FixedStepPointer::Step step = m_pointer.Take();
    if (step.held) {
        if (!m_mouseDown) {
            // Seeds the last pointer position with the current one, so the first FollowFinger sees
            // no movement and the brush does not jump towards the touch.
            m_currentMousePos = step.position;
            BrushDown();
            m_mouseDown = true;
        }
        FollowFinger(step.position, engine::Time::FixedDeltaTime());
    } else if (m_mouseDown) {
        m_movement = engine::vec3::zero;
        ResetBrush();
        m_mouseDown = false;
    }
}

void Brush::FollowFinger(const engine::Vector3& pointer, float dt) {
    const ConfigParams::BrushingSettings& tuning = m_config->brushingSettings;
    // The pointer's vertical travel becomes movement along z, and the height is left alone. With
    // dt 0.02 and movementSpeed 5, a travel of 10 gives 1 unit.
    m_movement =
        engine::Vector3((pointer.x - m_currentMousePos.x) * dt * tuning.movementSpeed, 0.0f,
                        (pointer.y - m_currentMousePos.y) * dt * tuning.movementSpeed);
    m_currentMousePos = pointer;
    const LevelPositions* positions = Positions();
    const engine::Transform* spawn = positions ? positions->BrushSpawnPoint() : nullptr;
    if (!spawn) {
        return;
    }
    // The transform, not the body: the snap tweens move the transform.
    const engine::Vector3 at = GetTransform()->GetPosition();
    // std::clamp needs its low bound no greater than its high one, so GetLimitX must not be
    // negative, and below GetLimitZBin must not exceed the negated GetLimitZShelf.
    const float targetX =
        std::clamp(at.x + m_movement.x, -positions->GetLimitX(), positions->GetLimitX());
    const float targetZ =
        std::clamp(at.z + m_movement.z, positions->GetLimitZBin(), -positions->GetLimitZShelf());
    // Only this share of the way to the target is covered per step: from x 2 towards 2.4 with t
    // 0.25 the brush reaches 2.1. The clamp to 1 prevents overshooting the target.
    const float t = engine::Clamp01(dt * tuning.lerpSpeed);
    const engine::Vector3 next(at.x + (targetX - at.x) * t, at.y, at.z + (targetZ - at.z) * t);
    // The yaw grows with the sideways distance from the spawn point: 2 units to the right with
    // rotSpeed 5 adds 10 degrees, and at the spawn's x the brush has its original rotation.
    const engine::Quaternion lean =
        engine::Euler(m_originalRotation.x,
                      m_originalRotation.y + (next.x - spawn->GetPosition().x) * tuning.rotSpeed,
                      m_originalRotation.z);
    if (engine::Rigidbody* body = m_rigidbody.Get()) {
        body->MovePosition(next);
        body->MoveRotation(lean);
    } else {
        GetTransform()->SetPosition(next);
        GetTransform()->SetRotation(lean);
    }
}

void Brush::OnCollisionEnter(const engine::Collision& collision) {
    // Touching anything outside the item layer gives neither dust nor haptics.
    if (collision.GetGameObject()->GetLayer() != Layers::ITEM_INDEX) {
        return;
    }
    PlayDust();
    Vorlane::TriggerHaptics(QvCore::Services::HapticType::LIGHT);
}

void Brush::PlayDust() {
    if (engine::ParticleSystem* dust = m_dustPoof.Get()) {
        dust->Play();
    }
}
