#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace engine {

class Collider;
class Collider2D;
class Collision;

// A component with an enabled switch and per-frame callbacks, and the host of routines.
// Frame callbacks reach only behaviours that are active, enabled and whose Start has run.
// Start runs once, before the first FixedUpdate or Update after the behaviour became active and
// enabled: a behaviour created during a fixed step or before the Update phase joins that frame's
// Update; one created during Update or later joins the next frame.
class Behaviour : public Component {
public:
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Runs the routine's first step at once and the rest from the routine phases of later frames.
    // Refused (empty handle, warning) when the object is inactive or being destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Update order across types: lower runs first for FixedUpdate, Update and LateUpdate;
    // registration order within one value. Read when the behaviour is enabled.
    virtual int GetExecutionOrder() const { return 0; }

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), m_enabled(other.m_enabled) {}

    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

    // Contact callbacks, delivered after each physics step (and at once when a touching collider
    // is switched off or destroyed) to the behaviours on a collider's object and on its
    // rigidbody's object; no stays while both sides rest. The argument describes the other
    // collider; it is valid during the call.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerStay2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }

private:
    friend class Engine;
    friend class Lifecycle;
    friend class BehaviourRegistry;
    friend class RoutineScheduler;
    friend class PhysicsCallbacks;

    bool IsSwitchedOn() const override { return m_enabled; }
    Behaviour* AsBehaviour() override { return this; }

    static constexpr std::size_t kNotRegistered = static_cast<std::size_t>(-1);

    bool m_enabled = true;
    bool m_started = false;
    bool m_startQueued = false;
    int m_executionOrder = 0;
    std::uint16_t m_declaredCallbacks = kAllCallbacks;  // read when registered
    std::size_t m_registryIndex = kNotRegistered;
    std::vector<detail::RoutineEntry*> m_routines;
};

}  // namespace engine
