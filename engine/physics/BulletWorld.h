#pragma once

#include "engine/math/Vector.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/TriggerDispatcher.h"

namespace engine {
class PhysicsLayers;
}

namespace engine::detail {

struct ProxyTag;

// Which broadphase pairs go on to the narrow phase: their layers collide, they are not parts of
// one rigidbody, and at least one of them moves (a trigger needs a rigidbody on one side, two
// solids need a dynamic one).
bool ShouldPair(const ProxyTag& a, const ProxyTag& b, const PhysicsLayers& layers);

// The Bullet collision and dynamics world, set up as the engine uses it (physics internals).
class BulletWorld {
public:
    explicit BulletWorld(const PhysicsLayers& layers);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& World() { return m_world; }
    btCollisionDispatcher& Dispatcher() { return m_dispatcher; }

    void Add(btCollisionObject& object);
    void Remove(btCollisionObject& object);
    void Add(btRigidBody& body);
    void Remove(btRigidBody& body);
    // Puts an object moved by hand in its new place in the broadphase.
    void UpdateBounds(btCollisionObject& object);
    // Every pair is filtered again (after the layer matrix changed).
    void RefilterAll();
    // Wakes the dynamic bodies whose bounds overlap the box.
    void WakeBodiesIn(const btVector3& min, const btVector3& max);
    // One step of dt seconds.
    void Step(float dt);

private:
    struct PairFilter : btOverlapFilterCallback {
        explicit PairFilter(const PhysicsLayers& l) : layers(l) {}
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
        const PhysicsLayers& layers;
    };

    btDefaultCollisionConfiguration m_configuration;
    TriggerDispatcher m_dispatcher{&m_configuration};
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world{&m_dispatcher, &m_broadphase, &m_solver, &m_configuration};
    PairFilter m_filter;
};

}  // namespace engine::detail
