/*
 * Decides whether play may start while the device is offline. CheckCanPlay runs through a chain of
 * conditions, and the first one that does not hold lets play go on; only when all hold is the
 * pop-up shown and play refused. The pop-up template comes from the core UI, the limits from the
 * settings reader and the counts from the use statistics, each fetched during the call.
 */
#include "core/connectivity/NetworkSettingsManager.h"

#include <utility>

#include "core/connectivity/PopUpForceConnection.h"
#include "core/facade/Umbrella.h"
#include "core/ui/CoreUI.h"
#include "engine/log/Log.h"

namespace QvCore::Connectivity {

NetworkSettingsManager::NetworkSettingsManager(
    Services::ForceConnectionSettingsReader settingsReader)
    : m_settingsReader(std::move(settingsReader)) {}

std::shared_ptr<Services::INetworkSettingsManager> NetworkSettingsManager::CreateForStartup(
    engine::Ref<engine::Component> coreUIInterface,
    Services::ForceConnectionSettingsReader settingsReader) {
    auto manager = std::make_shared<NetworkSettingsManager>(std::move(settingsReader));
    manager->Initialise(std::move(coreUIInterface));
    return manager;
}

void NetworkSettingsManager::Initialise(engine::Ref<engine::Component> coreUIInterface) {
    m_delegate = std::move(coreUIInterface);
    m_settings = std::make_unique<NetworkSettings>();
}

bool NetworkSettingsManager::IsInAirplaneMode() {
    // Before Initialise there is no query object, and the device then counts as online.
    return m_settings && m_settings->IsAirplaneMode();
}

bool NetworkSettingsManager::CheckCanPlay(std::function<void()> closeCallback) {
    if (!IsInAirplaneMode()) {
        return true;
    }
    // The reference is kept as a plain component, so the cast finds the interface; it yields null
    // for a null pointer or for a component that is no IDelegate.
    auto* delegate = dynamic_cast<UI::CoreUI::IDelegate*>(m_delegate.Get());
    const engine::GameObject* popUpTemplate =
        delegate ? delegate->GetForceConnectionPopUp() : nullptr;
    if (!popUpTemplate) {
        return true;
    }
    // The reader is asked on each call that gets this far. An empty one must not be called, since
    // an empty std::function throws.
    const std::optional<Services::ForceConnectionSettings> settings =
        m_settingsReader ? m_settingsReader() : std::nullopt;
    if (!settings || !settings->enabled) {
        return true;
    }
    Services::IUseStatsManager* useStats = Umbrella::Core().GetUseStats();
    if (!useStats || !AreForceConnectionThresholdsReached(*settings, *useStats)) {
        return true;
    }
    // A pop-up that cannot be shown would never call closeCallback back: play on instead.
    if (!UI::PopUpBase::ShowPopup<UI::PopUpForceConnection>(*popUpTemplate,
                                                            std::move(closeCallback))) {
        engine::Log::Error(
            "NetworkSettingsManager: the force-connection pop-up could not be shown (no "
            "current canvas, or no PopUpForceConnection on the template); play goes on");
        return true;
    }
    // From here the pop-up holds closeCallback; the earlier returns drop it without calling it.
    return false;
}

// Equality is enough, but one low count blocks the pop-up: with thresholds of 3 plays, 2 boots and
// 2 sessions, counts of 3, 2 and 1 give false.
bool AreForceConnectionThresholdsReached(const Services::ForceConnectionSettings& settings,
                                         Services::IUseStatsManager& useStats) {
    return useStats.GetTotalNumberOfPlays() >= settings.showAfterXGames &&
           useStats.GetNumberOfBoots() >= settings.showAfterXBoots &&
           useStats.GetNumberOfSessions() >= settings.showAfterXSessions;
}

}  // namespace QvCore::Connectivity
