#pragma once

#include <functional>
#include <memory>

#include "core/connectivity/NetworkSettings.h"
#include "core/services/CoreServices.h"
#include "core/services/ForceConnectionSettings.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace QvCore::Connectivity {

// Tells whether the device is offline and, when the remote settings ask for it, stops offline
// play with the force-connection pop-up until the device is back online. Made by the start-up
// object; game code reaches it through the facade (Vorlane::CheckCanPlay,
// Umbrella::Core().CheckForConnectionToPlay). Lives for the whole run. Main thread only.
class NetworkSettingsManager final : public Services::INetworkSettingsManager {
public:
    // settingsReader empty: the remote settings carry no force-connection group.
    explicit NetworkSettingsManager(Services::ForceConnectionSettingsReader settingsReader = {});

    // The start-up step: a manager initialised with the scene's core UI interface.
    static std::shared_ptr<Services::INetworkSettingsManager> CreateForStartup(
        engine::Ref<engine::Component> coreUIInterface,
        Services::ForceConnectionSettingsReader settingsReader = {});

    // Keeps the core UI interface (the source of the pop-up template; may be empty) and makes
    // the platform query.
    void Initialise(engine::Ref<engine::Component> coreUIInterface);
    NetworkSettings* Settings() const { return m_settings.get(); }

    bool IsInAirplaneMode() override;
    // True when play may go on: online, no pop-up template, no enabled settings group, a use
    // count still below its threshold, or a pop-up that cannot be shown (logged). Otherwise
    // shows the force-connection pop-up, which closes itself once the device is online and then
    // runs closeCallback, and answers false.
    bool CheckCanPlay(std::function<void()> closeCallback) override;

private:
    Services::ForceConnectionSettingsReader m_settingsReader;
    std::unique_ptr<NetworkSettings> m_settings;
    engine::Ref<engine::Component> m_delegate;
};

// Whether every use count (total plays, boots, sessions) has reached the group's threshold.
bool AreForceConnectionThresholdsReached(const Services::ForceConnectionSettings& settings,
                                         Services::IUseStatsManager& useStats);

}  // namespace QvCore::Connectivity
