#pragma once

#include "engine/math/Vector.h"
#include "engine/math/VectorMath.h"

namespace engine {

// A half-line from origin along direction (kept at unit length; a zero direction stays zero).
struct Ray {
    Vector3 origin{};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const Vector3& from, const Vector3& towards)
        : origin(from), direction(Normalized(towards)) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
