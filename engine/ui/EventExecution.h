#pragma once

#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/CallbackGuard.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// Delivery of interface events to the handler interfaces of EventHandlers.h. Handlers may
// create, switch off or destroy objects: every call re-checks that its receiver still lives.
namespace engine::ui_events {

// Whether the component may receive events now: its object is active in the hierarchy and, for a
// behaviour, it is enabled.
inline bool IsReceiving(const Component& component) {
    if (!component.IsAlive() || !component.GetGameObject()->IsActiveInHierarchy()) {
        return false;
    }
    const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
    return !behaviour || behaviour->IsEnabled();
}

template <class Handler>
bool HasHandler(const GameObject& object) {
    for (const auto& component : object.GetAllComponents()) {
        if (dynamic_cast<Handler*>(component.get()) && IsReceiving(*component)) {
            return true;
        }
    }
    return false;
}

// Calls every receiving handler of the object; true when there was one. A throwing handler is
// logged and the next one runs.
template <class Handler, class Call>
bool Execute(GameObject* object, const char* eventName, Call call) {
    if (!object) {
        return false;
    }
    std::vector<Ref<Component>> receivers;
    for (const auto& component : object->GetAllComponents()) {
        if (dynamic_cast<Handler*>(component.get()) && IsReceiving(*component)) {
            receivers.emplace_back(component.get());
        }
    }
    for (const Ref<Component>& receiver : receivers) {
        Component* component = receiver.Get();
        if (component && IsReceiving(*component)) {
            detail::GuardedCallback(*component, eventName,
                                    [&] { call(*dynamic_cast<Handler*>(component)); });
        }
    }
    return !receivers.empty();
}

// The nearest object from start up the hierarchy with a receiving handler; nullptr when none.
template <class Handler>
GameObject* GetEventHandler(GameObject* start) {
    for (Transform* at = start ? start->GetTransform() : nullptr; at; at = at->GetParent()) {
        if (HasHandler<Handler>(*at->GetGameObject())) {
            return at->GetGameObject();
        }
    }
    return nullptr;
}

// Executes on the nearest handler up from start; returns that object (nullptr when none, or
// when the handler destroyed it).
template <class Handler, class Call>
GameObject* ExecuteHierarchy(GameObject* start, const char* eventName, Call call) {
    const Ref<GameObject> handler = GetEventHandler<Handler>(start);
    Execute<Handler>(handler.Get(), eventName, call);
    return handler.Get();
}

}  // namespace engine::ui_events
