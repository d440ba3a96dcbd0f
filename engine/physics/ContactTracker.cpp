/*
 * Turns Bullet's contact manifolds into enter, stay and exit callbacks. Collect reads the
 * manifolds into m_fresh, one entry per touching pair that has a listener, and has m_ledger
 * compare them with the pairs known before. Dispatch then walks the ledger, and Deliver passes
 * each event to the behaviours on one side. Collect must run before Dispatch in a step, because an
 * entry's data is an index into the m_pairs that Collect filled. Forget can come at any time, even
 * from inside a callback.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/object/InstanceIds.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {
namespace {

// The test is strict: a point at distance 0 only touches and does not count, and a manifold
// without points gives false.
bool AnyPenetration(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        if (manifold.getContactPoint(i).getDistance() < 0.0f) {
            return true;
        }
    }
    return false;
}

constexpr std::uint16_t kTriggerCallbacks =
    kTriggerEnterCallback | kTriggerStayCallback | kTriggerExitCallback;
constexpr std::uint16_t kCollisionCallbacks =
    kCollisionEnterCallback | kCollisionStayCallback | kCollisionExitCallback;

std::uint16_t CallbackOf(ContactTracker::Kind kind, ContactEvent event) {
    const bool trigger = kind == ContactTracker::kTrigger;
    switch (event) {
        case ContactEvent::Enter:
            return trigger ? kTriggerEnterCallback : kCollisionEnterCallback;
        case ContactEvent::Stay:
            return trigger ? kTriggerStayCallback : kCollisionStayCallback;
        case ContactEvent::Exit:
            break;
    }
    return trigger ? kTriggerExitCallback : kCollisionExitCallback;
}

// Objects that are not rigid bodies fail the upcast and count as standing still.
btVector3 VelocityOf(const btCollisionObject* object) {
    const btRigidBody* body = btRigidBody::upcast(object);
    return body ? body->getLinearVelocity() : btVector3(0, 0, 0);
}

}  // namespace

const std::vector<ContactReceiver>& ContactTracker::ReceiversOf(ColliderProxy& proxy) const {
    // The list is tied to m_round: one already known for this round is returned as it is, so
    // raising m_round is what makes the receivers be looked up again.
    if (const std::vector<ContactReceiver>* known = proxy.receivers.InRound(m_round)) {
        return *known;
    }
    return proxy.receivers.Get(*proxy.gameObject, proxy.body ? proxy.body->gameObject : nullptr,
                               m_round);
}

std::uint16_t ContactTracker::HeardBy(ColliderProxy& proxy) const {
    // Called for its effect: the receivers must belong to this round before GetHeard is read.
    ReceiversOf(proxy);
    return proxy.receivers.GetHeard();
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher, int stillSteps) {
    const int manifolds = dispatcher.getNumManifolds();
    const std::uint64_t lastObject = LastInstanceId();
    // m_readManifolds starts at -1, which no manifold count equals, so the first call does a full
    // read. Later, with stillSteps 2, 5 manifolds now and 5 at the last read, and the same last
    // object, the read is skipped.
    m_unchanged = stillSteps >= 2 && manifolds == m_readManifolds && lastObject == m_readLastObject;
    if (m_unchanged) {
        return;
    }
    m_readManifolds = manifolds;
    m_readLastObject = lastObject;
    ++m_round;
    m_fresh.clear();
    m_contacts.clear();
    m_pairs.clear();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        // Bullet keeps manifolds for objects that are merely near each other. This test also makes
        // getContactPoint(0) below valid.
        if (manifold.getNumContacts() == 0) {
            continue;
        }
        // The first point stands for the whole manifold: its part and index tell which collider of
        // each body is touched.
        const btManifoldPoint& point = manifold.getContactPoint(0);
        ColliderProxy* a = ResolveCollider(manifold.getBody0(), point.m_partId0, point.m_index0);
        ColliderProxy* b = ResolveCollider(manifold.getBody1(), point.m_partId1, point.m_index1);
        if (!a || !b || a == b) {
            continue;
        }
        // A pair nobody listens to is not followed: a listener added later hears it enter.
        const bool trigger = a->trigger || b->trigger;
        // One listening side is enough to follow the pair, but the mask drops callbacks of the
        // other kind: a solid pair whose behaviours declare only trigger callbacks gives 0.
        const std::uint16_t heard =
            (HeardBy(*a) | HeardBy(*b)) & (trigger ? kTriggerCallbacks : kCollisionCallbacks);
        if (heard == 0 || (trigger && !AnyPenetration(manifold))) {
            continue;
        }
        // The index this pair's record will get. Each entry in m_fresh must be matched by one push
        // to m_pairs, so pairs that need no contacts push an empty PairData.
        const auto data = static_cast<std::uint32_t>(m_pairs.size());
        Ledger::Entry& entry = m_fresh.emplace_back(*a, *b, trigger ? kTrigger : kCollision, data);
        // Two resting objects keep touching without stay events.
        entry.quiet = !manifold.getBody0()->isActive() && !manifold.getBody1()->isActive();
        // Only enters and stays describe the contacts.
        const bool readContacts = !trigger && !entry.quiet &&
                                  (heard & (kCollisionEnterCallback | kCollisionStayCallback));
        // Entry orders its sides by serial, not by Bullet's body order. If a has serial 9 and b
        // has 4, the entry's first collider is body 1's, hence swapped.
        m_pairs.push_back(readContacts ? ReadContacts(manifold, b->serial < a->serial)
                                       : PairData{});
    }
    // Several manifolds can name one pair of colliders: the first in Bullet's order wins.
    std::sort(m_fresh.begin(), m_fresh.end(), [](const auto& x, const auto& y) {
        // std::sort is not stable, so data breaks ties: of two entries for one pair with data 2
        // and 5, the one with 2 comes first and is kept.
        return x.KeyBefore(y) || (x.SameKey(y) && x.data < y.data);
    });
    // std::unique drops only neighbours, so it relies on the sort above. The records of dropped
    // entries stay in m_pairs, which keeps the other indices right.
    m_fresh.erase(std::unique(m_fresh.begin(), m_fresh.end(),
                              [](const auto& x, const auto& y) { return x.SameKey(y); }),
                  m_fresh.end());
    m_ledger.Advance(m_fresh);
}

ContactTracker::PairData ContactTracker::ReadContacts(const btPersistentManifold& manifold,
                                                      bool swapped) {
    PairData data;
    // An index rather than a pointer, since m_contacts may reallocate while later manifolds are
    // added.
    data.firstContact = static_cast<std::uint32_t>(m_contacts.size());
    data.contactCount = static_cast<std::uint32_t>(manifold.getNumContacts());
    // Bullet's normal points from body 1 towards body 0; the pair's first collider is body 0
    // unless swapped.
    const float towardsFirst = swapped ? -1.0f : 1.0f;
    btVector3 impulse(0, 0, 0);
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        const btVector3 normal = point.m_normalWorldOnB * towardsFirst;
        const btVector3 middle = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
        m_contacts.push_back({FromBullet(middle), FromBullet(normal), point.getDistance()});
        // Sums the points along the flipped or unflipped normal: impulses 3 and 2 on normal (0, 1,
        // 0) give (0, 5, 0), or (0, -5, 0) when swapped.
        impulse += normal * point.getAppliedImpulse();
    }
    const btVector3 first = VelocityOf(swapped ? manifold.getBody1() : manifold.getBody0());
    const btVector3 second = VelocityOf(swapped ? manifold.getBody0() : manifold.getBody1());
    // First collider's velocity as seen from the second: (2, 0, 0) against (-1, 0, 0) gives (3, 0,
    // 0). Only linear velocity counts, not spin.
    data.relativeVelocity = FromBullet(first - second);
    data.impulse = FromBullet(impulse);
    return data;
}

void ContactTracker::Dispatch() {
    // Collect did not advance the ledger, so its entries hold no new events.
    if (m_unchanged) {
        return;
    }
    m_ledger.Dispatch([this](Ledger::Entry& entry, ContactEvent event, int side) {
        Deliver(entry, event, side);
    });
}

void ContactTracker::Forget(ColliderProxy& proxy) {
    // Within a delivery the round must stay: an outer Deliver may be walking a receiver list by
    // reference, and a new round could have that list gathered again under it.
    if (!m_ledger.IsBusy()) {
        ++m_round;
    }
    m_ledger.Forget(proxy, [this](Ledger::Entry& entry, ContactEvent event, int side) {
        Deliver(entry, event, side);
    });
}

void ContactTracker::Deliver(Ledger::Entry& entry, ContactEvent event, int side) {
    // Forget marks an entry dead before it sends the exits, so a dead entry still passes for Exit.
    // For Enter and Stay, dead means that a callback has ended the pair meanwhile, and the rest of
    // the delivery is dropped.
    auto stillValid = [&entry, event] {
        return entry.a->IsAlive() && entry.b->IsAlive() &&
               (event == ContactEvent::Exit || !entry.dead);
    };
    if (!stillValid()) {
        return;
    }
    ColliderProxy& self = side == 0 ? *entry.a : *entry.b;
    ColliderProxy& other = side == 0 ? *entry.b : *entry.a;
    const std::vector<ContactReceiver>& receivers = ReceiversOf(self);
    const std::uint16_t callback = CallbackOf(static_cast<Kind>(entry.kind), event);
    // The pair may be followed for the other side's sake alone. GetHeard is current because
    // ReceiversOf ran just before.
    if (!(self.receivers.GetHeard() & callback)) {
        return;
    }
    if (entry.kind == kTrigger) {
        Collider& otherCollider = *other.collider;
        DeliverTo(receivers, callback, stillValid, [&](Behaviour& receiver) {
            PhysicsCallbacks::Trigger(receiver, event, otherCollider);
        });
        return;
    }
    const bool current = event != ContactEvent::Exit;
    // An exit must not look up m_pairs: a leaving entry's index dates from an earlier read, whose
    // records Collect has cleared.
    const PairData data = current ? m_pairs[entry.data] : PairData{};
    // Records are stored from the view of entry.a, so side 1 gets velocity and impulse negated:
    // (3, 0, 0) becomes (-3, 0, 0). The contacts are shared by both sides, and Collision is told
    // which side it serves.
    const float sign = side == 0 ? 1.0f : -1.0f;
    const Collision collision(*self.collider, *other.collider,
                              m_contacts.data() + data.firstContact,
                              static_cast<int>(data.contactCount), side == 1,
                              data.relativeVelocity * sign, data.impulse * sign);
    DeliverTo(receivers, callback, stillValid,
              [&](Behaviour& receiver) { PhysicsCallbacks::Contact(receiver, event, collision); });
}

}  // namespace engine::detail
