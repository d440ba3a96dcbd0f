#pragma once

#include <functional>
#include <string>

#include "core/ui/PopUpBase.h"
#include "core/ui/UIAnimator.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace QvUserInterface {

// The settings pop-up: switches for sound effects (not music) and haptics, whose values live in
// the audio and haptics services; the haptics row shows only where haptics are supported. Its
// feedback button opens a mail to the support address (the player id in the body) when the
// device is online, else the information pop-up; its privacy button opens the remote settings'
// privacy policy link. Links go through the engine's URL opener. Each opening reads the switches
// anew. Main thread.
class PopUpSettings final : public QvCore::UI::PopUpBase {
    ENGINE_COMPONENT(PopUpSettings, "QvUserInterface.PopUpSettings")
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Popups/PopUpSettings";
    static constexpr const char* ANIM_SLIDEON = "SlideOn";
    static constexpr const char* ANIM_SLIDEOFF = "SlideOff";
    static constexpr const char* ANIM_ON = "On";
    static constexpr const char* ANIM_OFF = "Off";

    // Where the privacy policy link is read at each press; empty text (or no source): no link.
    using LinkSource = std::function<std::string()>;
    static void SetPrivacyPolicyLinkSource(LinkSource source);

    PopUpSettings() = default;
    // The template's objects.
    PopUpSettings(const PopUpSettings& other);

    static void Reflect(engine::TypeBuilder<PopUpSettings>& t);

    // The switches as their services hold them, without sliding.
    void ConfigureSound();
    void ConfigureHaptic();
    void ConfigureFeedback() {}
    void ConfigurePrivacyPolicy() {}

    void OnSoundTogglePressed();
    void OnHapticTogglePressed();
    void OnClosePressed();
    void OnEmailPressed();
    void OnPrivacyPolicyPressed();
    // Opens "mailto:" + recipient + "?subject=" + subject + "&body=" + body, the subject naming
    // the game and the body carrying the player id, both escaped.
    void CreateEmail();

protected:
    void Start() override;

private:
    static void PlaySlide(QvCore::UI::UIAnimator* toggle, bool enabled);

    engine::Ref<QvCore::UI::UIAnimator> m_soundToggle;
    engine::Ref<engine::GameObject> m_hapticToggleGroup;
    engine::Ref<QvCore::UI::UIAnimator> m_hapticToggle;
    engine::Ref<engine::GameObject> m_feedbackButton;
    engine::Ref<engine::GameObject> m_privacyPolicyButton;
};

// The settings button of the game's pages: opens the settings pop-up.
class SettingsButton final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(SettingsButton, "QvUserInterface.SettingsButton")
public:
    SettingsButton() = default;
    SettingsButton(const SettingsButton& other) : BaseBehaviour(other) {}

    static void Reflect(engine::TypeBuilder<SettingsButton>& t) {
        t.Method("OnPress", &SettingsButton::OnPress);
    }

    void OnPress();
};

}  // namespace QvUserInterface
