/*
 * Connects the settings pop-up to the audio, haptics and link services. The pop-up stores no
 * switch values: a press reads the service's value, writes back the opposite and animates the
 * toggle to match. Start shows the current values with the plain on and off animations, while
 * presses use the sliding ones. Feedback and privacy links both end in OpenSettingsLink, but the
 * privacy link, which comes from a replaceable source, has to pass a scheme check first.
 */
#include "game/popups/PopUpSettings.h"

#include "core/facade/Umbrella.h"
#include "core/facade/Vorlane.h"
#include "core/utils/MailLink.h"
#include "engine/device/Reachability.h"
#include "engine/log/Log.h"
#include "engine/net/NetSystem.h"
#include "engine/net/UrlOpener.h"
#include "services/audio/AudioSoundList.h"

namespace QvUserInterface {
namespace {

using QvCore::Umbrella;

// The source is a function-local static, built on first use, so it can be set before any pop-up
// exists and is shared by every pop-up. It stays empty until SetPrivacyPolicyLinkSource is called.
PopUpSettings::LinkSource& PrivacyPolicySource() {
    static PopUpSettings::LinkSource source;
    return source;
}

enum class InterfaceSound { Positive, Negative };

// An interface sound of the audio service's list, forced, on the sound-effects channel.
void PlayInterfaceSound(InterfaceSound sound) {
    const QvAudio::AudioSoundList* sounds = Umbrella::Audio().AudioSoundList();
    // Without a sound list the request is dropped, so callers need no check of their own.
    if (!sounds) {
        return;
    }
    Umbrella::Audio().PlaySFX(
        sound == InterfaceSound::Positive ? &sounds->ButtonPositive : &sounds->ButtonNegative, 0,
        true, false, {}, QvCore::Services::CHANNEL_SFX, 1.0f);
}

InterfaceSound SoundFor(bool enabled) {
    return enabled ? InterfaceSound::Positive : InterfaceSound::Negative;
}

// Jumps to a state without sliding; a template without the toggle is accepted.
void PlayToggleState(QvCore::UI::UIAnimator* toggle, bool enabled) {
    if (toggle) {
        toggle->PlayAnimation(enabled ? PopUpSettings::ANIM_ON : PopUpSettings::ANIM_OFF);
    }
}

void OpenSettingsLink(const std::string& link) {
    engine::NetSystem* net = engine::NetSystem::Current();
    // Without a net system the press has no effect beyond this warning.
    if (!net) {
        engine::Log::Warning("settings: no URL opener; the link stays closed");
        return;
    }
    net->GetUrlOpener().Open(link);
}

}  // namespace

void PopUpSettings::SetPrivacyPolicyLinkSource(LinkSource source) {
    PrivacyPolicySource() = std::move(source);
}

// Copies the template's references and nothing else, as the switch values live in the services. A
// new reference field has to be added here and in Reflect, or copies will lack it.
PopUpSettings::PopUpSettings(const PopUpSettings& other)
    : PopUpBase(other),
      m_soundToggle(other.m_soundToggle),
      m_hapticToggleGroup(other.m_hapticToggleGroup),
      m_hapticToggle(other.m_hapticToggle),
      m_feedbackButton(other.m_feedbackButton),
      m_privacyPolicyButton(other.m_privacyPolicyButton) {}

void PopUpSettings::Reflect(engine::TypeBuilder<PopUpSettings>& t) {
    t.Field("m_soundToggle", &PopUpSettings::m_soundToggle)
        .Field("m_hapticToggleGroup", &PopUpSettings::m_hapticToggleGroup)
        .Field("m_hapticToggle", &PopUpSettings::m_hapticToggle)
        .Field("m_feedbackButton", &PopUpSettings::m_feedbackButton)
        .Field("m_privacyPolicyButton", &PopUpSettings::m_privacyPolicyButton)
        .Method("OnSoundTogglePressed", &PopUpSettings::OnSoundTogglePressed)
        .Method("OnHapticTogglePressed", &PopUpSettings::OnHapticTogglePressed)
        .Method("OnClosePressed", &PopUpSettings::OnClosePressed)
        .Method("OnEmailPressed", &PopUpSettings::OnEmailPressed)
        .Method("OnPrivacyPolicyPressed", &PopUpSettings::OnPrivacyPolicyPressed);
}

void PopUpSettings::Start() {
    ConfigureSound();
    ConfigureHaptic();
    PlayInterfaceSound(InterfaceSound::Positive);
}

void PopUpSettings::ConfigureSound() {
    if (m_soundToggle) {
        PlayToggleState(m_soundToggle.Get(), Umbrella::Audio().SFXEnabled());
    }
}

// The row is switched on or off before the toggle's visibility is tested, because
// IsActiveInHierarchy depends on it. The animation is played only on a toggle that is really
// showing; on an unsupported device the row is hidden and the toggle left alone.
void PopUpSettings::ConfigureHaptic() {
    const bool supported = Umbrella::Haptics().GetSupported();
    if (engine::GameObject* row = m_hapticToggleGroup.Get()) {
        row->SetActive(supported);
    }
    QvCore::UI::UIAnimator* toggle = m_hapticToggle.Get();
    if (supported && toggle && toggle->GetGameObject()->IsActiveInHierarchy()) {
        PlayToggleState(toggle, Umbrella::Haptics().GetEnabled());
    }
}

// The sound follows the new state even when the toggle is missing, so the press still gets an
// answer.
void PopUpSettings::PlaySlide(QvCore::UI::UIAnimator* toggle, bool enabled) {
    if (toggle) {
        toggle->PlayAnimation(enabled ? ANIM_SLIDEON : ANIM_SLIDEOFF);
    }
    PlayInterfaceSound(SoundFor(enabled));
}

void PopUpSettings::OnSoundTogglePressed() {
    const bool enabled = !Umbrella::Audio().SFXEnabled();
    // The setting changes before PlaySlide asks for its sound. Switching off therefore requests
    // the negative sound with effects already disabled, which is why PlayInterfaceSound passes its
    // forced flag.
    Umbrella::Audio().SetSFXEnabled(enabled);
    PlaySlide(m_soundToggle.Get(), enabled);
}

void PopUpSettings::OnHapticTogglePressed() {
    // Starts from the service's value rather than from what the toggle shows, so a change made
    // elsewhere is not undone by mistake.
    const bool enabled = !Umbrella::Haptics().GetEnabled();
    Umbrella::Haptics().SetEnabled(enabled);
    PlaySlide(m_hapticToggle.Get(), enabled);
}

void PopUpSettings::OnClosePressed() {
    Close(true);
    PlayInterfaceSound(InterfaceSound::Negative);
}

void PopUpSettings::OnEmailPressed() {
    // Reachability only tells whether there is a network, not whether a mail can be sent. Offline,
    // the information pop-up takes the place of the mail.
    if (engine::Reachability::Internet() != engine::NetworkReachability::NotReachable) {
        CreateEmail();
        PlayInterfaceSound(InterfaceSound::Positive);
        return;
    }
    Umbrella::Core().ShowPopUpInfo();
    PlayInterfaceSound(InterfaceSound::Negative);
}

void PopUpSettings::OnPrivacyPolicyPressed() {
    const LinkSource& source = PrivacyPolicySource();
    // The source is asked at each press, so a link that arrives while the pop-up is open is used.
    // An unset source is tested first, as calling an empty std::function throws.
    const std::string link = source ? source() : std::string();
    if (link.empty()) {
        return;
    }
    // The text comes from outside this class, so only https goes on to the opener; an "http" or
    // "mailto" link ends here with a warning.
    if (engine::UrlScheme(link) != "https") {
        engine::Log::Warning("settings: the privacy policy link is not an https address");
        return;
    }
    OpenSettingsLink(link);
}

// The game name is itself a localised text, looked up first and put into the subject. The player
// id is read from the server service at the time of the press.
void PopUpSettings::CreateEmail() {
    OpenSettingsLink(QvCore::Utils::MailLink(
        Vorlane::GetLocalisedText("SettingsScreen.EmailRecipient"),
        Vorlane::GetLocalisedText("SettingsScreen.EmailSubject",
                                  {Vorlane::GetLocalisedText("Generic.GameName")}),
        Vorlane::GetLocalisedText("SettingsScreen.EmailBody", {Umbrella::Server().GetPlayerID()})));
}

void SettingsButton::OnPress() {
    QvCore::UI::PopUpBase::ShowPopup<PopUpSettings>(PopUpSettings::PREFAB_NAME);
}

}  // namespace QvUserInterface
