#pragma once

#include "core/events/Event.h"
#include "engine/object/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"

// The capture scene's completion signal. Put the component where a timeline marker or an
// animation event can call TriggerCompleteEvent; listeners hear CPILevelComplete. Subscribe and
// Unsubscribe on the event are safe from any thread; it is raised on the main thread.
class CPICompletedEvent final : public engine::Behaviour {
    ENGINE_COMPONENT(CPICompletedEvent, "CPICompletedEvent")
public:
    static inline QvCore::Events::Event<> CPILevelComplete;

    CPICompletedEvent() = default;
    CPICompletedEvent(const CPICompletedEvent& other) : engine::Behaviour(other) {}

    // Raises CPILevelComplete; nothing without listeners.
    static void SendLevelCompleteEvent();
    // For the scene's timeline markers and animation events.
    void TriggerCompleteEvent() { SendLevelCompleteEvent(); }

    static void Reflect(engine::TypeBuilder<CPICompletedEvent>& t) {
        t.Method("TriggerCompleteEvent", &CPICompletedEvent::TriggerCompleteEvent);
    }
};
