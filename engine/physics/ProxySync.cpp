/*
 * Carries poses both ways between transforms and Bullet. Before a step, Synchronise builds what is
 * queued, copies changed transforms into the simulation and clears their flags, and ApplyMoves
 * applies requested moves. After it, SettleMovedObjects must run before WriteBack, which reads
 * what it recorded about moved static objects. WriteBack clears the flag of each transform it
 * writes, so the simulation's own result does not come back as a change made by hand.
 */
#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsShapes.h"
#include "engine/physics/ProxyRegistry.h"

// How the simulation follows the scene and the scene follows the simulation.
namespace engine::detail {
namespace {

// Bullet takes a mass of zero to mean static, so a dynamic body is kept just above it.
constexpr float kMinimumMass = 1e-6f;
constexpr float kPoseTolerance = 1e-6f;

// Bullet scales velocities by (1 - damping)^dt; drag asks for 1 / (1 + drag dt) per step.
float DampingFor(float drag, float step) {
    if (drag <= 0.0f || step <= 0.0f) {
        return 0.0f;
    }
    // With drag 1 and a step of 0.02 this gives 1 - 1.02^-50, about 0.63; Bullet's (1 - 0.63)^0.02
    // then returns about 0.98, which is 1 / 1.02.
    return std::clamp(1.0f - std::pow(1.0f + drag * step, -1.0f / step), 0.0f, 1.0f);
}

// Gives 0 for a frozen axis and 1 for a free one: freezing x and z yields (0, 1, 0).
btVector3 Freedom(RigidbodyConstraints set, RigidbodyConstraints x, RigidbodyConstraints y,
                  RigidbodyConstraints z) {
    return {HasAny(set, x) ? 0.0f : 1.0f, HasAny(set, y) ? 0.0f : 1.0f,
            HasAny(set, z) ? 0.0f : 1.0f};
}

bool SamePose(const btTransform& a, const btTransform& b) {
    // A quaternion and its negative are the same rotation, so the dot product's sign is dropped.
    return (a.getOrigin() - b.getOrigin()).length2() <= kPoseTolerance * kPoseTolerance &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) <= kPoseTolerance;
}

void SetWorldPose(Transform& transform, const btTransform& pose) {
    const Vector3 position = FromBullet(pose.getOrigin());
    const Quaternion rotation = FromBullet(pose.getRotation());
    // Without a parent, the local pose is the world pose.
    if (transform.GetParent()) {
        transform.SetPositionAndRotation(position, rotation);
    } else {
        transform.SetLocalPositionAndRotation(position, rotation);
    }
}

}  // namespace

void ProxyRegistry::Synchronise() {
    // The first Flush gives new records their objects before they are followed; the second carries
    // out what following them has queued.
    Flush();
    for (const auto& body : m_bodies) {
        FollowBody(*body);
    }
    for (const auto& proxy : m_colliders) {
        FollowCollider(*proxy);
    }
    Flush();
    // Flags are cleared only at the end because a rigidbody and its colliders can share one
    // transform, and each has to see the change.
    for (Transform* transform : m_changed) {
        transform->SetHasChanged(false);
    }
    m_changed.clear();
}

void ProxyRegistry::FollowBody(BodyProxy& body) {
    Transform& transform = *body.transform;
    if (body.layer != body.gameObject->GetLayer()) {
        QueueRebuild(body);
    }
    if (!transform.HasChanged()) {
        return;
    }
    m_changed.push_back(&transform);
    const btTransform pose = MakePose(transform.GetPosition(), transform.GetRotation());
    // Setting both transforms makes this a jump: Bullet measures a kinematic body's velocity
    // between the two, so here it finds none. ApplyMoves leaves the second one behind for that
    // reason.
    body.body->setWorldTransform(pose);
    body.body->setInterpolationWorldTransform(pose);
    // The pose is kept, and Rebuild wakes the body when it adds it.
    if (!body.inWorld) {
        return;
    }
    body.body->activate(true);
    m_bullet.UpdateBounds(*body.body);
}

void ProxyRegistry::FollowCollider(ColliderProxy& proxy) {
    if (!proxy.placed) {
        return;
    }
    const Collider& collider = *proxy.collider;
    const int layer = proxy.gameObject->GetLayer();
    if (layer != proxy.layer) {
        proxy.layer = layer;
        // A solid has no object to add again; it only takes note of the number.
        if (proxy.object) {
            m_bullet.Remove(*proxy.object);
            m_bullet.Add(*proxy.object);
        }
    }
    Transform& transform = *proxy.transform;
    if (!transform.HasChanged()) {
        return;
    }
    m_changed.push_back(&transform);
    // A new scale needs a new shape and a new nearest body needs another owner, so both go back
    // through Place.
    if (transform.GetLossyScale() != proxy.builtScale || FindBody(collider) != proxy.body) {
        QueuePlacement(proxy);
        return;
    }
    if (proxy.object) {
        MoveStandalone(proxy);
        return;
    }
    // A solid without offset moves with its body, and one whose body is out of the world gets its
    // offset in AssembleShape.
    if (proxy.identityInBody || !proxy.body->inWorld) {
        return;
    }
    BodyProxy& body = *proxy.body;
    const Transform& bodyTransform = *body.transform;
    const btTransform local =
        MakePose(bodyTransform.GetPosition(), bodyTransform.GetRotation()).inverse() *
        ShapePose(collider, proxy.builtScale);
    // When body and child both move by 5, the offset is unchanged and the shape can stay as it is.
    if (SamePose(local, proxy.localInBody)) {
        return;
    }
    proxy.localInBody = local;
    if (body.compound) {
        body.compound->updateChildTransform(proxy.childIndex, local);
        m_bullet.UpdateBounds(*body.body);
    } else {
        QueueRebuild(body);
    }
}

void ProxyRegistry::MoveStandalone(ColliderProxy& proxy) {
    btCollisionObject& object = *proxy.object;
    object.setWorldTransform(ShapePose(*proxy.collider, proxy.builtScale));
    m_bullet.UpdateBounds(object);
    Awaken(object);
    // A trigger pushes nothing, so only solid objects wake the bodies around their new place.
    if (!proxy.trigger) {
        btVector3 min;
        btVector3 max;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
        m_bullet.WakeBodiesIn(min, max);
    }
}

// A static object that moved is tested against sleeping bodies for one step.
void ProxyRegistry::Awaken(btCollisionObject& object) {
    // An object moved several times before a step is listed once.
    if (object.getActivationState() != ACTIVE_TAG) {
        object.setActivationState(ACTIVE_TAG);
        m_awakeObjects.push_back(&object);
    }
}

void ProxyRegistry::SettleMovedObjects() {
    // Noted before the list is emptied, as WriteBack needs it to count still steps.
    m_movedStatic = !m_awakeObjects.empty();
    for (btCollisionObject* object : m_awakeObjects) {
        object->setActivationState(ISLAND_SLEEPING);
    }
    m_awakeObjects.clear();
}

void ProxyRegistry::ApplyMoves() {
    for (BodyProxy* body : m_moveQueue) {
        BodyProxy::Move& move = body->pendingMove;
        const btTransform& current = body->body->getWorldTransform();
        // Whatever was not requested keeps its current value, so a position-only move preserves
        // the rotation.
        const btTransform target(move.hasRotation ? ToBullet(move.rotation) : current.getRotation(),
                                 move.hasPosition ? ToBullet(move.position) : current.getOrigin());
        body->body->setWorldTransform(target);
        body->body->activate(true);
        if (body->dynamic) {
            body->body->setInterpolationWorldTransform(target);
        } else {
            // The step measures the kinematic body's velocity from where it was.
            body->movedThisStep = true;
        }
        move = {};
        body->moveQueued = false;
    }
    m_moveQueue.clear();
}

void ProxyRegistry::WriteBack() {
    bool anyAwake = false;
    for (const auto& body : m_bodies) {
        if (!body->inWorld) {
            continue;
        }
        anyAwake = anyAwake || body->body->isActive();
        if (!body->dynamic) {
            if (body->movedThisStep) {
                body->movedThisStep = false;
                WritePose(*body);
            }
        } else if (body->body->isActive()) {
            body->restWritten = false;
            WritePose(*body);
        } else if (!body->restWritten) {
            // A body that has just fallen asleep gets its final pose written once, then is left
            // alone until it wakes.
            body->restWritten = true;
            WritePose(*body);
        }
    }
    // Two awake steps followed by three quiet ones count 0, 0, 1, 2, 2.
    m_stillSteps = anyAwake || m_movedStatic ? 0 : std::min(m_stillSteps + 1, 2);
}

void ProxyRegistry::WritePose(BodyProxy& body) {
    Transform& transform = *body.transform;
    SetWorldPose(transform, body.body->getWorldTransform());
    transform.SetHasChanged(false);
    // Triggers are separate Bullet objects and do not follow the body by themselves. This runs
    // after SettleMovedObjects, so they stay awake for the next step.
    for (ColliderProxy* trigger : body.triggers) {
        MoveStandalone(*trigger);
    }
}

void ProxyRegistry::SetStepLength(float seconds) {
    // Damping depends on the step length, so a new length means new settings for every body.
    if (seconds == m_stepLength) {
        return;
    }
    m_stepLength = seconds;
    for (const auto& body : m_bodies) {
        ApplyBodySettings(*body);
    }
}

void ProxyRegistry::ApplyBodySettings(BodyProxy& body) {
    const Rigidbody& rigidbody = *body.rigidbody;
    btRigidBody& simulated = *body.body;
    if (!rigidbody.IsKinematic()) {
        const float mass = std::max(rigidbody.GetMass(), kMinimumMass);
        btVector3 inertia(0, 0, 0);
        simulated.getCollisionShape()->calculateLocalInertia(mass, inertia);
        simulated.setMassProps(mass, inertia);
    } else {
        // A kinematic body rests like any other once it stops moving, so that what lies on it
        // can sleep; moving it wakes it.
        simulated.setMassProps(0.0f, btVector3(0, 0, 0));
    }
    // Refreshes the world-space inertia from the values just set.
    simulated.updateInertiaTensor();
    simulated.setDamping(DampingFor(rigidbody.GetDrag(), m_stepLength),
                         DampingFor(rigidbody.GetAngularDrag(), m_stepLength));
    // Mass has to be set first, because Bullet turns the acceleration into a force using the
    // body's mass. The flag keeps the world from putting its own gravity back on a body that opted
    // out.
    if (rigidbody.GetUseGravity()) {
        simulated.setFlags(simulated.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        simulated.setGravity(m_bullet.World().getGravity());
    } else {
        simulated.setFlags(simulated.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        simulated.setGravity(btVector3(0, 0, 0));
    }
    const RigidbodyConstraints constraints = rigidbody.GetConstraints();
    using C = RigidbodyConstraints;
    simulated.setLinearFactor(
        Freedom(constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
    simulated.setAngularFactor(
        Freedom(constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
    if (rigidbody.GetCollisionDetectionMode() == CollisionDetectionMode::Continuous) {
        btVector3 center;
        btScalar radius = 0.0f;
        simulated.getCollisionShape()->getBoundingSphere(center, radius);
        // A shape with bounding radius 1 is swept once it moves more than 0.5 in a step; a
        // threshold of 0 turns the sweep off.
        simulated.setCcdMotionThreshold(radius * 0.5f);
        simulated.setCcdSweptSphereRadius(radius * 0.5f);
    } else {
        simulated.setCcdMotionThreshold(0.0f);
    }
}

}  // namespace engine::detail
