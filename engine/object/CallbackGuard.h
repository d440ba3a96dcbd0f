#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/object/Component.h"

namespace engine::detail {

// Runs one engine callback of a component; an exception is logged with the callback's name and
// the component's type, and the frame goes on with the next one. The type is read before the
// call: a component may destroy itself and then throw.
template <class Call>
void GuardedCallback(const Component& component, const char* callback, Call call) {
    const std::string_view type = component.GetTypeName();
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error(std::string(callback) + " of " + std::string(type) + " failed: " + error.what());
    } catch (...) {
        Log::Error(std::string(callback) + " of " + std::string(type) + " failed");
    }
}

}  // namespace engine::detail
