/*
 * Builds the list of per-subsystem flags and switches them together.
 */
#include "core/debug/DebuggerSettingsScriptable.h"

#include <algorithm>

namespace QvCore::Debug {

DebuggerSettingsScriptable::DebuggerSettingsScriptable() {
    for (const auto& entry : SystemNames()) {
        m_debuggerSettings.emplace_back(entry.value, DEFAULT_SYSTEM_VALUE);
    }
    // Sorts by name, not by value: ADS comes first, though SERVER has the lowest value.
    std::ranges::sort(m_debuggerSettings, {}, &DebuggerSetting::SystemName);
}

// Keeps the given list as it is, neither sorted nor completed with absent tags.
DebuggerSettingsScriptable::DebuggerSettingsScriptable(
    std::vector<DebuggerSetting> debuggerSettings)
    : m_debuggerSettings(std::move(debuggerSettings)) {}

void DebuggerSettingsScriptable::SetAllEnabled(bool value) {
    for (DebuggerSetting& setting : m_debuggerSettings) {
        setting.SetIsEnabled(value);
    }
}

}  // namespace QvCore::Debug
