#pragma once

#include <vector>

#include "engine/physics/Collision.h"
#include "engine/physics/ContactReceivers.h"
#include "engine/physics/PairLedger.h"
#include "engine/physics/PhysicsProxies.h"

namespace engine::detail {

// Which colliders touch after each step, read from Bullet's contact manifolds, and the trigger
// and collision callbacks that follow from it. Trigger pairs count while they overlap (the
// yes/no test of TriggerDispatcher leaves a point at negative distance); solid pairs while
// Bullet keeps contact points. Only pairs with a behaviour on either side that declares a callback
// of the pair's kind are followed, and stays are not delivered while both sides sleep or stand
// still. Physics internals; main thread.
class ContactTracker {
public:
    enum Kind : std::uint8_t { kCollision = 0, kTrigger = 1 };
    using Ledger = PairLedger<ColliderProxy>;

    // Reads the touching pairs of the step just taken. `stillSteps` as ProxyRegistry counts
    // them: after two still steps in a row, with no contact manifold gone and no object created
    // since (a new listener may hear a pair enter), the pairs are the ones read last, all quiet,
    // and are not read again.
    void Collect(btCollisionDispatcher& dispatcher, int stillSteps);
    // Delivers the step's enter / stay / exit callbacks in pair order.
    void Dispatch();
    // Exits for every pair of a collider that is leaving the simulation, delivered at once.
    void Forget(ColliderProxy& proxy);
    // True while callbacks are being delivered: records must not be freed yet.
    bool IsBusy() const { return m_ledger.IsBusy(); }
    std::size_t GetPairCount() const { return m_ledger.GetCount(); }

private:
    struct PairData {
        std::uint32_t firstContact = 0;
        std::uint32_t contactCount = 0;
        Vector3 relativeVelocity{};
        Vector3 impulse{};
    };

    PairData ReadContacts(const btPersistentManifold& manifold, bool swapped);
    const std::vector<ContactReceiver>& ReceiversOf(ColliderProxy& proxy) const;
    // The contact callbacks the proxy's receivers declare, this round.
    std::uint16_t HeardBy(ColliderProxy& proxy) const;
    void Deliver(Ledger::Entry& entry, ContactEvent event, int side);

    Ledger m_ledger;
    std::vector<Ledger::Entry> m_fresh;
    std::vector<StoredContact> m_contacts;
    std::vector<PairData> m_pairs;
    std::uint64_t m_round = 0;  // one Collect and its deliveries, or one forgetting
    int m_readManifolds = -1;   // what the last read saw
    std::uint64_t m_readLastObject = 0;
    bool m_unchanged = false;  // this step's pairs are the ones read before
};

}  // namespace engine::detail
