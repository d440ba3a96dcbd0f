#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Where a ray met a collider: the point and surface normal in world space, the distance from the
// ray's origin, and what was hit.
struct RaycastHit {
    Vector3 point{};
    Vector3 normal{};
    float distance = 0.0f;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // the collider's rigidbody, if any
    Ref<Transform> transform;  // the rigidbody's transform, else the collider's
};

}  // namespace engine
