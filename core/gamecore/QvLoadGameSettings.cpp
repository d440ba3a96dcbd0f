/*
 * Runs a countdown alongside a subscription to the settings-updated event, and lets go of the game
 * core when either one fires. Start registers the component, subscribes and picks the wait; Update
 * then spends that wait frame by frame. Both endings report first and unregister last. The timeout
 * source and event factory are shared by all instances, so they take effect only if installed
 * before they are read.
 */
#include "core/gamecore/QvLoadGameSettings.h"

#include <algorithm>

#include "core/events/GameSettingsEvents.h"
#include "core/facade/Umbrella.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

namespace QvGameCore::LoadGame {
namespace {

// A function-local static is built on first use, so a source can be installed whatever the order
// in which other statics are initialised.
QvLoadGameSettings::SubsequentBootTimeoutSource& InstalledTimeoutSource() {
    static QvLoadGameSettings::SubsequentBootTimeoutSource s_source;
    return s_source;
}

QvLoadGameSettings::GameLoadedEventFactory& InstalledEventFactory() {
    static QvLoadGameSettings::GameLoadedEventFactory s_factory;
    return s_factory;
}

}  // namespace

void QvLoadGameSettings::SetSubsequentBootTimeoutSource(SubsequentBootTimeoutSource source) {
    InstalledTimeoutSource() = std::move(source);
}

void QvLoadGameSettings::SetGameLoadedEventFactory(GameLoadedEventFactory factory) {
    InstalledEventFactory() = std::move(factory);
}

QvCore::Events::Event<>& QvLoadGameSettings::OnTimerRunOut() {
    static QvCore::Events::Event<> s_event;
    return s_event;
}

int QvLoadGameSettings::BootCount() {
    QvCore::Services::IUseStatsManager* useStats = QvCore::Umbrella::Core().GetUseStats();
    return useStats ? useStats->GetNumberOfBoots() : 0;
}

// A missing stats service counts as 0 boots and so gets the first-boot wait. With boot count 2 and
// a source that returns 700, the result is 0.7 s.
float QvLoadGameSettings::ChooseWaitSeconds(int bootCount) {
    if (bootCount < 2) {
        return static_cast<float>(TIME_WAIT_MS_FIRST_BOOT) / 1000.0f;
    }
    const SubsequentBootTimeoutSource& source = InstalledTimeoutSource();
    const std::optional<int> configured = source ? source() : std::nullopt;
    return static_cast<float>(configured.value_or(TIME_WAIT_MS_OTHER_BOOT)) / 1000.0f;
}

void QvLoadGameSettings::Start() {
    // Registering comes before subscribing, so a settings event cannot try to remove an entry that
    // has not been added yet.
    QvCore::Umbrella::GameCore().RegisterObject(this);
    QvCore::Events::Event<>& updated = QvGameSettings::GameSettingsEvents::GameSettingsUpdated();
    m_settingsSubscription = QvCore::Events::ScopedSubscription(
        updated, updated.Subscribe([self = engine::Ref<QvLoadGameSettings>(this)] {
            if (self) {
                self->SettingsReceived();
            }
        }));
    m_timeRemaining = ChooseWaitSeconds(BootCount());
    s_loadingStartTime = engine::WallClock::NowMilliseconds();
}

void QvLoadGameSettings::Update() {
    if (m_timeRemaining <= 0.0f) {
        return;
    }
    // The cap keeps one long stall from using up the wait: a 2 s hitch costs 1/30 s, so a 2.5 s
    // wait lasts about 75 frames or more.
    m_timeRemaining -= std::min(engine::Time::UnscaledDeltaTime(), MAX_FRAME_SECONDS);
    if (m_timeRemaining <= 0.0f) {
        m_timeRemaining = 0.0f;
        TimerRunOut();
    }
}

void QvLoadGameSettings::TimerRunOut() {
    // Unregistering comes last because it can make the load manager destroy the screen that
    // carries this component.
    ReportGameLoaded(false);
    OnTimerRunOut().Raise();
    QvCore::Umbrella::GameCore().UnregisterObject(this);
}

void QvLoadGameSettings::SettingsReceived() {
    ReportGameLoaded(true);
    QvCore::Umbrella::GameCore().UnregisterObject(this);
}

void QvLoadGameSettings::ReportGameLoaded(bool settingsReceived) {
    if (const GameLoadedEventFactory& factory = InstalledEventFactory()) {
        QvCore::Umbrella::Analytics().AddEvent(factory(BootCount(), settingsReceived));
    }
}

void QvLoadGameSettings::OnDestroy() {
    QvCore::Utils::BaseBehaviour::OnDestroy();
    m_settingsSubscription.Reset();
}

}  // namespace QvGameCore::LoadGame
