/*
 * Pairs one subsystem tag with an on/off flag in a small value type, whose two fields are
 * registered for reflection by name.
 */
#pragma once

#include <string_view>

#include "core/debug/SharedSystems.h"
#include "engine/reflect/TypeBuilder.h"

namespace QvCore::Debug {

// Whether one subsystem's messages are logged.
class DebuggerSetting {
public:
    using Systems = SharedSystems::Systems;

    // An entry made without arguments is SERVER, switched off, from the member initializers below.
    DebuggerSetting() = default;
    DebuggerSetting(Systems debugSystem, bool isEnabled)
        : m_debugSystem(debugSystem), m_isEnabled(isEnabled) {}

    Systems DebugSystem() const { return m_debugSystem; }
    void SetDebugSystem(Systems system) { m_debugSystem = system; }
    bool IsEnabled() const { return m_isEnabled; }
    void SetIsEnabled(bool enabled) { m_isEnabled = enabled; }
    // The tag's enumeration name ("WEB_IMAGE").
    std::string_view SystemName() const { return SharedSystems::Name(m_debugSystem); }
    DebuggerSetting Clone() const { return *this; }

    // The strings are the registered field names, so renaming a member alone does not rename its
    // field.
    static void Reflect(engine::TypeBuilder<DebuggerSetting>& t) {
        t.Field("m_debugSystem", &DebuggerSetting::m_debugSystem)
            .Field("m_isEnabled", &DebuggerSetting::m_isEnabled);
    }

private:
    Systems m_debugSystem = Systems::SERVER;
    bool m_isEnabled = false;
};

}  // namespace QvCore::Debug
