#pragma once

#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/object/Component.h"

namespace engine::detail {

// Runs one engine callback of a component; an exception is logged with the callback's name and
// the component's type, and the frame goes on with the next one.
template <class Call>
void GuardedCallback(const Component& component, const char* callback, Call call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error(std::string(callback) + " of " + std::string(component.GetTypeName()) +
                   " failed: " + error.what());
    } catch (...) {
        Log::Error(std::string(callback) + " of " + std::string(component.GetTypeName()) +
                   " failed");
    }
}

}  // namespace engine::detail
