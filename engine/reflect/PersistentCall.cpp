/*
 * Stores a method call as data (target object, registered type, method and argument) and carries
 * it out later. A call is made by the constructor, by ToEach or by the codec, and all three look
 * up the type and method in TypeRegistry and match the argument to the method's ArgumentKind.
 * Reading from JSON has two stages: names and plain arguments are resolved at once, while object
 * paths go to the context's linker with callbacks that fill in the call. Invoke then finds the
 * receiver on the target and runs the method.
 */
#include "engine/reflect/PersistentCall.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "engine/log/Log.h"
#include "engine/reflect/Codecs.h"
#include "engine/reflect/ObjectRefCodec.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

// The object a call of `type` goes to on `target`: the object itself or its first component
// of that type.
Object* FindReceiver(GameObject& target, const TypeInfo& type) {
    // The game object is tried before its components; among components, the first in
    // GetAllComponents order wins.
    if (type.IsInstance(target)) {
        return &target;
    }
    for (const auto& component : target.GetAllComponents()) {
        if (type.IsInstance(*component)) {
            return component.get();
        }
    }
    return nullptr;
}

// A strict match with no conversion: an int does not fit a Float method here. FitArgument adds the
// looser rules.
bool ArgumentFits(ArgumentKind kind, const CallArgument& argument) {
    switch (kind) {
        case ArgumentKind::None:
            return std::holds_alternative<std::monostate>(argument);
        case ArgumentKind::Int:
            return std::holds_alternative<int>(argument);
        case ArgumentKind::Float:
            return std::holds_alternative<float>(argument);
        case ArgumentKind::String:
            return std::holds_alternative<std::string>(argument);
        case ArgumentKind::Bool:
            return std::holds_alternative<bool>(argument);
        case ArgumentKind::Object:
            return std::holds_alternative<Ref<Object>>(argument);
    }
    return false;
}

// The argument as a method of this kind takes it; nothing when it does not fit.
std::optional<CallArgument> FitArgument(ArgumentKind kind, const CallArgument& argument) {
    // A method without an argument accepts the call whatever was passed, and the argument is
    // dropped.
    if (kind == ArgumentKind::None) {
        return CallArgument{};
    }
    // Whole numbers widen, so 3 becomes 3.0f for a Float method. The reverse is not done, so 3.0f
    // does not fit an Int method.
    if (const int* whole = std::get_if<int>(&argument); whole && kind == ArgumentKind::Float) {
        return CallArgument{static_cast<float>(*whole)};
    }
    if (!ArgumentFits(kind, argument)) {
        return std::nullopt;
    }
    return argument;
}

std::string CallName(const TypeInfo& type, const MethodInfo& method) {
    return type.GetName() + "." + method.name;
}

template <class V>
bool ReadArgument(const JsonTree* json, CallArgument& argument, ReadContext& context) {
    // A missing argument is not an error: the method gets 0, 0.0f, false or an empty string,
    // depending on V.
    V value{};
    if (json && !Codec<V>::Read(*json, value, context)) {
        return false;
    }
    argument = std::move(value);
    return true;
}

bool ReadObjectArgument(const JsonTree* json, const MethodInfo& method, CallArgument& argument,
                        ReadContext& context) {
    // Set first, so that an absent or null argument, or one not linked yet, is a null reference of
    // the right variant type.
    argument = Ref<Object>();
    if (!json || json->is_null()) {
        return true;
    }
    if (!json->is_string()) {
        return context.Fail("expected an object path, got " + detail::DescribeJson(*json));
    }
    // The linker is used without a null check, so the caller must have made sure there is one. The
    // callback holds `argument` by reference, so the call that owns it must not move or be
    // destroyed before the callback has run.
    context.GetLinker()->Link(json->get<std::string>(), context.Place(),
                              [&argument, &method](GameObject& named) -> std::string {
                                  Object* picked = method.pickObjectArgument(named);
                                  if (!picked) {
                                      return "is not an argument " + method.name + " takes";
                                  }
                                  argument = Ref<Object>(picked);
                                  return {};
                              });
    return true;
}

bool ReadCallArgument(const JsonTree* json, const MethodInfo& method, CallArgument& argument,
                      ReadContext& context) {
    const auto step = context.EnterField("argument");
    switch (method.argument) {
        case ArgumentKind::None:
            argument = std::monostate{};
            // Even an explicit null counts as an argument and is refused.
            return !json || context.Fail(method.name + " takes no argument");
        case ArgumentKind::Int:
            return ReadArgument<int>(json, argument, context);
        case ArgumentKind::Float:
            return ReadArgument<float>(json, argument, context);
        case ArgumentKind::String:
            return ReadArgument<std::string>(json, argument, context);
        case ArgumentKind::Bool:
            return ReadArgument<bool>(json, argument, context);
        case ArgumentKind::Object:
            return ReadObjectArgument(json, method, argument, context);
    }
    return false;
}

// Returns a pointer into `json`, valid while that tree lives unchanged, or nullptr once the
// failure has been reported.
const std::string* StringMember(const JsonTree& json, const char* key, ReadContext& context) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_string()) {
        context.Fail(std::string("a call needs \"") + key + "\" (a string)");
        return nullptr;
    }
    return &found->get_ref<const std::string&>();
}

JsonTree WriteArgument(const CallArgument& argument) {
    return std::visit(
        [](const auto& value) -> JsonTree {
            using V = std::decay_t<decltype(value)>;
            // The empty alternative has no codec of its own use here and is written as null; the
            // others go through the codec of the type they hold.
            if constexpr (std::is_same_v<V, std::monostate>) {
                return nullptr;
            } else {
                return Codec<V>::Write(value);
            }
        },
        argument);
}

}  // namespace

PersistentCall::PersistentCall(GameObject* target, std::string_view component,
                               std::string_view method, CallArgument argument)
    : m_target(target), m_argument(std::move(argument)) {
    m_type = TypeRegistry::Global().Find(component);
    const MethodInfo* found = m_type ? m_type->FindMethod(method) : nullptr;
    // The argument must match exactly; unlike ToEach, nothing is converted here, so an int for a
    // Float method is logged as an error.
    if (!found || !ArgumentFits(found->argument, m_argument)) {
        Log::Error("PersistentCall: no registered method " + std::string(component) + "." +
                   std::string(method) + " taking that argument");
        return;
    }
    // Set last, after the checks, because Invoke does nothing without a method.
    m_method = found;
}

// Makes one call for each type on the target, the game object included, that has a method of this
// name able to take the argument. The order is the object first, then its components. With no
// match the list is empty and nothing is logged.
std::vector<PersistentCall> PersistentCall::ToEach(GameObject& target, std::string_view method,
                                                   const CallArgument& argument) {
    std::vector<PersistentCall> calls;
    const auto consider = [&](const Object& receiver) {
        const TypeInfo* type = TypeRegistry::Global().Find(receiver.GetTypeName());
        const MethodInfo* found = type ? type->FindMethod(method) : nullptr;
        std::optional<CallArgument> fitted =
            found ? FitArgument(found->argument, argument) : std::nullopt;
        // One call per type is enough, because Invoke picks the first matching receiver: with two
        // components of the same type, a second call would reach the first component again.
        const auto sameType = [type](const PersistentCall& call) { return call.m_type == type; };
        if (!fitted || std::any_of(calls.begin(), calls.end(), sameType)) {
            return;
        }
        // This reference is good only until the next emplace_back, so the call is filled in
        // completely here.
        PersistentCall& call = calls.emplace_back();
        call.m_target = &target;
        call.m_type = type;
        call.m_method = found;
        call.m_argument = std::move(*fitted);
    };
    consider(target);
    for (const auto& component : target.GetAllComponents()) {
        consider(*component);
    }
    return calls;
}

void PersistentCall::Invoke() const {
    GameObject* target = m_target.Get();
    // A call without a method, or whose target reference is null, is skipped without a message.
    if (!m_method || !target) {
        return;
    }
    // The receiver is looked up at every call instead of being stored, so components added or
    // removed in the meantime are taken into account.
    Object* receiver = FindReceiver(*target, *m_type);
    if (!receiver) {
        Log::Warning("Call " + CallName(*m_type, *m_method) + ": '" + target->GetName() +
                     "' has no " + m_type->GetName());
        return;
    }
    // Exceptions from the method are logged and stop here, so one failing call does not keep the
    // caller from going on to the next.
    try {
        m_method->invoke(*receiver, m_argument);
    } catch (const std::exception& error) {
        Log::Error("Call " + CallName(*m_type, *m_method) + " failed: " + error.what());
    } catch (...) {
        Log::Error("Call " + CallName(*m_type, *m_method) + " failed");
    }
}

bool Codec<PersistentCall>::Read(const JsonTree& json, PersistentCall& value,
                                 ReadContext& context) {
    // The old call is cleared first, so a failed read does not leave its target or method behind.
    value = PersistentCall();
    if (!json.is_object()) {
        return context.Fail("expected a call, got " + detail::DescribeJson(json));
    }
    for (const auto& [key, member] : json.items()) {
        if (key != "target" && key != "component" && key != "method" && key != "argument") {
            return context.Fail("unknown call member '" + key + "'");
        }
    }
    const std::string* target = StringMember(json, "target", context);
    // Each lookup runs only if the one before succeeded, so just the first missing member is
    // reported.
    const std::string* component = target ? StringMember(json, "component", context) : nullptr;
    const std::string* method = component ? StringMember(json, "method", context) : nullptr;
    if (!method) {
        return false;
    }
    const TypeInfo* type = TypeRegistry::Global().Find(*component);
    if (!type) {
        return context.Fail("unknown type '" + *component + "'");
    }
    const MethodInfo* found = type->FindMethod(*method);
    if (!found) {
        return context.Fail(*component + " has no registered method '" + *method + "'");
    }
    // Must come before ReadCallArgument, since reading an object argument uses the linker without
    // checking it.
    if (!context.GetLinker()) {
        return context.Fail("calls belong in scenes and templates");
    }
    const auto argument = json.find("argument");
    // The argument is read straight into `value`, not into a local, because the link callback of
    // an object argument keeps a reference to it.
    if (!ReadCallArgument(argument == json.end() ? nullptr : &*argument, *found, value.m_argument,
                          context)) {
        return false;
    }
    value.m_type = type;
    value.m_method = found;
    // The callback refers to `value`, which must therefore stay at the same address until linking
    // has run; the vector codec sizes its list beforehand for this reason. The target is set only
    // when it has a receiver of the type, and otherwise the returned text names what is missing.
    context.GetLinker()->Link(*target, context.Place(), [&value, type](GameObject& named) {
        if (!FindReceiver(named, *type)) {
            return "has no " + type->GetName();
        }
        value.m_target = &named;
        return std::string();
    });
    return true;
}

JsonTree Codec<PersistentCall>::Write(const PersistentCall& value) {
    if (!value.IsValid()) {
        return nullptr;
    }
    JsonTree call = JsonTree::object();
    call["target"] = Codec<Ref<GameObject>>::Write(value.m_target);
    call["component"] = value.m_type->GetName();
    call["method"] = value.m_method->name;
    // Left out for methods without an argument, because Read refuses the member for them.
    if (value.m_method->argument != ArgumentKind::None) {
        call["argument"] = WriteArgument(value.m_argument);
    }
    return call;
}

}  // namespace engine
