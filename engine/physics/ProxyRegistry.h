#pragma once

#include <memory>
#include <vector>

#include "engine/physics/PhysicsProxies.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::detail {

class BulletWorld;
class ContactTracker;

// The simulation records of the registered colliders and rigidbodies, and how they follow the
// scene: built lazily (Synchronise), moved after their transforms, written back after each step.
// Registration changes take effect at the next Synchronise; unregistering takes a collider out
// at once, after its exits. Physics internals; main thread.
class ProxyRegistry {
public:
    ProxyRegistry(BulletWorld& bullet, ContactTracker& contacts);
    ~ProxyRegistry();
    ProxyRegistry(const ProxyRegistry&) = delete;
    ProxyRegistry& operator=(const ProxyRegistry&) = delete;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // A shape setting changed: the shape is built again.
    void ReshapeCollider(Collider& collider);
    void AddBody(Rigidbody& rigidbody);
    void RemoveBody(Rigidbody& rigidbody);
    // A setting that needs the body built again (kinematic, layer).
    void RebuildBody(Rigidbody& rigidbody);
    // Pushes the rigidbody's plain settings (mass, drag, gravity, constraints) to its body.
    void ApplySettings(Rigidbody& rigidbody);
    // The body's pending MovePosition / MoveRotation is applied at the next step.
    void QueueMove(BodyProxy& body);

    // Builds what is queued and follows the transforms that changed; clears their HasChanged.
    void Synchronise();
    // Before a step: the pending moves. After it: the poses to the transforms, and static
    // objects moved by hand go back to rest.
    void ApplyMoves();
    void WriteBack();
    void SettleMovedObjects();
    // Steps in a row, up to 2, after which no body was awake and no static object had been
    // moved: after two, the last step's narrow phase looked at no pair.
    int GetStillSteps() const { return m_stillSteps; }
    // The step length the drag settings are converted for.
    void SetStepLength(float seconds);
    // Frees the records unregistered while callbacks were running.
    void ReleaseRemoved();

    std::size_t GetColliderCount() const { return m_colliders.size(); }
    std::size_t GetBodyCount() const { return m_bodies.size(); }

private:
    void Flush();
    void Place(ColliderProxy& proxy);
    void PlaceStandalone(ColliderProxy& proxy);
    void Detach(ColliderProxy& proxy);
    void TakeOutOfWorld(BodyProxy& body);
    void Rebuild(BodyProxy& body);
    btCollisionShape* AssembleShape(BodyProxy& body);
    void ApplyBodySettings(BodyProxy& body);
    void ReAddTriggers(BodyProxy& body);
    BodyProxy* FindBody(const Collider& collider) const;
    void QueuePlacement(ColliderProxy& proxy);
    void QueueRebuild(BodyProxy& body);

    void FollowBody(BodyProxy& body);
    void FollowCollider(ColliderProxy& proxy);
    void MoveStandalone(ColliderProxy& proxy);
    void WritePose(BodyProxy& body);
    void Awaken(btCollisionObject& object);

    BulletWorld& m_bullet;
    ContactTracker& m_contacts;
    std::vector<std::unique_ptr<ColliderProxy>> m_colliders;
    std::vector<std::unique_ptr<BodyProxy>> m_bodies;
    std::vector<std::unique_ptr<ColliderProxy>> m_removed;
    std::vector<ColliderProxy*> m_placementQueue;
    std::vector<BodyProxy*> m_rebuildQueue;
    std::vector<BodyProxy*> m_moveQueue;
    std::vector<btCollisionObject*> m_awakeObjects;
    std::vector<Transform*> m_changed;
    std::uint64_t m_nextSerial = 1;
    float m_stepLength = 0.02f;
    bool m_movedStatic = false;
    int m_stillSteps = 0;
};

}  // namespace engine::detail
