#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/events/Event.h"
#include "core/services/AnalyticsServices.h"
#include "core/utils/BaseBehaviour.h"

namespace QvGameCore::LoadGame {

// The bounded wait for the remote settings, on the loading screen. From its first frame it
// holds the load manager and counts down in real time, at most 1/30 s per frame: 2.5 s while the
// boot count is below 2, else the settings' timeout on later boots (1 s without one). It lets go
// of the load manager when the settings arrive or when the wait runs out (then OnTimerRunOut is
// raised once); each outcome is reported as a game-loaded analytics event. Main thread.
class QvLoadGameSettings final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(QvLoadGameSettings, "QvGameCore.LoadGame.QvLoadGameSettings")
public:
    static constexpr int TIME_WAIT_MS_FIRST_BOOT = 2500;
    static constexpr int TIME_WAIT_MS_OTHER_BOOT = 1000;
    static constexpr float MAX_FRAME_SECONDS = 1.0f / 30.0f;

    // The settings' `loadGameSettings.timeoutOnSubsequentBoots` in ms; nullopt without that group.
    using SubsequentBootTimeoutSource = std::function<std::optional<int>()>;
    // Makes the analytics side's game-loaded event.
    using GameLoadedEventFactory = std::function<std::shared_ptr<QvCore::Services::ClosedSchema>(
        int bootCount, bool settingsReceived)>;

    // Installed by the program (empty: 1 s on later boots, no event). Main thread.
    static void SetSubsequentBootTimeoutSource(SubsequentBootTimeoutSource source);
    static void SetGameLoadedEventFactory(GameLoadedEventFactory factory);

    static QvCore::Events::Event<>& OnTimerRunOut();
    // Epoch ms at which the wait started; -1 before.
    static std::int64_t LoadingStartTime() { return s_loadingStartTime; }

    QvLoadGameSettings() = default;
    // The copy waits on its own.
    QvLoadGameSettings(const QvLoadGameSettings& other) : QvCore::Utils::BaseBehaviour(other) {}

    float GetTimeRemaining() const { return m_timeRemaining; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static int BootCount();
    static float ChooseWaitSeconds(int bootCount);
    void TimerRunOut();
    void SettingsReceived();
    void ReportGameLoaded(bool settingsReceived);

    static inline std::int64_t s_loadingStartTime = -1;

    float m_timeRemaining = 0.0f;
    QvCore::Events::ScopedSubscription m_settingsSubscription;
};

}  // namespace QvGameCore::LoadGame
