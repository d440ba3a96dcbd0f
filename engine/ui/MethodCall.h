#pragma once

#include <functional>
#include <string>
#include <variant>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {

// The fixed argument of an authored call: none, or one plain value or object.
using MethodArgument = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

// A call authored in content rather than code: a method, by name, of a target object (a game
// object: its components are searched for the method), with an optional fixed argument.
struct MethodCall {
    Ref<Object> target;
    std::string method;
    MethodArgument argument;
};

// Runs method calls. The layer that binds methods by name installs the runner; without one
// a call is dropped with a warning. Main thread.
class MethodCalls {
public:
    using Runner = std::function<void(const MethodCall&)>;

    // Returns the previous runner.
    static Runner SetRunner(Runner runner);
    // Calls nothing when the target is gone.
    static void Run(const MethodCall& call);
};

}  // namespace engine
