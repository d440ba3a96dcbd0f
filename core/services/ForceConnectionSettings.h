#pragma once

#include <functional>
#include <optional>

namespace QvCore::Services {

// The remote settings group "forceConnectionSettings" (keys "showAfterXBoots",
// "showAfterXSessions", "showAfterXGames", "enabled"), as the connectivity manager reads it.
struct ForceConnectionSettings {
    int showAfterXBoots = 0;
    int showAfterXSessions = 0;
    int showAfterXGames = 0;
    bool enabled = false;
};

// Reads the group from the current remote settings at each call; nullopt when they carry none.
// The settings subsystem supplies it through the connectivity factory; an empty reader reads the
// settings document's own default, which has no such group.
using ForceConnectionSettingsReader = std::function<std::optional<ForceConnectionSettings>()>;

}  // namespace QvCore::Services
