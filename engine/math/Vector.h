#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#ifndef GLM_FORCE_CTOR_INIT
#error "engine maths expects GLM_FORCE_CTOR_INIT (set on the engine target)"
#endif

// The engine's value types. Y is up, +Z forward, +X right. A Quaternion turns a vector as q * v;
// rotations compose right to left (a * b turns by b first). Default construction gives zero
// vectors, the identity rotation and the identity matrix.
namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

namespace vec3 {
inline constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 back{0.0f, 0.0f, -1.0f};
}  // namespace vec3

namespace vec2 {
inline constexpr Vector2 zero{0.0f, 0.0f};
inline constexpr Vector2 one{1.0f, 1.0f};
inline constexpr Vector2 up{0.0f, 1.0f};
inline constexpr Vector2 down{0.0f, -1.0f};
inline constexpr Vector2 left{-1.0f, 0.0f};
inline constexpr Vector2 right{1.0f, 0.0f};
}  // namespace vec2

namespace quat {
// glm's constructor order is (w, x, y, z).
inline constexpr Quaternion identity{1.0f, 0.0f, 0.0f, 0.0f};
}  // namespace quat

}  // namespace engine
