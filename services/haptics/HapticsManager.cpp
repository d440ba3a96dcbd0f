/*
 * Turns requests and control presses into device feedback. AddTo creates the component and its
 * back-end, Awake subscribes to presses, and a qualifying press goes out through the facade as a
 * normal trigger. Single pulses and bursts both pass through Trigger, which is where support and
 * the player's switch are enforced.
 */
#include "services/haptics/HapticsManager.h"

#include <random>

#include "core/facade/Umbrella.h"
#include "engine/math/Random.h"
#include "engine/routine/Waits.h"
#include "engine/ui/EventSystem.h"
#include "services/analytics/SystemSchemas.h"
#include "services/haptics/HapticsAndroid.h"

namespace QvHaptics::Haptics {

engine::Ref<QvCore::Services::IHapticsManager> HapticsManager::AddTo(engine::GameObject& host) {
    // If the component cannot be added, the returned reference is empty and nothing is
    // initialised.
    HapticsManager* manager = host.AddComponent<HapticsManager>();
    if (manager) {
        manager->Initialise();
    }
    return engine::Ref<QvCore::Services::IHapticsManager>(manager);
}

void HapticsManager::Awake() {
    // The handler captures this, so the connection must be dropped in OnDestroy before the object
    // goes away.
    m_pressConnection = engine::EventSystem::SelectablePressed().Connect(
        [this](const engine::SelectablePress& press) { OnSelectablePressed(press); });
}

void HapticsManager::OnDestroy() {
    engine::EventSystem::SelectablePressed().Disconnect(m_pressConnection);
    m_pressConnection = 0;
    QvCore::Utils::BaseBehaviour::OnDestroy();
}

void HapticsManager::Initialise() {
    m_haptics = std::make_unique<HapticsAndroid>();
    m_supported = m_haptics->IsSupported();
}

bool HapticsManager::GetEnabled() {
    return QvCore::Umbrella::Core().GetBool(HAPTIC_ENABLED_KEY, true);
}

void HapticsManager::SetEnabled(bool enabled) {
    QvCore::Umbrella::Core().SetBool(HAPTIC_ENABLED_KEY, enabled);
    QvCore::Umbrella::Analytics().AddEvent(
        QvAnalytics::Analytics::PlayerInteractionSchema::Toggled(HAPTICS_CONTEXT, enabled));
}

void HapticsManager::Trigger(HapticType type) {
    // The saved switch is checked last, so it is not read on a device without support.
    if (m_haptics && m_supported && GetEnabled()) {
        m_haptics->Trigger(static_cast<int>(type));
    }
}

void HapticsManager::TriggerBurst(int amount, float timeBetween, HapticType type, bool useRealTime,
                                  std::function<void()> onComplete) {
    StartRoutine(PlayBurstSequence(amount, timeBetween, type, useRealTime, std::move(onComplete)));
}

// The parameters are taken by value so that the coroutine owns them, the callback included, while
// it is suspended.
engine::Routine HapticsManager::PlayBurstSequence(int amount, float timeBetween, HapticType type,
                                                  bool useRealTime,
                                                  std::function<void()> onComplete) {
    std::mt19937 generator(engine::Random::NextUInt32());
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Trigger checks the switch on each pass, so turning it off during a burst silences the
    // remaining pulses, but the waits and onComplete still run.
    for (int i = 0; i < amount; ++i) {
        Trigger(type);
        // With timeBetween 0.2 and a draw of 0.5, the wait is 0.1 seconds.
        const float seconds = timeBetween * static_cast<float>(unit(generator));
        if (useRealTime) {
            co_await engine::WaitForSecondsRealtime(seconds);
        } else {
            co_await engine::WaitForSeconds(seconds);
        }
    }
    if (onComplete) {
        onComplete();
    }
}

void HapticsManager::OnSelectablePressed(const engine::SelectablePress& press) {
    if (press.pointerId == PRIMARY_POINTER_ID && press.tag != DONT_TRIGGER_HAPTIC_TAG &&
        GetEnabled()) {
        QvCore::Umbrella::Haptics().Trigger(HapticType::SELECTION);
    }
}

}  // namespace QvHaptics::Haptics
