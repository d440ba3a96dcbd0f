/*
 * Finds the 2D colliders that overlap and turns the changes into enter, stay and exit callbacks. A
 * step refreshes every proxy's world shape and bounds, sweeps them in order of their left edge,
 * and hands the sorted pairs to the ledger, which calls Deliver for an event and a side. Callbacks
 * may remove colliders in the middle of this, so a removed proxy is unlinked at once but freed
 * only when the ledger is idle.
 */
#include "engine/physics/TriggerTracker2D.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine::detail {
namespace {

// Half the box's extent along a unit axis.
float Reach(const Shape2D& box, const Vector2& axis) {
    // Adds up what each half side contributes along the axis. Half extents (2, 1) turned by 45
    // degrees reach about 0.707 x 2 + 0.707 x 1 = 2.12 along x.
    return std::fabs(glm::dot(box.axisX, axis)) * box.halfExtents.x +
           std::fabs(glm::dot(box.axisY, axis)) * box.halfExtents.y;
}

bool BoxesOverlap(const Shape2D& a, const Shape2D& b) {
    const Vector2 between = b.center - a.center;
    // Separating axes: two rectangles are apart exactly when their projections are apart on one of
    // these four directions. Equality counts as apart, so boxes that only touch do not overlap.
    for (const Vector2& axis : {a.axisX, a.axisY, b.axisX, b.axisY}) {
        if (std::fabs(glm::dot(between, axis)) >= Reach(a, axis) + Reach(b, axis)) {
            return false;
        }
    }
    return true;
}

bool BoxCircleOverlap(const Shape2D& box, const Shape2D& circle) {
    const Vector2 between = circle.center - box.center;
    const Vector2 local(glm::dot(between, box.axisX), glm::dot(between, box.axisY));
    // In the box's own axes the nearest point is a plain clamp. With half extents (2, 1) and a
    // circle of radius 1.5 at local (3, 0.5), the nearest point is (2, 0.5), the gap is (1, 0),
    // and 1 < 2.25 means overlap. A centre inside the box leaves no gap.
    const Vector2 nearest = glm::clamp(local, -box.halfExtents, box.halfExtents);
    const Vector2 gap = local - nearest;
    return glm::dot(gap, gap) < circle.radius * circle.radius;
}

void Bound(Collider2DProxy& proxy) {
    const Shape2D& shape = proxy.shape;
    const Vector2 reach =
        shape.circle ? Vector2(shape.radius) : Vector2(Reach(shape, {1, 0}), Reach(shape, {0, 1}));
    proxy.minX = shape.center.x - reach.x;
    proxy.maxX = shape.center.x + reach.x;
    proxy.minY = shape.center.y - reach.y;
    proxy.maxY = shape.center.y + reach.y;
}

}  // namespace

bool ShapesOverlap(const Shape2D& a, const Shape2D& b) {
    if (a.circle && b.circle) {
        const Vector2 between = b.center - a.center;
        const float reach = a.radius + b.radius;
        return glm::dot(between, between) < reach * reach;
    }
    if (a.circle) {
        return BoxCircleOverlap(b, a);
    }
    return b.circle ? BoxCircleOverlap(a, b) : BoxesOverlap(a, b);
}

TriggerTracker2D::~TriggerTracker2D() {
    for (const auto& proxy : m_proxies) {
        // Colliders can outlive the tracker and must not keep a pointer to a freed proxy.
        proxy->collider->m_proxy.Set(nullptr);
    }
}

void TriggerTracker2D::Add(Collider2D& collider) {
    if (collider.m_proxy) {
        return;
    }
    auto proxy = std::make_unique<Collider2DProxy>();
    proxy->collider = &collider;
    // The serial is not reused and gives a lasting order, while the index is the current place in
    // m_proxies and shifts on removal.
    proxy->serial = m_nextSerial++;
    proxy->index = m_proxies.size();
    collider.m_proxy.Set(proxy.get());
    m_proxies.push_back(std::move(proxy));
}

void TriggerTracker2D::Remove(Collider2D& collider) {
    Collider2DProxy* proxy = collider.m_proxy.Get();
    if (!proxy) {
        return;
    }
    // A removal made from within a callback belongs to the round in progress; any other starts a
    // round of its own.
    if (!m_ledger.IsBusy()) {
        ++m_round;
    }
    // The exits go out before the proxy is unlinked, because Deliver drops events once either side
    // is no longer alive.
    m_ledger.Forget(*proxy, [this](Ledger::Entry& entry, ContactEvent event, int side) {
        Deliver(entry, event, side);
    });
    // An exit callback may have removed this same collider, in which case the nested call has
    // already done the rest.
    if (!proxy->IsAlive()) {
        return;
    }
    proxy->collider->m_proxy.Set(nullptr);
    proxy->collider = nullptr;
    const auto at = m_proxies.begin() + static_cast<std::ptrdiff_t>(proxy->index);
    // Parked instead of destroyed, since ledger entries still being delivered can refer to the
    // proxy.
    m_removed.push_back(std::move(*at));
    m_proxies.erase(at);
    // Everything behind the gap moved down by one, so the stored indices must follow or a later
    // Remove would erase the wrong proxy.
    for (std::size_t i = proxy->index; i < m_proxies.size(); ++i) {
        m_proxies[i]->index = i;
    }
    ReleaseRemoved();
}

void TriggerTracker2D::Step() {
    ++m_round;
    FindOverlaps();
    m_ledger.Advance(m_fresh);
    m_ledger.Dispatch([this](Ledger::Entry& entry, ContactEvent event, int side) {
        Deliver(entry, event, side);
    });
    ReleaseRemoved();
}

void TriggerTracker2D::FindOverlaps() {
    m_fresh.clear();
    m_sorted.clear();
    for (const auto& proxy : m_proxies) {
        proxy->shape = proxy->collider->GetWorldShape();
        Bound(*proxy);
        m_sorted.push_back(proxy.get());
    }
    std::sort(m_sorted.begin(), m_sorted.end(), [](const auto* a, const auto* b) {
        // Ties fall back to the serial, so equal left edges still give a repeatable order.
        return a->minX != b->minX ? a->minX < b->minX : a->serial < b->serial;
    });
    for (std::size_t i = 0; i < m_sorted.size(); ++i) {
        Collider2DProxy& a = *m_sorted[i];
        // With the left edges sorted, the first one at or past a.maxX ends the search for a. If a
        // spans 0 to 2 and the next ones start at 1, 2 and 5, only the first is looked at.
        for (std::size_t j = i + 1; j < m_sorted.size() && m_sorted[j]->minX < a.maxX; ++j) {
            Collider2DProxy& b = *m_sorted[j];
            if (b.minY >= a.maxY || a.minY >= b.maxY) {
                continue;
            }
            if (!a.collider->IsTrigger() && !b.collider->IsTrigger()) {
                continue;
            }
            if (!m_layers.Collide(a.collider->GetGameObject()->GetLayer(),
                                  b.collider->GetGameObject()->GetLayer()) ||
                !ShapesOverlap(a.shape, b.shape)) {
                continue;
            }
            m_fresh.emplace_back(a, b, 0, 0);
        }
    }
    std::sort(m_fresh.begin(), m_fresh.end(),
              [](const auto& x, const auto& y) { return x.KeyBefore(y); });
}

void TriggerTracker2D::Deliver(Ledger::Entry& entry, ContactEvent event, int side) {
    // Passed on to DeliverTo as well, since a callback can remove a collider or end the pair
    // between two receivers. An exit still goes out for a dead entry, but not once a collider is
    // gone.
    auto stillValid = [&entry, event] {
        return entry.a->IsAlive() && entry.b->IsAlive() &&
               (event == ContactEvent::Exit || !entry.dead);
    };
    if (!stillValid()) {
        return;
    }
    // Side 0 notifies a's object about b, and side 1 the reverse.
    Collider2DProxy& self = side == 0 ? *entry.a : *entry.b;
    Collider2D& other = side == 0 ? *entry.b->collider : *entry.a->collider;
    const std::uint16_t callback = event == ContactEvent::Enter  ? kTrigger2DEnterCallback
                                   : event == ContactEvent::Stay ? kTrigger2DStayCallback
                                                                 : kTrigger2DExitCallback;
    DeliverTo(self.receivers.Get(*self.collider->GetGameObject(), nullptr, m_round), callback,
              stillValid,
              [&](Behaviour& receiver) { PhysicsCallbacks::Trigger2D(receiver, event, other); });
}

void TriggerTracker2D::ReleaseRemoved() {
    if (!m_ledger.IsBusy()) {
        m_removed.clear();
    }
}

}  // namespace engine::detail
