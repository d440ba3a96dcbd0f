#pragma once

#include <functional>
#include <memory>

#include "core/services/PlayerServices.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "services/haptics/HapticsBase.h"

namespace QvHaptics::Haptics {

// Short vibrations when game code asks for them and when the player presses an interface
// control, on the device's back-end, while the saved switch "haptic_enabled" (default on) is on
// and the device supports them. Lives on the persistent object "Haptics" made at start-up; game
// code reaches it through the facade. Main thread only.
class HapticsManager final : public QvCore::Utils::BaseBehaviour,
                             public QvCore::Services::IHapticsManager {
    ENGINE_COMPONENT(HapticsManager, "QvHaptics.Haptics.HapticsManager")
public:
    using HapticType = QvCore::Services::HapticType;

    static constexpr const char* HAPTIC_ENABLED_KEY = "haptic_enabled";
    static constexpr const char* DONT_TRIGGER_HAPTIC_TAG = "DontTriggerHaptic";
    // What the switch's analytics event names.
    static constexpr const char* HAPTICS_CONTEXT = "Haptics";
    // The first finger, or the left mouse button.
    static constexpr int PRIMARY_POINTER_ID = 0;

    // The start-up step: a manager on `host`, initialised.
    static engine::Ref<QvCore::Services::IHapticsManager> AddTo(engine::GameObject& host);

    HapticsManager() = default;
    // A copy has no back-end until it is initialised.
    HapticsManager(const HapticsManager& other) : QvCore::Utils::BaseBehaviour(other) {}

    // Makes the device's back-end and keeps its answer to IsSupported.
    void Initialise();

    bool GetSupported() override { return m_supported; }
    // The save value, read at every call.
    bool GetEnabled() override;
    // Saves the switch and logs its "Haptics" TOGGLED event (1 on, 0 off).
    void SetEnabled(bool enabled) override;
    // The back-end's feedback, when there is one, it is supported and the switch is on.
    void Trigger(HapticType type) override;
    // amount triggers, each followed by a wait of timeBetween x r seconds (r drawn anew from
    // [0, 1), real or scaled time), then onComplete; at once for an amount of 0 or less.
    void TriggerBurst(int amount, float timeBetween, HapticType type, bool useRealTime,
                      std::function<void()> onComplete) override;

    // A press of a selectable interface control by the primary pointer: SELECTION through the
    // facade, unless the switch is off or the control carries the tag "DontTriggerHaptic". The
    // manager listens to the event system's presses from its wake to its destruction.
    void OnSelectablePressed(const engine::SelectablePress& press);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine PlayBurstSequence(int amount, float timeBetween, HapticType type,
                                      bool useRealTime, std::function<void()> onComplete);

    std::unique_ptr<HapticsBase> m_haptics;
    bool m_supported = false;
    engine::Signal<const engine::SelectablePress&>::Connection m_pressConnection = 0;
};

}  // namespace QvHaptics::Haptics
