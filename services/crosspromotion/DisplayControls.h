#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace QvXPromo {

// The display's policy button: each press shows or hides the policy panel. Main thread.
class InfoButtonController final : public engine::Behaviour {
    ENGINE_COMPONENT(InfoButtonController, "QvXPromo.InfoButtonController")
public:
    InfoButtonController() = default;
    InfoButtonController(const InfoButtonController&) = default;

    static void Reflect(engine::TypeBuilder<InfoButtonController>& t) {
        t.Field("m_policyObject", &InfoButtonController::m_policyObject)
            .Field("m_policyClickButton", &InfoButtonController::m_policyClickButton)
            .Method("OpenPolicy", &InfoButtonController::OpenPolicy);
    }

    void OpenPolicy();
    engine::GameObject* GetPolicyClickButton() const { return m_policyClickButton.Get(); }
    bool IsPolicyEnabled() const { return m_policyIsEnabled; }

    engine::Ref<engine::GameObject> m_policyObject;
    engine::Ref<engine::GameObject> m_policyClickButton;

private:
    bool m_policyIsEnabled = false;
};

// The display's sound button: each press swaps the on and off icons and raises
// OnAudioButtonClickedEvent with the new state. Main thread.
class AdAudioController final : public engine::Behaviour {
    ENGINE_COMPONENT(AdAudioController, "QvXPromo.AdAudioController")
public:
    AdAudioController() = default;
    AdAudioController(const AdAudioController&) = default;

    static void Reflect(engine::TypeBuilder<AdAudioController>& t) {
        t.Field("m_AudioOnGB", &AdAudioController::m_AudioOnGB)
            .Field("m_AudioOffGB", &AdAudioController::m_AudioOffGB)
            .Field("m_isAudioEnabled", &AdAudioController::m_isAudioEnabled)
            .Method("ToggleAudio", &AdAudioController::ToggleAudio);
    }

    void ToggleAudio();

    engine::Ref<engine::GameObject> m_AudioOnGB;
    engine::Ref<engine::GameObject> m_AudioOffGB;
    bool m_isAudioEnabled = true;
};

}  // namespace QvXPromo
