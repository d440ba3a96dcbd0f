#pragma once

#include "engine/math/Vector.h"

namespace engine {

// An axis-aligned box given by its centre and half-size (extents). Edges count as inside.
struct Bounds {
    Vector3 center{};
    Vector3 extents{};

    constexpr Bounds() = default;
    // size is the full edge length on each axis.
    constexpr Bounds(const Vector3& centre, const Vector3& size)
        : center(centre), extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vector3& min, const Vector3& max);

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void SetSize(const Vector3& size) { extents = size * 0.5f; }
    void SetMinMax(const Vector3& min, const Vector3& max);

    // Grows the box to hold the point, or the other box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    // Grows the size by amount on every axis (or per axis), keeping the centre.
    void Expand(float amount);
    void Expand(const Vector3& amount);

    bool Contains(const Vector3& point) const;
    // True when the boxes overlap or touch.
    bool Intersects(const Bounds& other) const;
    // The point of the box nearest to point (point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    // Squared distance from point to the box; 0 inside.
    float SqrDistance(const Vector3& point) const;
    // Whether the ray from origin along direction (any length) hits the box; distance gets the
    // distance along the normalised direction to the entry point, 0 when origin is inside.
    // A zero direction hits only when origin is inside.
    bool IntersectRay(const Vector3& origin, const Vector3& direction, float& distance) const;

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
