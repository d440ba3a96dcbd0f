/*
 * Holds the list of per-subsystem flags and a separate console flag as a data asset, with both
 * fields registered for reflection.
 */
#pragma once

#include <string_view>
#include <vector>

#include "core/debug/DebuggerSetting.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/DataAsset.h"

namespace QvCore::Debug {

// The per-subsystem debug settings (authored data). By default one disabled entry for every tag,
// MAX_SYSTEMS included, sorted by tag name.
class DebuggerSettingsScriptable final : public engine::DataAsset {
    ENGINE_DATA_ASSET(DebuggerSettingsScriptable, "QvCore.Debug.DebuggerSettingsScriptable")
public:
    static constexpr std::string_view SCRIPTABLE_RESOURCES_PATH =
        "DebuggerSettings/DebuggerSettings";
    static constexpr bool DEFAULT_SYSTEM_VALUE = false;

    DebuggerSettingsScriptable();
    explicit DebuggerSettingsScriptable(std::vector<DebuggerSetting> debuggerSettings);

    // Gives the asset's own list, not a copy: a later SetAllEnabled shows through the reference,
    // which must not outlive the asset.
    const std::vector<DebuggerSetting>& DebuggerSettings() const { return m_debuggerSettings; }
    bool DebugConsoleEnabled() const { return m_debugConsoleEnabled; }
    // Changes the entries already in the list and adds none; the console flag stays as it was.
    void SetAllEnabled(bool value);

    static void Reflect(engine::TypeBuilder<DebuggerSettingsScriptable>& t) {
        t.Field("m_debuggerSettings", &DebuggerSettingsScriptable::m_debuggerSettings)
            .Field("m_debugConsoleEnabled", &DebuggerSettingsScriptable::m_debugConsoleEnabled);
    }

private:
    std::vector<DebuggerSetting> m_debuggerSettings;
    // Starts true, unlike the subsystem entries.
    bool m_debugConsoleEnabled = true;
};

}  // namespace QvCore::Debug
