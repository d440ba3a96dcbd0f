/*
 * Runs the Bullet world with the engine's own pairing rule in place of Bullet's group and mask
 * test. When two bounds start to overlap, the broadphase asks PairFilter, which reads both
 * objects' tags and passes them to ShouldPair. The verdict is taken as a pair forms, so a changed
 * layer matrix has no effect on existing pairs until RefilterAll. Objects moved by hand need
 * UpdateBounds before their new place counts.
 */
#include "engine/physics/BulletWorld.h"

#include <vector>

#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsProxies.h"

namespace engine::detail {
namespace {

// -1 sets every bit, so neither group nor mask can rule out a pair.
constexpr int kAllGroups = -1;

struct WakeCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        btRigidBody* body = btRigidBody::upcast(object);
        // upcast gives null for collision objects that are not rigid bodies, so those are passed
        // over along with static and kinematic bodies.
        if (body && !body->isStaticOrKinematicObject()) {
            body->activate(true);
        }
        return true;
    }
};

}  // namespace

bool ShouldPair(const ProxyTag& a, const ProxyTag& b, const PhysicsLayers& layers) {
    if (!layers.Collide(a.layer, b.layer) || a.empty || b.empty) {
        return false;
    }
    // Serial 0 is left out of the match, so two colliders that both carry 0 are not taken for
    // parts of one body.
    if (a.bodySerial != 0 && a.bodySerial == b.bodySerial) {
        return false;
    }
    if (a.trigger || b.trigger) {
        return a.hasBody || b.hasBody;
    }
    // hasBody is not enough for two solids: if neither is dynamic they make no pair, though the
    // same two would if one were a trigger.
    return a.dynamic || b.dynamic;
}

bool BulletWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a,
                                                      btBroadphaseProxy* b) const {
    const ProxyTag* tagA = TagOf(static_cast<btCollisionObject*>(a->m_clientObject));
    const ProxyTag* tagB = TagOf(static_cast<btCollisionObject*>(b->m_clientObject));
    return tagA && tagB && ShouldPair(*tagA, *tagB, layers);
}

BulletWorld::BulletWorld(const PhysicsLayers& layers) : m_filter(layers) {
    m_world.getPairCache()->setOverlapFilterCallback(&m_filter);
    // Static objects are put in place by hand (UpdateBounds); only moving ones update per step.
    m_world.setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() = default;

void BulletWorld::Add(btCollisionObject& object) {
    m_world.addCollisionObject(&object, kAllGroups, kAllGroups);
}

void BulletWorld::Remove(btCollisionObject& object) {
    m_world.removeCollisionObject(&object);
}

void BulletWorld::Add(btRigidBody& body) {
    m_world.addRigidBody(&body, kAllGroups, kAllGroups);
}

void BulletWorld::Remove(btRigidBody& body) {
    m_world.removeRigidBody(&body);
}

void BulletWorld::UpdateBounds(btCollisionObject& object) {
    m_world.updateSingleAabb(&object);
}

void BulletWorld::RefilterAll() {
    btCollisionObjectArray& all = m_world.getCollisionObjectArray();
    // Removing and adding reorders Bullet's own array, so the loop below walks a copy of it.
    std::vector<btCollisionObject*> objects(all.size());
    for (int i = 0; i < all.size(); ++i) {
        objects[static_cast<std::size_t>(i)] = all[i];
    }
    for (btCollisionObject* object : objects) {
        if (btRigidBody* body = btRigidBody::upcast(object)) {
            // Adding a body to the world can overwrite its gravity with the world's, so its own
            // value is saved and put back afterwards.
            const btVector3 gravity = body->getGravity();
            Remove(*body);
            Add(*body);
            body->setGravity(gravity);
        } else {
            Remove(*object);
            Add(*object);
        }
    }
}

void BulletWorld::WakeBodiesIn(const btVector3& min, const btVector3& max) {
    WakeCallback wake;
    m_broadphase.aabbTest(min, max, wake);
}

void BulletWorld::Step(float dt) {
    // One fixed step of exactly dt: Bullet's own accumulator never carries a remainder.
    m_world.stepSimulation(dt, 1, dt);
}

}  // namespace engine::detail
