#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/ValueCodec.h"

namespace engine {

// A call kept in content: a registered method of a component (or of the object itself, type
// "GameObject") on a target object, with an optional argument. Buttons, animation and timeline
// events and scene events invoke these (through UiEvent, engine/ui/UiEvent.h). JSON form:
//   {"target": "Canvas/GameScreen", "component": "Game.GameScreen", "method": "OnNextLevel",
//    "argument": 2}
// where "argument" is absent for methods without one and an object path for object arguments.
// Copies made by Instantiate point at the copied target. Main thread.
class PersistentCall {
public:
    PersistentCall() = default;
    // A call built in code; IsValid() is false (and an error logged) when the type or method is
    // not registered or the argument does not fit the method.
    PersistentCall(GameObject* target, std::string_view component, std::string_view method,
                   CallArgument argument = {});

    // The call names a registered method with an argument that fits it.
    bool IsValid() const { return m_method != nullptr; }
    GameObject* GetTarget() const { return m_target.Get(); }
    const TypeInfo* GetComponentType() const { return m_type; }
    const MethodInfo* GetMethod() const { return m_method; }
    const CallArgument& GetArgument() const { return m_argument; }

    // The calls of `method` by its name alone, as an animation event makes them: one for each
    // registered type among the target and its components (in component order) that has a
    // method of that name taking the argument. A whole number also fits a float argument, and a
    // method without an argument takes any.
    static std::vector<PersistentCall> ToEach(GameObject& target, std::string_view method,
                                              const CallArgument& argument);

    // Calls the method on the target's first component of the type. A destroyed target does
    // nothing; a missing component, or an exception from the method, is logged.
    void Invoke() const;

private:
    friend struct Codec<PersistentCall>;

    Ref<GameObject> m_target;
    const TypeInfo* m_type = nullptr;
    const MethodInfo* m_method = nullptr;
    CallArgument m_argument;
};

template <>
struct Codec<PersistentCall> {
    static constexpr ValueKind kKind = ValueKind::Call;
    static bool Read(const JsonTree& json, PersistentCall& value, ReadContext& context);
    static JsonTree Write(const PersistentCall& value);
};

}  // namespace engine
