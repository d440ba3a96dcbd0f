#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"
#include "engine/physics/ProxyLink.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {

namespace detail {
struct Collider2DProxy;
class TriggerTracker2D;

// A 2D collider's shape in the world's x-y plane: a circle, or a box turned by its axes.
struct Shape2D {
    bool circle = false;
    Vector2 center{};
    Vector2 halfExtents{};  // box
    Vector2 axisX{1, 0};    // box
    Vector2 axisY{0, 1};    // box
    float radius = 0.0f;    // circle
};
}  // namespace detail

// Base of the 2D colliders: a shape in the x-y plane of its object (the z axis ignored), used
// for trigger overlaps only (OnTriggerEnter2D / Stay2D / Exit2D, to the behaviours on both
// objects). Two 2D colliders overlap when at least one is a trigger and their layers collide.
class Collider2D : public Behaviour {
public:
    static void Reflect(TypeBuilder<Collider2D>& t);
    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool isTrigger) { m_isTrigger = isTrigger; }
    const Vector2& GetOffset() const { return m_offset; }
    void SetOffset(const Vector2& offset) { m_offset = offset; }

protected:
    Collider2D() = default;
    Collider2D(const Collider2D&) = default;
    ~Collider2D() override;

    // The centre of the shape in world x-y.
    Vector2 WorldCenter() const;

private:
    friend class detail::TriggerTracker2D;

    virtual detail::Shape2D GetWorldShape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    bool m_isTrigger = false;
    Vector2 m_offset{};
    detail::ProxyLink<detail::Collider2DProxy> m_proxy;
};

// A box of m_size (local units) around the offset, turned with its object about z.
class BoxCollider2D final : public Collider2D {
    ENGINE_COMPONENT(BoxCollider2D, "BoxCollider2D")
public:
    static void Reflect(TypeBuilder<BoxCollider2D>& t);
    const Vector2& GetSize() const { return m_size; }
    void SetSize(const Vector2& size) { m_size = size; }

private:
    detail::Shape2D GetWorldShape() const override;

    Vector2 m_size{1.0f, 1.0f};
};

// A circle of m_radius (scaled by the larger of the x and y scales) at the offset.
class CircleCollider2D final : public Collider2D {
    ENGINE_COMPONENT(CircleCollider2D, "CircleCollider2D")
public:
    static void Reflect(TypeBuilder<CircleCollider2D>& t);
    float GetRadius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }

private:
    detail::Shape2D GetWorldShape() const override;

    float m_radius = 0.5f;
};

}  // namespace engine
