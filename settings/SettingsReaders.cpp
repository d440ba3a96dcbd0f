/*
 * Reads single values out of the current settings document for framework code that knows nothing
 * of its groups. Each reader goes through the settings manager, so a call may also start a
 * background request, and a missing document or group gives nullopt or an empty string.
 */
#include "settings/SettingsReaders.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/facade/Umbrella.h"
#include "settings/GameSettings.h"

namespace QvGameSettings::Readers {

std::optional<int> SubsequentBootTimeout() {
    const auto settings = QvCore::Umbrella::GameSettings().GetGameSettings();
    if (!settings || !settings->loadGameSettings) {
        return std::nullopt;
    }
    const std::int64_t timeout = settings->loadGameSettings->timeoutOnSubsequentBoots;
    // Clamped in 64 bits before narrowing: -5 becomes 0 and 3000000000 becomes 2147483647, where a
    // bare cast would not keep the value.
    return static_cast<int>(std::clamp<std::int64_t>(timeout, 0, std::numeric_limits<int>::max()));
}

std::optional<QvCore::Services::ForceConnectionSettings> ForceConnection() {
    const auto settings = QvCore::Umbrella::GameSettings().GetGameSettings();
    if (!settings || !settings->forceConnectionSettings) {
        return std::nullopt;
    }
    const GameSettings::ForceConnectionSettings& group = *settings->forceConnectionSettings;
    // Filled by position, so the order here must follow the service struct's own.
    return QvCore::Services::ForceConnectionSettings{
        group.showAfterXBoots, group.showAfterXSessions, group.showAfterXGames, group.enabled};
}

std::string StoreLink() {
    const auto settings = QvCore::Umbrella::GameSettings().GetGameSettings();
    return settings && settings->links ? settings->links->appstoreAndroidURL : std::string();
}

}  // namespace QvGameSettings::Readers
