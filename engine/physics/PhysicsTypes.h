#pragma once

#include <cstdint>

#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {

// How AddForce and AddTorque read their argument.
enum class ForceMode {
    Force,           // newtons (newton metres), spread over the next step; mass matters
    Acceleration,    // metres per second squared over the next step; mass ignored
    Impulse,         // newton seconds, at once; mass matters
    VelocityChange,  // metres (radians) per second, at once; mass ignored
};

// Axes along or about which a rigidbody does not move; combine with |.
enum class RigidbodyConstraints : std::uint8_t {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr auto ReflectEnum(RigidbodyConstraints) {
    return std::array{
        EnumName<RigidbodyConstraints>{"None", RigidbodyConstraints::None},
        EnumName<RigidbodyConstraints>{"FreezePositionX", RigidbodyConstraints::FreezePositionX},
        EnumName<RigidbodyConstraints>{"FreezePositionY", RigidbodyConstraints::FreezePositionY},
        EnumName<RigidbodyConstraints>{"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
        EnumName<RigidbodyConstraints>{"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
        EnumName<RigidbodyConstraints>{"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
        EnumName<RigidbodyConstraints>{"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
        EnumName<RigidbodyConstraints>{"FreezePosition", RigidbodyConstraints::FreezePosition},
        EnumName<RigidbodyConstraints>{"FreezeRotation", RigidbodyConstraints::FreezeRotation},
        EnumName<RigidbodyConstraints>{"FreezeAll", RigidbodyConstraints::FreezeAll}};
}

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) |
                                             static_cast<std::uint8_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) &
                                             static_cast<std::uint8_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (set & flags) != RigidbodyConstraints::None;
}

// Discrete tests contacts at each step's poses; Continuous also sweeps fast bodies between them.
enum class CollisionDetectionMode { Discrete, Continuous };

constexpr auto ReflectEnum(CollisionDetectionMode) {
    return std::array{
        EnumName<CollisionDetectionMode>{"Discrete", CollisionDetectionMode::Discrete},
        EnumName<CollisionDetectionMode>{"Continuous", CollisionDetectionMode::Continuous}};
}

// Whether a query reports trigger colliders; UseGlobal follows Physics::GetQueriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// The surface of a collider. Two touching surfaces combine by multiplying their values.
struct PhysicMaterial {
    static void Reflect(TypeBuilder<PhysicMaterial>& t);

    float m_friction = 0.6f;
    float m_bounciness = 0.0f;
    // Resistance to rolling and spinning; without it a heap of round pieces never comes to rest.
    float m_rollingFriction = 0.1f;

    friend bool operator==(const PhysicMaterial&, const PhysicMaterial&) = default;
};

// Layer masks: bit n stands for layer n.
namespace layers {
inline constexpr int kCount = 32;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr std::uint32_t kAll = 0xFFFFFFFFu;
// Every layer but "Ignore Raycast": the default of ray casts and box checks.
inline constexpr std::uint32_t kDefaultRaycast = ~(1u << kIgnoreRaycast);
}  // namespace layers

}  // namespace engine
