/*
 * Answers ray, overlap and penetration queries by running Bullet's own tests with collectors that
 * turn collision objects back into collider proxies. A QueryFilter is applied twice: MayAccept
 * drops whole objects before the costly shape test, and Accepts judges the exact collider once a
 * hit is known. Both ray queries go through CastRay, which shortens the ray, collects hits, then
 * sorts them and converts them to RaycastHit. Overlap and penetration tests use temporary
 * collision objects that are never added to the world. Results are ordered by distance or serial,
 * so they don't depend on the order in which Bullet visits objects.
 */
#include "engine/physics/PhysicsQueries.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsScene.h"

namespace engine::detail {
namespace {

// Widens the world bounds on every side, so that a surface lying exactly on their edge is still
// well inside the shortened ray.
constexpr float kBoundsMargin = 1.0f;

// How far along a unit ray anything can be: the ray clipped to the bounds of every collision
// object, so that an endless ray keeps its precision. Negative when the ray misses them all.
float ReachWithinWorld(PhysicsScene& scene, const btVector3& origin, const btVector3& direction,
                       float maxDistance) {
    // Each axis gives the stretch of the ray between two planes, and the overlap of the three
    // stretches lies inside the box. With widened x bounds of -2 to 2, a ray from x = -10 along +x
    // enters at 8 and leaves at 12, so 12 is returned if the other axes allow it.
    btVector3 min;
    btVector3 max;
    scene.bullet.World().getBroadphase()->getBroadphaseAabb(min, max);
    const btVector3 margin(kBoundsMargin, kBoundsMargin, kBoundsMargin);
    min -= margin;
    max += margin;
    float enter = 0.0f;
    float exit = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these planes would divide by almost zero. It either stays between them
        // for its whole length, and the axis sets no limit, or never gets there.
        if (std::fabs(direction[axis]) < 1e-12f) {
            if (origin[axis] < min[axis] || origin[axis] > max[axis]) {
                return -1.0f;
            }
            continue;
        }
        float near = (min[axis] - origin[axis]) / direction[axis];
        float far = (max[axis] - origin[axis]) / direction[axis];
        // A ray heading in the negative direction meets the max plane first.
        if (near > far) {
            std::swap(near, far);
        }
        enter = std::max(enter, near);
        exit = std::min(exit, far);
    }
    // The exit is returned, not the enter, because the cast still starts at the origin. Since
    // enter begins at 0, bounds wholly behind the origin give a negative exit and count as a miss.
    return enter <= exit ? exit : -1.0f;
}

ColliderProxy* ColliderOfRayHit(const btCollisionWorld::LocalRayResult& result) {
    const btCollisionWorld::LocalShapeInfo* info = result.m_localShapeInfo;
    // Shapes without parts report no shape info; -1 for both makes ResolveCollider fall back to
    // one of the body's solids.
    return ResolveCollider(result.m_collisionObject, info ? info->m_shapePart : -1,
                           info ? info->m_triangleIndex : -1);
}

struct RayHitRecord {
    ColliderProxy* proxy;
    float fraction;
    btVector3 normal;
};

// Collects the nearest hit, or the nearest hit of every collider.
struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(const QueryFilter& f, bool every) : filter(f), all(every) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.MayAccept(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        ColliderProxy* proxy = ColliderOfRayHit(result);
        if (!proxy || !filter.Accepts(*proxy)) {
            // Returning the fraction unchanged keeps the ray at its present length, so a rejected
            // collider can't hide one behind it.
            return m_closestHitFraction;
        }
        // Bullet says whether the normal is already in world space; if not, the object's rotation
        // brings it there.
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_collisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
        // The closest fraction is deliberately left alone here: lowering it would make Bullet skip
        // the colliders farther along the ray.
        if (all) {
            hits.push_back({proxy, result.m_hitFraction, normal});
            return m_closestHitFraction;
        }
        // Of two hits reported at the same fraction, the collider with the lower serial wins,
        // whichever came first.
        const bool nearer = hits.empty() || result.m_hitFraction < hits.front().fraction ||
                            (result.m_hitFraction == hits.front().fraction &&
                             proxy->serial < hits.front().proxy->serial);
        if (nearer) {
            // The base class reads this fraction to cut the rest of the search short, so it must
            // follow the stored hit.
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = result.m_collisionObject;
            hits.assign(1, {proxy, result.m_hitFraction, normal});
        }
        return m_closestHitFraction;
    }

    const QueryFilter& filter;
    bool all;
    std::vector<RayHitRecord> hits;
};

// The fraction refers to the shortened ray, so length must be the distance between from and to,
// not the caller's maxDistance: fraction 0.25 on a ray of length 8 gives distance 2. A collider
// that belongs to a body reports the rigidbody's transform instead of its own.
RaycastHit MakeHit(const RayHitRecord& record, const btVector3& from, const btVector3& to,
                   float length) {
    RaycastHit hit;
    hit.point = FromBullet(from.lerp(to, record.fraction));
    // A zero normal is passed on as it is, since normalising it would divide by zero.
    hit.normal =
        FromBullet(record.normal.length2() > 0 ? record.normal.normalized() : record.normal);
    hit.distance = record.fraction * length;
    hit.collider = record.proxy->collider;
    if (record.proxy->body) {
        hit.rigidbody = record.proxy->body->rigidbody;
        hit.transform = record.proxy->body->rigidbody->GetTransform();
    } else {
        hit.transform = record.proxy->collider->GetTransform();
    }
    return hit;
}

std::vector<RaycastHit> CastRay(PhysicsScene& scene, const Vector3& origin,
                                const Vector3& direction, float maxDistance,
                                const QueryFilter& filter, bool all) {
    const float directionLength = glm::length(direction);
    // Written as a negation so that a NaN distance is refused too; an infinite one passes and is
    // cut down by ReachWithinWorld.
    if (directionLength <= 0.0f || !(maxDistance > 0.0f)) {
        return {};
    }
    const btVector3 from = ToBullet(origin);
    const btVector3 unit = ToBullet(direction / directionLength);
    const float length = ReachWithinWorld(scene, from, unit, maxDistance);
    if (length <= 0.0f) {
        return {};
    }
    const btVector3 to = from + unit * length;
    RayCollector collector(filter, all);
    scene.bullet.World().rayTest(from, to, collector);
    // Each collider once, at its nearest point; nearest first, then in registration order.
    std::vector<RayHitRecord>& hits = collector.hits;
    // Sorting by serial puts the hits of one collider side by side, nearest first, which is what
    // std::unique needs to keep the right one. Hits (serial 2, 0.5), (1, 0.7), (2, 0.3) become (1,
    // 0.7), (2, 0.3), (2, 0.5), and the last is dropped.
    std::sort(hits.begin(), hits.end(), [](const RayHitRecord& a, const RayHitRecord& b) {
        return a.proxy->serial != b.proxy->serial ? a.proxy->serial < b.proxy->serial
                                                  : a.fraction < b.fraction;
    });
    hits.erase(std::unique(hits.begin(), hits.end(),
                           [](const auto& a, const auto& b) { return a.proxy == b.proxy; }),
               hits.end());
    // The sort must be stable, or colliders at equal distance would lose the serial order made
    // above.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    std::vector<RaycastHit> result;
    result.reserve(hits.size());
    for (const RayHitRecord& record : hits) {
        result.push_back(MakeHit(record, from, to, length));
    }
    return result;
}

// The colliders whose shapes touch the query object.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const btCollisionObject& q, const QueryFilter& f) : query(q), filter(f) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.MayAccept(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first,
                             int firstPart, int firstIndex, const btCollisionObjectWrapper* second,
                             int secondPart, int secondIndex) override {
        // Bullet also reports points of shapes that are close but still apart; a positive distance
        // is such a gap.
        if (point.getDistance() > 0.0f) {
            return 0;
        }
        // The query object can arrive on either side, and the part and index must be taken from
        // the other side along with its object.
        const bool queryFirst = first->getCollisionObject() == &query;
        ColliderProxy* proxy =
            queryFirst ? ResolveCollider(second->getCollisionObject(), secondPart, secondIndex)
                       : ResolveCollider(first->getCollisionObject(), firstPart, firstIndex);
        // One pair of shapes can give several contact points, so a collider already found is
        // skipped.
        if (proxy && filter.Accepts(*proxy) &&
            std::find(found.begin(), found.end(), proxy) == found.end()) {
            found.push_back(proxy);
        }
        return 0;
    }

    const btCollisionObject& query;
    const QueryFilter& filter;
    std::vector<ColliderProxy*> found;
};

// The deepest contact between two objects, seen from the first.
struct PenetrationCollector : btCollisionWorld::ContactResultCallback {
    explicit PenetrationCollector(const btCollisionObject& a) : first(a) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper, int,
                             int, const btCollisionObjectWrapper*, int, int) override {
        // As deepest starts at 0, only real overlap is recorded, and more negative means deeper.
        if (point.getDistance() < deepest) {
            deepest = point.getDistance();
            // Bullet's normal points from the second object towards the first.
            normal = wrapper->getCollisionObject() == &first ? point.m_normalWorldOnB
                                                             : -point.m_normalWorldOnB;
        }
        return 0;
    }

    const btCollisionObject& first;
    float deepest = 0.0f;
    btVector3 normal{0, 0, 0};
};

}  // namespace

bool QueryFilter::MayAccept(const btCollisionObject& object) const {
    const ProxyTag* tag = TagOf(&object);
    if (!tag) {
        return false;
    }
    // The tag of a body holds no single collider to judge, so a body with solids passes here, and
    // the collectors call Accepts once the solid that was hit is known.
    if (tag->kind == ProxyTag::Kind::Body) {
        return !tag->empty;
    }
    return Accepts(*static_cast<const ColliderProxy*>(tag));
}

bool RaycastNearest(PhysicsScene& scene, const Vector3& origin, const Vector3& direction,
                    float maxDistance, const QueryFilter& filter, RaycastHit* hit) {
    std::vector<RaycastHit> hits = CastRay(scene, origin, direction, maxDistance, filter, false);
    if (hits.empty()) {
        return false;
    }
    // A null hit is allowed, for callers that only ask whether anything is in the way.
    if (hit) {
        *hit = std::move(hits.front());
    }
    return true;
}

std::vector<RaycastHit> RaycastEvery(PhysicsScene& scene, const Vector3& origin,
                                     const Vector3& direction, float maxDistance,
                                     const QueryFilter& filter) {
    return CastRay(scene, origin, direction, maxDistance, filter, true);
}

std::vector<ColliderProxy*> OverlapShape(PhysicsScene& scene, const btCollisionShape& shape,
                                         const btTransform& pose, const QueryFilter& filter,
                                         bool firstOnly) {
    btCollisionObject query;
    // Bullet's setter takes a non-const pointer, hence the cast. The shape is borrowed, so it must
    // outlive this call.
    query.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    query.setWorldTransform(pose);
    OverlapCollector collector(query, filter);
    scene.bullet.World().contactTest(&query, collector);
    std::vector<ColliderProxy*>& found = collector.found;
    std::sort(found.begin(), found.end(),
              [](const ColliderProxy* a, const ColliderProxy* b) { return a->serial < b->serial; });
    // The cut comes after the sort, so firstOnly yields the lowest serial and not just the first
    // contact found.
    if (firstOnly && found.size() > 1) {
        found.erase(found.begin() + 1, found.end());
    }
    // found is a reference into the collector, so without the move the vector would be copied.
    return std::move(found);
}

bool PenetrationBetween(PhysicsScene& scene, const btCollisionShape& a, const btTransform& poseA,
                        const btCollisionShape& b, const btTransform& poseB, Vector3& direction,
                        float& distance) {
    btCollisionObject first;
    first.setCollisionShape(const_cast<btCollisionShape*>(&a));
    first.setWorldTransform(poseA);
    btCollisionObject second;
    second.setCollisionShape(const_cast<btCollisionShape*>(&b));
    second.setWorldTransform(poseB);
    PenetrationCollector collector(first);
    scene.bullet.World().contactPairTest(&first, &second, collector);
    // Shapes that merely touch count as not penetrating, and a zero normal gives no direction to
    // report.
    if (!(collector.deepest < 0.0f) || collector.normal.length2() == 0.0f) {
        return false;
    }
    direction = FromBullet(collector.normal.normalized());
    // A deepest distance of -0.25 becomes 0.25: how far to move a along direction to undo that
    // contact.
    distance = -collector.deepest;
    return true;
}

}  // namespace engine::detail
