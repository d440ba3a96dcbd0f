/*
 * Passes a behaviour's enabling to Lifecycle and its routines to the current engine, with itself
 * as their owner.
 */
#include "engine/object/Behaviour.h"

#include "engine/object/GameObject.h"
#include "engine/object/Lifecycle.h"
#include "engine/runtime/Engine.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    Lifecycle::SetEnabled(*this, enabled);
}

bool Behaviour::IsActiveAndEnabled() const {
    return m_enabled && GetGameObject() && GetGameObject()->IsActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return Engine::Current().GetRoutines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    Engine::Current().GetRoutines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    // With no routines this returns without touching the engine, so it then works even when there
    // is no current one.
    if (!m_routines.empty()) {
        Engine::Current().GetRoutines().StopAll(*this);
    }
}

}  // namespace engine
