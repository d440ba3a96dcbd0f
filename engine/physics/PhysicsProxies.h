#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ContactReceivers.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

// The simulation records behind colliders and rigidbodies (physics internals only). Each Bullet
// collision object's user pointer is the ProxyTag of the record that owns it.
namespace engine::detail {

struct BodyProxy;

// A collider's shape as built for the simulation; keepAlive holds data the shape points into.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::shared_ptr<const void> keepAlive;
    bool concave = false;
};

// What the pair filter and the queries need to know about a collision object.
struct ProxyTag {
    enum class Kind : std::uint8_t { Collider, Body };

    explicit ProxyTag(Kind k) : kind(k) {}

    Kind kind;
    int layer = 0;
    bool trigger = false;
    bool hasBody = false;  // a collider attached to a rigidbody, or a rigidbody
    bool dynamic = false;  // ... and that rigidbody is not kinematic
    bool empty = false;    // a rigidbody without solid colliders
    std::uint64_t bodySerial = 0;
};

// A registered collider. Either it has its own collision object (static colliders and
// triggers) or it is one of the solid shapes of its rigidbody's body.
struct ColliderProxy : ProxyTag {
    ColliderProxy() : ProxyTag(Kind::Collider) {}

    bool IsAlive() const { return collider != nullptr; }

    Collider* collider = nullptr;      // nullptr once unregistered
    GameObject* gameObject = nullptr;  // the collider's
    Transform* transform = nullptr;
    std::uint64_t serial = 0;
    std::size_t index = 0;  // in the registry's list
    BuiltShape shape;
    Vector3 builtScale{};
    bool builtConvexOnly = false;
    BodyProxy* body = nullptr;
    int childIndex = -1;  // in the body's compound shape
    btTransform localInBody = btTransform::getIdentity();
    bool identityInBody = false;
    std::unique_ptr<btCollisionObject> object;
    bool placed = false;
    bool queued = false;
    ReceiverCache receivers;
};

// A registered rigidbody and its Bullet body.
struct BodyProxy : ProxyTag {
    BodyProxy() : ProxyTag(Kind::Body) {}

    struct Move {
        bool hasPosition = false;
        bool hasRotation = false;
        Vector3 position{};
        Quaternion rotation{};
    };

    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;  // the rigidbody's
    Transform* transform = nullptr;
    std::uint64_t serial = 0;
    std::size_t index = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btCompoundShape emptyShape{true, 0};
    std::vector<ColliderProxy*> solids;    // in compound child order
    std::vector<ColliderProxy*> triggers;  // triggers riding this body
    Move pendingMove;
    bool moveQueued = false;
    bool movedThisStep = false;
    bool inWorld = false;
    bool queued = false;
    bool restWritten = false;  // the pose it fell asleep in has reached the Transform
};

inline const ProxyTag* TagOf(const btCollisionObject* object) {
    return static_cast<const ProxyTag*>(object->getUserPointer());
}

// The collider behind a collision object; for a rigidbody made of several solids, the one that
// Bullet's part and index name (the child index of its compound shape).
inline ColliderProxy* ResolveCollider(const btCollisionObject* object, int part, int index) {
    const ProxyTag* tag = TagOf(object);
    if (!tag) {
        return nullptr;
    }
    if (tag->kind == ProxyTag::Kind::Collider) {
        return const_cast<ColliderProxy*>(static_cast<const ColliderProxy*>(tag));
    }
    const auto* body = static_cast<const BodyProxy*>(tag);
    if (body->solids.empty()) {
        return nullptr;
    }
    if (body->solids.size() == 1 || !body->compound) {
        return body->solids.front();
    }
    if (part == -1 && index >= 0 && static_cast<std::size_t>(index) < body->solids.size()) {
        return body->solids[static_cast<std::size_t>(index)];
    }
    // A triangle mesh inside a compound reports its own part and triangle instead.
    for (ColliderProxy* solid : body->solids) {
        if (solid->shape.concave) {
            return solid;
        }
    }
    return body->solids.front();
}

}  // namespace engine::detail
