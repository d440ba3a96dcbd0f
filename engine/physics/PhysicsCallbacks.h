#pragma once

#include "engine/physics/PairLedger.h"

namespace engine {

class Behaviour;
class Collider;
class Collider2D;
class Collision;

// Calls the contact callbacks of a behaviour, each guarded like every engine callback
// (physics internals only).
class PhysicsCallbacks {
public:
    static void Trigger(Behaviour& behaviour, detail::ContactEvent event, Collider& other);
    static void Contact(Behaviour& behaviour, detail::ContactEvent event,
                        const Collision& collision);
    static void Trigger2D(Behaviour& behaviour, detail::ContactEvent event, Collider2D& other);
};

}  // namespace engine
