/*
 * Maps a contact event to the one Behaviour method that handles it and runs that method through
 * GuardedCallback, together with its name. ContactTracker::Deliver calls the Trigger and Contact
 * functions for its receivers, after checking that the side's receivers declare the callback at
 * all, so no such check is made here.
 */
#include "engine/physics/PhysicsCallbacks.h"

#include "engine/object/Behaviour.h"
#include "engine/object/CallbackGuard.h"

namespace engine {

using detail::ContactEvent;

void PhysicsCallbacks::Trigger(Behaviour& behaviour, ContactEvent event, Collider& other) {
    // There is no default case: a value outside the three events calls nothing.
    switch (event) {
        case ContactEvent::Enter:
            detail::GuardedCallback(behaviour, "OnTriggerEnter",
                                    [&] { behaviour.OnTriggerEnter(other); });
            break;
        case ContactEvent::Stay:
            detail::GuardedCallback(behaviour, "OnTriggerStay",
                                    [&] { behaviour.OnTriggerStay(other); });
            break;
        case ContactEvent::Exit:
            detail::GuardedCallback(behaviour, "OnTriggerExit",
                                    [&] { behaviour.OnTriggerExit(other); });
            break;
    }
}

// The collision is built in ContactTracker::Deliver and shared by the receivers of one side. It
// ends with that delivery, so a behaviour must copy what it wants to keep.
void PhysicsCallbacks::Contact(Behaviour& behaviour, ContactEvent event,
                               const Collision& collision) {
    switch (event) {
        case ContactEvent::Enter:
            detail::GuardedCallback(behaviour, "OnCollisionEnter",
                                    [&] { behaviour.OnCollisionEnter(collision); });
            break;
        case ContactEvent::Stay:
            detail::GuardedCallback(behaviour, "OnCollisionStay",
                                    [&] { behaviour.OnCollisionStay(collision); });
            break;
        case ContactEvent::Exit:
            // On exit, ContactTracker passes a collision with no contacts and with zero velocity
            // and impulse; only the colliders are meaningful.
            detail::GuardedCallback(behaviour, "OnCollisionExit",
                                    [&] { behaviour.OnCollisionExit(collision); });
            break;
    }
}

// Uses the same event type as the 3D functions, but reaches the separate 2D methods.
void PhysicsCallbacks::Trigger2D(Behaviour& behaviour, ContactEvent event, Collider2D& other) {
    switch (event) {
        case ContactEvent::Enter:
            detail::GuardedCallback(behaviour, "OnTriggerEnter2D",
                                    [&] { behaviour.OnTriggerEnter2D(other); });
            break;
        case ContactEvent::Stay:
            detail::GuardedCallback(behaviour, "OnTriggerStay2D",
                                    [&] { behaviour.OnTriggerStay2D(other); });
            break;
        case ContactEvent::Exit:
            detail::GuardedCallback(behaviour, "OnTriggerExit2D",
                                    [&] { behaviour.OnTriggerExit2D(other); });
            break;
    }
}

}  // namespace engine
