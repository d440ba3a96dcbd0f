#pragma once

#include <memory>

// The remote settings document, defined with the settings manager.
namespace QvGameSettings::GameSettings {
class GameSettings;
}

namespace QvCore::Services {

// What the facade and the start-up object need of the remote settings. Main thread only.
class IGameSettingsManager {
public:
    virtual ~IGameSettingsManager() = default;
    // The current settings document, or nullptr.
    virtual std::shared_ptr<QvGameSettings::GameSettings::GameSettings> GetGameSettings() = 0;
    virtual void DoOnApplicationPause(bool pause) = 0;
};

}  // namespace QvCore::Services
