/*
 * Keeps one record per registered collider and rigidbody and builds their Bullet objects from it.
 * Registering only queues work; Flush then places colliders and rebuilds bodies. A solid collider
 * under a rigidbody becomes part of that body's shape, while a trigger, or a collider with no body
 * above it, gets a static object of its own. The queues and Bullet hold raw pointers to records
 * the registry owns, so a record must leave them before it is freed. Detach and TakeOutOfWorld
 * undo a placement and may be called again on something already out.
 */
#include "engine/physics/ProxyRegistry.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsShapes.h"

namespace engine::detail {
namespace {

// Removes without shifting the list: the last record fills the gap and its index is corrected.
// Removing index 1 of 4 moves record 3 to slot 1. Ownership goes to out, so the proxy reference
// stays valid until out lets go.
template <class Proxy>
void SwapRemove(std::vector<std::unique_ptr<Proxy>>& list, Proxy& proxy,
                std::unique_ptr<Proxy>& out) {
    const std::size_t index = proxy.index;
    out = std::move(list[index]);
    if (index + 1 != list.size()) {
        list[index] = std::move(list.back());
        list[index]->index = index;
    }
    list.pop_back();
}

void ApplyMaterial(btCollisionObject& object, const PhysicMaterial& material) {
    object.setFriction(material.m_friction);
    object.setRestitution(material.m_bounciness);
    object.setRollingFriction(material.m_rollingFriction);
    object.setSpinningFriction(material.m_rollingFriction);
}

bool WantsTriangles(const Collider& collider) {
    const auto* mesh = dynamic_cast<const MeshCollider*>(&collider);
    return mesh && !mesh->IsConvex();
}

}  // namespace

ProxyRegistry::ProxyRegistry(BulletWorld& bullet, ContactTracker& contacts)
    : m_bullet(bullet), m_contacts(contacts) {}

// Takes the objects out of Bullet and empties the components' links, so that a component which
// outlives the registry finds no record. Solids have no object of their own and leave with their
// body.
ProxyRegistry::~ProxyRegistry() {
    for (const auto& proxy : m_colliders) {
        if (proxy->object) {
            m_bullet.Remove(*proxy->object);
        }
        PhysicsAccess::SetProxy(*proxy->collider, nullptr);
    }
    for (const auto& body : m_bodies) {
        TakeOutOfWorld(*body);
        PhysicsAccess::SetProxy(*body->rigidbody, nullptr);
    }
}

void ProxyRegistry::AddCollider(Collider& collider) {
    // Registering twice keeps the first record.
    if (PhysicsAccess::Proxy(collider)) {
        return;
    }
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->collider = &collider;
    proxy->gameObject = collider.GetGameObject();
    proxy->transform = collider.GetTransform();
    // Colliders and bodies draw from one counter that starts at 1, which leaves 0 free to mean "no
    // body" in bodySerial.
    proxy->serial = m_nextSerial++;
    proxy->index = m_colliders.size();
    PhysicsAccess::SetProxy(collider, proxy.get());
    QueuePlacement(*proxy);
    m_colliders.push_back(std::move(proxy));
}

void ProxyRegistry::RemoveCollider(Collider& collider) {
    ColliderProxy* proxy = PhysicsAccess::Proxy(collider);
    if (!proxy) {
        return;
    }
    // The exits' callbacks may do anything, even destroy this collider: read only the record.
    m_contacts.Forget(*proxy);
    // A callback run by Forget may already have removed this same collider; going on would take it
    // out twice.
    if (!proxy->IsAlive()) {
        return;
    }
    Detach(*proxy);
    // Flush follows these pointers without checking them, so the record must not stay queued.
    std::erase(m_placementQueue, proxy);
    PhysicsAccess::SetProxy(*proxy->collider, nullptr);
    proxy->collider = nullptr;
    // The record moves into m_removed instead of being freed here, since the contact tracker may
    // be in the middle of its callbacks. ReleaseRemoved frees it at once when the tracker is not
    // busy.
    m_removed.emplace_back();
    SwapRemove(m_colliders, *proxy, m_removed.back());
    ReleaseRemoved();
}

void ProxyRegistry::ReshapeCollider(Collider& collider) {
    if (ColliderProxy* proxy = PhysicsAccess::Proxy(collider)) {
        // Detach comes first so that no Bullet object still points at the old shape when it is
        // dropped. The empty shape then makes Place build a new one even if the scale is the same.
        Detach(*proxy);
        proxy->shape = {};
        QueuePlacement(*proxy);
    }
}

void ProxyRegistry::AddBody(Rigidbody& rigidbody) {
    if (PhysicsAccess::Proxy(rigidbody)) {
        return;
    }
    auto body = std::make_unique<BodyProxy>();
    body->rigidbody = &rigidbody;
    body->gameObject = rigidbody.GetGameObject();
    body->transform = rigidbody.GetTransform();
    body->serial = m_nextSerial++;
    body->index = m_bodies.size();
    // The body starts on its own empty shape and outside the world; Rebuild gives it the real
    // shape and adds it.
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.GetMass(), nullptr, &body->emptyShape);
    body->body = std::make_unique<btRigidBody>(info);
    const Transform& transform = *rigidbody.GetTransform();
    const btTransform pose = MakePose(transform.GetPosition(), transform.GetRotation());
    body->body->setWorldTransform(pose);
    body->body->setInterpolationWorldTransform(pose);
    body->body->setLinearVelocity(ToBullet(PhysicsAccess::StartVelocity(rigidbody)));
    body->body->setAngularVelocity(ToBullet(PhysicsAccess::StartAngularVelocity(rigidbody)));
    // The cast to ProxyTag must come before the conversion to void*, because whoever reads the
    // pointer back has to cast to that same type.
    body->body->setUserPointer(static_cast<ProxyTag*>(body.get()));
    // The link is set before the colliders are placed, since FindBody recognises a body only
    // through it.
    PhysicsAccess::SetProxy(rigidbody, body.get());
    // The registered colliders below it belong to it from now on.
    for (Collider* collider : rigidbody.GetGameObject()->GetComponentsInChildren<Collider>(true)) {
        if (ColliderProxy* proxy = PhysicsAccess::Proxy(*collider)) {
            QueuePlacement(*proxy);
        }
    }
    QueueRebuild(*body);
    ApplyBodySettings(*body);
    m_bodies.push_back(std::move(body));
}

void ProxyRegistry::RemoveBody(Rigidbody& rigidbody) {
    BodyProxy* body = PhysicsAccess::Proxy(rigidbody);
    if (!body) {
        return;
    }
    // Its colliders stay; they become static or join a rigidbody further up.
    std::vector<ColliderProxy*> riders = body->solids;
    // The riders are gathered in a separate list because Detach erases each one from the body's
    // own lists during the loop.
    riders.insert(riders.end(), body->triggers.begin(), body->triggers.end());
    for (ColliderProxy* rider : riders) {
        Detach(*rider);
        QueuePlacement(*rider);
    }
    TakeOutOfWorld(*body);
    // This must follow the loop: detaching a solid queues its body for a rebuild, and that entry
    // would outlive the record.
    std::erase(m_rebuildQueue, body);
    std::erase(m_moveQueue, body);
    // With the link empty, the queued riders' FindBody passes over this rigidbody and looks
    // further up.
    PhysicsAccess::SetProxy(rigidbody, nullptr);
    std::unique_ptr<BodyProxy> gone;
    SwapRemove(m_bodies, *body, gone);
}

void ProxyRegistry::RebuildBody(Rigidbody& rigidbody) {
    if (BodyProxy* body = PhysicsAccess::Proxy(rigidbody)) {
        QueueRebuild(*body);
    }
}

void ProxyRegistry::ApplySettings(Rigidbody& rigidbody) {
    if (BodyProxy* body = PhysicsAccess::Proxy(rigidbody)) {
        ApplyBodySettings(*body);
        if (body->dynamic) {
            body->body->activate(true);
        }
    }
}

void ProxyRegistry::QueueMove(BodyProxy& body) {
    // The flag keeps a body in the queue once, so several requests before a step end in a single
    // move.
    if (!body.moveQueued) {
        body.moveQueued = true;
        m_moveQueue.push_back(&body);
    }
}

void ProxyRegistry::ReleaseRemoved() {
    if (!m_contacts.IsBusy()) {
        m_removed.clear();
    }
}

// Placements run before rebuilds because Place queues the body of each solid it handles; a body
// that gains five solids is still rebuilt once. Each queue is swapped out first, so entries added
// meanwhile do not disturb the loop.
void ProxyRegistry::Flush() {
    while (!m_placementQueue.empty()) {
        std::vector<ColliderProxy*> queue;
        queue.swap(m_placementQueue);
        for (ColliderProxy* proxy : queue) {
            // Cleared before Place, so that the record can be queued again from then on.
            proxy->queued = false;
            Place(*proxy);
        }
    }
    std::vector<BodyProxy*> queue;
    queue.swap(m_rebuildQueue);
    for (BodyProxy* body : queue) {
        body->queued = false;
        Rebuild(*body);
    }
}

void ProxyRegistry::QueuePlacement(ColliderProxy& proxy) {
    if (!proxy.queued) {
        proxy.queued = true;
        m_placementQueue.push_back(&proxy);
    }
}

void ProxyRegistry::QueueRebuild(BodyProxy& body) {
    if (!body.queued) {
        body.queued = true;
        m_rebuildQueue.push_back(&body);
    }
}

// Walks from the collider's own transform to the root and returns the nearest rigidbody that has a
// record. Rigidbodies without one are passed over, and null means the collider stands alone.
BodyProxy* ProxyRegistry::FindBody(const Collider& collider) const {
    for (const Transform* at = collider.GetTransform(); at; at = at->GetParent()) {
        if (const Rigidbody* rigidbody = at->GetGameObject()->GetComponent<Rigidbody>()) {
            if (BodyProxy* body = PhysicsAccess::Proxy(*rigidbody)) {
                return body;
            }
        }
    }
    return nullptr;
}

void ProxyRegistry::Place(ColliderProxy& proxy) {
    Detach(proxy);
    const Collider& collider = *proxy.collider;
    const Vector3 scale = collider.GetTransform()->GetLossyScale();
    BodyProxy* body = FindBody(collider);
    const bool solid = !collider.IsTrigger();
    // Bullet's triangle meshes are not meant for moving dynamic bodies, so solids of a
    // non-kinematic body are built convex. Triggers keep their own shape, as they are never part
    // of the body.
    const bool convexOnly = solid && body && !body->rigidbody->IsKinematic();
    // A shape is reused while its scale and convexity still fit, so a change of parent alone need
    // not build it again.
    if (!proxy.shape.shape || proxy.builtScale != scale || proxy.builtConvexOnly != convexOnly) {
        if (convexOnly && WantsTriangles(collider)) {
            Log::Warning("MeshCollider on '" + collider.GetGameObject()->GetName() +
                         "' moves with a dynamic rigidbody: its convex hull is used");
        }
        proxy.shape = PhysicsAccess::BuildShape(collider, scale, convexOnly);
        proxy.builtScale = scale;
        proxy.builtConvexOnly = convexOnly;
    }
    proxy.layer = collider.GetGameObject()->GetLayer();
    proxy.trigger = !solid;
    proxy.hasBody = body != nullptr;
    proxy.dynamic = body && !body->rigidbody->IsKinematic();
    proxy.bodySerial = body ? body->serial : 0;
    proxy.body = body;
    proxy.placed = true;
    if (body && solid) {
        body->solids.push_back(&proxy);
        // The body's current shape lacks the new solid, so it leaves the world until Rebuild
        // assembles it afresh.
        TakeOutOfWorld(*body);
        QueueRebuild(*body);
        return;
    }
    PlaceStandalone(proxy);
    if (body) {
        body->triggers.push_back(&proxy);
    }
}

void ProxyRegistry::PlaceStandalone(ColliderProxy& proxy) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(proxy.shape.shape.get());
    object->setWorldTransform(ShapePose(*proxy.collider, proxy.builtScale));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Bullet still finds overlaps with such an object but does not push anything apart.
    if (proxy.trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object->setCollisionFlags(flags);
    ApplyMaterial(*object, proxy.collider->GetMaterial());
    object->setUserPointer(static_cast<ProxyTag*>(&proxy));
    // A new Bullet object starts out active. Awaken lists only objects that are not active, so
    // without this line MoveStandalone would not list it and SettleMovedObjects would not put it
    // to rest.
    object->setActivationState(ISLAND_SLEEPING);
    m_bullet.Add(*object);
    proxy.object = std::move(object);
    MoveStandalone(proxy);
}

void ProxyRegistry::Detach(ColliderProxy& proxy) {
    if (!proxy.placed) {
        return;
    }
    // Having an object of its own tells a standalone collider or trigger from a solid, which
    // exists only inside its body's shape.
    if (proxy.object) {
        // SettleMovedObjects follows these pointers after the step, so the object must leave the
        // list before it is destroyed.
        std::erase(m_awakeObjects, proxy.object.get());
        m_bullet.Remove(*proxy.object);
        proxy.object.reset();
        if (proxy.body) {
            std::erase(proxy.body->triggers, &proxy);
        }
    } else if (proxy.body) {
        std::erase(proxy.body->solids, &proxy);
        TakeOutOfWorld(*proxy.body);
        QueueRebuild(*proxy.body);
    }
    proxy.body = nullptr;
    proxy.childIndex = -1;
    proxy.placed = false;
}

void ProxyRegistry::TakeOutOfWorld(BodyProxy& body) {
    if (body.inWorld) {
        m_bullet.Remove(*body.body);
        body.inWorld = false;
    }
    // The shapes of its solids may be about to go: the body lets go of them first.
    body.body->setCollisionShape(&body.emptyShape);
    body.compound.reset();
}

void ProxyRegistry::Rebuild(BodyProxy& body) {
    // The body lets go of its solids' shapes here, before the loop below may replace them.
    TakeOutOfWorld(body);
    const Rigidbody& rigidbody = *body.rigidbody;
    const bool kinematic = rigidbody.IsKinematic();
    for (ColliderProxy* solid : body.solids) {
        // Equal flags mean the shape suits the other kind of body: a kinematic one (true) with a
        // convex-only shape (true), or a dynamic one (false) with an unrestricted shape (false).
        if (solid->builtConvexOnly == kinematic) {
            solid->shape =
                PhysicsAccess::BuildShape(*solid->collider, solid->builtScale, !kinematic);
            solid->builtConvexOnly = !kinematic;
        }
        solid->dynamic = !kinematic;
    }
    body.body->setCollisionShape(AssembleShape(body));
    int flags = body.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    body.body->setCollisionFlags(flags);
    // Bullet holds one material per object, so the first solid's applies to the whole body.
    ApplyMaterial(*body.body, body.solids.empty() ? PhysicMaterial{}
                                                  : body.solids.front()->collider->GetMaterial());
    body.layer = rigidbody.GetGameObject()->GetLayer();
    body.hasBody = true;
    body.dynamic = !kinematic;
    body.empty = body.solids.empty();
    body.bodySerial = body.serial;
    m_bullet.Add(*body.body);
    body.inWorld = true;
    // Inertia and the sweep radius are worked out from the collision shape, so the settings must
    // be applied again after it is assigned.
    ApplyBodySettings(body);
    body.body->activate(true);
    ReAddTriggers(body);
}

// Returns the empty shape for no solids, the solid's own shape for a single one without offset,
// and otherwise a compound. The compound only points at the child shapes; the collider records own
// them and must outlive it.
btCollisionShape* ProxyRegistry::AssembleShape(BodyProxy& body) {
    const Transform& transform = *body.rigidbody->GetTransform();
    const btTransform inverse =
        MakePose(transform.GetPosition(), transform.GetRotation()).inverse();
    for (ColliderProxy* solid : body.solids) {
        const Collider& collider = *solid->collider;
        solid->identityInBody = collider.GetGameObject() == body.rigidbody->GetGameObject() &&
                                PhysicsAccess::ShapeCenter(collider) == Vector3{};
        // The inverse brings a world pose into the body's space: an unrotated body at x = 10 with
        // a solid at x = 12 gives a local x of 2.
        solid->localInBody = solid->identityInBody
                                 ? btTransform::getIdentity()
                                 : inverse * ShapePose(collider, solid->builtScale);
    }
    if (body.solids.empty()) {
        return &body.emptyShape;
    }
    if (body.solids.size() == 1 && body.solids.front()->identityInBody) {
        body.solids.front()->childIndex = 0;
        return body.solids.front()->shape.shape.get();
    }
    body.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.solids.size()));
    for (std::size_t i = 0; i < body.solids.size(); ++i) {
        // The index must match the order of addChildShape, because FollowCollider uses it to move
        // that child.
        body.solids[i]->childIndex = static_cast<int>(i);
        body.compound->addChildShape(body.solids[i]->localInBody,
                                     body.solids[i]->shape.shape.get());
    }
    return body.compound.get();
}

void ProxyRegistry::ReAddTriggers(BodyProxy& body) {
    for (ColliderProxy* trigger : body.triggers) {
        // Triggers under the body share its kind. They are taken out and added again so that the
        // world receives them with the new value.
        trigger->dynamic = body.dynamic;
        m_bullet.Remove(*trigger->object);
        m_bullet.Add(*trigger->object);
    }
}

}  // namespace engine::detail
