#pragma once

#include <string>

#include "engine/object/Behaviour.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/UiEvent.h"

// Authored events raised with one argument, handed on to the calls marked "raised".
using StringEvent = engine::UiEvent<std::string>;
using ColliderEvent = engine::UiEvent<engine::Collider*>;
using Collider2DEvent = engine::UiEvent<engine::Collider2D*>;

// Lets an animation event reach handlers on other objects: PropagateEvent raises m_event.
class EventPropagator final : public engine::Behaviour {
    ENGINE_COMPONENT(EventPropagator, "EventPropagator")
public:
    static void Reflect(engine::TypeBuilder<EventPropagator>& t) {
        t.Field("m_event", &EventPropagator::m_event)
            .Method("PropagateEvent", &EventPropagator::PropagateEvent);
    }

    void PropagateEvent(std::string eventName) { m_event.Invoke(std::move(eventName)); }

    StringEvent m_event;
};

namespace QvGameplay {

// Raises m_events with each collider that enters its trigger.
class ExecuteOnTrigger final : public engine::Behaviour {
    ENGINE_COMPONENT(ExecuteOnTrigger, "QvGameplay.ExecuteOnTrigger")
public:
    static void Reflect(engine::TypeBuilder<ExecuteOnTrigger>& t) {
        t.Field("m_events", &ExecuteOnTrigger::m_events);
    }

    ColliderEvent m_events;

protected:
    void OnTriggerEnter(engine::Collider& other) override { m_events.Invoke(&other); }
};

// Raises m_events with each 2D collider that enters its trigger.
class ExecuteOnTrigger2D final : public engine::Behaviour {
    ENGINE_COMPONENT(ExecuteOnTrigger2D, "QvGameplay.ExecuteOnTrigger2D")
public:
    static void Reflect(engine::TypeBuilder<ExecuteOnTrigger2D>& t) {
        t.Field("m_events", &ExecuteOnTrigger2D::m_events);
    }

    Collider2DEvent m_events;

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override { m_events.Invoke(&other); }
};

}  // namespace QvGameplay
