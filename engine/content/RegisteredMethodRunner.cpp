/*
 * Runs a method call that content gives by name. The target is widened to its whole game object;
 * the object and then each of its components is looked up in the global TypeRegistry by type name,
 * and each one with a fitting method is called. The argument's type must match the method's, apart
 * from whole numbers given to float methods. Nothing is run until InstallRegisteredMethodRunner
 * has handed the runner to MethodCalls.
 */
#include "engine/content/RegisteredMethodRunner.h"

#include <exception>
#include <optional>
#include <vector>

#include "engine/log/Log.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/MethodCall.h"

namespace engine {
namespace {

// The call's argument as a method of this kind takes it; nullopt when it does not fit. Methods
// without an argument take any call.
std::optional<CallArgument> FitArgument(const MethodArgument& argument, ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::None:
            return CallArgument{};
        case ArgumentKind::Int:
            // get_if matches the stored type exactly, so a float 2.0 does not fit an int method.
            if (const int* value = std::get_if<int>(&argument)) {
                return CallArgument{*value};
            }
            return std::nullopt;
        case ArgumentKind::Float:
            if (const float* value = std::get_if<float>(&argument)) {
                return CallArgument{*value};
            }
            // A whole number is stored as an int even when the method wants a float: 3 is passed
            // as 3.0f.
            if (const int* value = std::get_if<int>(&argument)) {
                return CallArgument{static_cast<float>(*value)};
            }
            return std::nullopt;
        case ArgumentKind::String:
            if (const std::string* value = std::get_if<std::string>(&argument)) {
                return CallArgument{*value};
            }
            return std::nullopt;
        case ArgumentKind::Bool:
            if (const bool* value = std::get_if<bool>(&argument)) {
                return CallArgument{*value};
            }
            return std::nullopt;
        case ArgumentKind::Object:
            if (const Ref<Object>* value = std::get_if<Ref<Object>>(&argument)) {
                return CallArgument{*value};
            }
            return std::nullopt;
    }
    return std::nullopt;
}

// A component stands for the game object it sits on, so its sibling components receive the call
// too. Null, or an object of another kind, gives null.
GameObject* TargetObject(Object* target) {
    if (auto* component = dynamic_cast<Component*>(target)) {
        return component->GetGameObject();
    }
    return dynamic_cast<GameObject*>(target);
}

// Calls the method on `receiver` when its registered type has one that fits; true if it did.
bool CallOn(Object& receiver, const MethodCall& call) {
    const TypeInfo* type = TypeRegistry::Global().Find(receiver.GetTypeName());
    const MethodInfo* method = type ? type->FindMethod(call.method) : nullptr;
    const std::optional<CallArgument> argument =
        method ? FitArgument(call.argument, method->argument) : std::nullopt;
    // Covers an unregistered type, a missing method and an unfitting argument alike.
    if (!argument) {
        return false;
    }
    try {
        method->invoke(receiver, *argument);
    } catch (const std::exception& error) {
        // An exception stops here so that the remaining receivers still get the call. The method
        // counts as called, so no "not found" warning follows.
        Log::Error("Call " + type->GetName() + "." + call.method + " failed: " + error.what());
    }
    return true;
}

void RunByRegisteredName(const MethodCall& call) {
    GameObject* object = TargetObject(call.target.Get());
    if (!object) {
        return;
    }
    // The receivers are collected before the first call, because a called method may add or
    // destroy components. Each Ref is asked for its object again just before its turn, and skipped
    // if that is gone.
    std::vector<Ref<Object>> receivers{Ref<Object>(object)};
    for (const auto& component : object->GetAllComponents()) {
        receivers.emplace_back(component.get());
    }
    bool called = false;
    for (const Ref<Object>& receiver : receivers) {
        if (Object* alive = receiver.Get()) {
            // CallOn has to stand on the left: with `called` first, the short circuit would skip
            // every receiver after the first success.
            called = CallOn(*alive, call) || called;
        }
    }
    if (!called) {
        // Reached only when no method was invoked, so no call has had a chance to destroy
        // `object`.
        Log::Warning("No registered method '" + call.method + "' taking that argument on '" +
                     object->GetName() + "'");
    }
}

}  // namespace

void InstallRegisteredMethodRunner() {
    MethodCalls::SetRunner(RunByRegisteredName);
}

}  // namespace engine
