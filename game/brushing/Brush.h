#pragma once

#include <memory>

#include "core/utils/BaseBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "game/config/ConfigParams.h"
#include "game/pouring/FixedStepPointer.h"

class LevelPositions;

// The clean-up's brush: it rests BRUSH_ADD_Y above the level's brush spawn point with its
// collider off; while a finger is down (anywhere on the screen) it drops to the spawn height,
// switches its collider on and follows the drag over the counter in physics steps (screen right
// along world x, screen up along world z), kept within the level's limits and leaning as it
// moves sideways from the spawn point. Touching an item piece puffs dust and gives a light
// haptic. The level's points come from the game flow (the scene's LevelPositions without one);
// without them the brush stays where it is. Drags are in scaled pointer units
// (ControlUtils::GetScaledMousePos). Main thread.
class Brush final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(Brush, "Game.Brush")
public:
    static constexpr float BRUSH_ADD_Y = 2.0f;
    static constexpr float BRUSH_SNAP_DURATION = 0.1f;  // seconds

    Brush() = default;
    // The template's collider; the copy has seen no finger.
    Brush(const Brush& other) : BaseBehaviour(other), m_collider(other.m_collider) {}

    static void Reflect(engine::TypeBuilder<Brush>& t) {
        t.Field("m_collider", &Brush::m_collider);
    }

    // Raised and switched off: collider off, back to the first angles and BRUSH_ADD_Y above the
    // spawn point, both over BRUSH_SNAP_DURATION.
    void ResetBrush();
    // Down to sweep: dust, collider on, to the spawn point over BRUSH_SNAP_DURATION.
    void BrushDown();

    bool IsMouseDown() const { return m_mouseDown; }
    const engine::Vector3& GetMovement() const { return m_movement; }

protected:
    void Awake() override;
    void Update() override { m_pointer.Latch(); }
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    LevelPositions* Positions() const;
    void FollowFinger(const engine::Vector3& pointer, float dt);
    void PlayDust();

    engine::Ref<engine::Collider> m_collider;
    engine::Ref<engine::Rigidbody> m_rigidbody;
    engine::Ref<engine::ParticleSystem> m_dustPoof;
    std::shared_ptr<const ConfigParams> m_config;
    engine::Vector3 m_currentMousePos{};
    engine::Vector3 m_originalRotation{};
    engine::Vector3 m_movement{};
    bool m_mouseDown = false;
    FixedStepPointer m_pointer;
};
