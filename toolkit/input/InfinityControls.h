#pragma once

#include <array>

#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeBuilder.h"

namespace QvGameplay {

// Steers a body with one finger held anywhere: the direction (n.x, 0, n.y) is the normalised
// viewport offset of the pointer from where it went down (main camera), zero while nothing is
// held. Every physics step the body is pushed along it by m_speed x m_direction x the step, and
// with m_setLookAt turned toward it by m_rotationLerp of the way. Main thread.
class InfinityControls final : public engine::Behaviour {
    ENGINE_COMPONENT(InfinityControls, "QvGameplay.InfinityControls")
public:
    enum class Direction { NON_INVERT = 1, INVERT = -1 };
    friend constexpr auto ReflectEnum(Direction) {
        using Name = engine::EnumName<Direction>;
        return std::array{Name{"NON_INVERT", Direction::NON_INVERT},
                          Name{"INVERT", Direction::INVERT}};
    }

    InfinityControls() = default;
    // Settings only.
    InfinityControls(const InfinityControls& other)
        : Behaviour(other),
          m_speed(other.m_speed),
          m_rotationLerp(other.m_rotationLerp),
          m_direction(other.m_direction),
          m_setLookAt(other.m_setLookAt),
          m_body(other.m_body) {}

    static void Reflect(engine::TypeBuilder<InfinityControls>& t) {
        t.Field("m_speed", &InfinityControls::m_speed)
            .Field("m_rotationLerp", &InfinityControls::m_rotationLerp)
            .Field("m_direction", &InfinityControls::m_direction)
            .Field("m_setLookAt", &InfinityControls::m_setLookAt)
            .Field("m_body", &InfinityControls::m_body);
    }

    engine::Vector3 GetMoveDirecrtion() const { return m_directionVec; }
    float GetSpeed() const { return m_speed; }
    // Pushes (and turns) the body along a non-zero direction, for one physics step.
    void MoveInDirection(const engine::Vector3& direction);

    float m_speed = 10.0f;
    float m_rotationLerp = 0.5f;
    Direction m_direction = Direction::NON_INVERT;
    bool m_setLookAt = false;
    engine::Ref<engine::Rigidbody> m_body;

protected:
    void Update() override;
    void FixedUpdate() override { MoveInDirection(m_directionVec); }

private:
    engine::Vector3 m_initialMousePress{};
    engine::Vector3 m_directionVec{};
};

}  // namespace QvGameplay
