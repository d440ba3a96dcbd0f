#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactReceivers.h"
#include "engine/physics/PairLedger.h"

namespace engine {
class PhysicsLayers;
}

namespace engine::detail {

struct Collider2DProxy {
    bool IsAlive() const { return collider != nullptr; }

    Collider2D* collider = nullptr;  // nullptr once unregistered
    std::uint64_t serial = 0;
    std::size_t index = 0;
    Shape2D shape;
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;
    ReceiverCache receivers;
};

// True when the two shapes overlap (touching is not enough).
bool ShapesOverlap(const Shape2D& a, const Shape2D& b);

// The 2D trigger overlaps: after each physics step, which registered 2D colliders overlap (from
// their transforms at that moment), and the enter / stay / exit callbacks. Physics internals.
class TriggerTracker2D {
public:
    explicit TriggerTracker2D(const PhysicsLayers& layers) : m_layers(layers) {}
    ~TriggerTracker2D();

    void Add(Collider2D& collider);
    // Exits for its overlaps at once.
    void Remove(Collider2D& collider);
    void Step();

private:
    using Ledger = PairLedger<Collider2DProxy>;

    void FindOverlaps();
    void Deliver(Ledger::Entry& entry, ContactEvent event, int side);
    void ReleaseRemoved();

    const PhysicsLayers& m_layers;
    std::vector<std::unique_ptr<Collider2DProxy>> m_proxies;
    std::vector<std::unique_ptr<Collider2DProxy>> m_removed;
    std::vector<Collider2DProxy*> m_sorted;
    std::vector<Ledger::Entry> m_fresh;
    Ledger m_ledger;
    std::uint64_t m_nextSerial = 1;
    std::uint64_t m_round = 0;  // one step and its deliveries, or one forgetting
};

}  // namespace engine::detail
