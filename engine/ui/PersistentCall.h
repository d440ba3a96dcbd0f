#pragma once

#include <functional>
#include <string>
#include <variant>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {

// The fixed argument of an authored call: none, or one plain value or object.
using PersistentArgument = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

// A call authored in content rather than code: a method, by name, of a target object (a game
// object: its components are searched for the method), with an optional fixed argument.
struct PersistentCall {
    Ref<Object> target;
    std::string method;
    PersistentArgument argument;
};

// Runs persistent calls. The layer that binds methods by name installs the runner; without one
// a call is dropped with a warning. Main thread.
class PersistentCalls {
public:
    using Runner = std::function<void(const PersistentCall&)>;

    // Returns the previous runner.
    static Runner SetRunner(Runner runner);
    // Calls nothing when the target is gone.
    static void Run(const PersistentCall& call);
};

}  // namespace engine
