/*
 * Box operations built on the corners that min() and max() derive from the centre and extents.
 * Changes that move a corner go through SetMinMax, which turns corners back into centre and
 * extents, while Expand alters the extents alone. The queries compare closed ranges axis by axis.
 */
#include "engine/math/Bounds.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

#include "engine/math/VectorMath.h"

namespace engine {

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) {
    Bounds bounds;
    bounds.SetMinMax(min, max);
    return bounds;
}

// The corners are not sorted: min must not exceed max on any axis, or the extents turn negative
// and Contains rejects every point. Corners 2 and 6 give extent 2 and centre 4.
void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
}

void Bounds::Encapsulate(const Vector3& point) {
    SetMinMax(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

// Half the amount goes to each side, so an amount of 2 moves each face out by 1. A negative amount
// shrinks the box.
void Bounds::Expand(float amount) {
    extents += Vector3(amount * 0.5f);
}

void Bounds::Expand(const Vector3& amount) {
    extents += amount * 0.5f;
}

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
           point.z >= lo.z && point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    const Vector3 otherLo = other.min();
    const Vector3 otherHi = other.max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
           lo.z <= otherHi.z && hi.z >= otherLo.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
    return glm::clamp(point, min(), max());
}

float Bounds::SqrDistance(const Vector3& point) const {
    return SqrMagnitude(point - ClosestPoint(point));
}

bool Bounds::IntersectRay(const Vector3& origin, const Vector3& direction, float& distance) const {
    const Vector3 unitDirection = Normalized(direction);
    const Vector3 lo = min();
    const Vector3 hi = max();
    // Starting at 0 rather than minus infinity rejects boxes behind the origin and gives distance
    // 0 from inside.
    float enter = 0.0f;
    float exit = kInfinity;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces never crosses them, so it only has to start between
        // them. This also avoids dividing by zero.
        if (unitDirection[axis] == 0.0f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) {
                return false;
            }
            continue;
        }
        const float inverse = 1.0f / unitDirection[axis];
        float axisEnter = (lo[axis] - origin[axis]) * inverse;
        float axisExit = (hi[axis] - origin[axis]) * inverse;
        // A negative direction component meets the high face first.
        if (axisEnter > axisExit) {
            std::swap(axisEnter, axisExit);
        }
        enter = std::max(enter, axisEnter);
        exit = std::min(exit, axisExit);
        // The ray is inside the box only where the ranges of all axes overlap. For a box from -1
        // to 1 and a ray from (-3, 0, 0) along +x, the x range is 2 to 4, so distance is 2. On a
        // miss, distance is left untouched.
        if (enter > exit) {
            return false;
        }
    }
    distance = enter;
    return true;
}

}  // namespace engine
