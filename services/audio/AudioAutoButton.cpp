/*
 * Turns presses of interface controls into a sound by listening to the event system between
 * OnEnable and OnDisable. A press passes the registration, switch and tag checks before the sound
 * list is consulted.
 */
#include "services/audio/AudioAutoButton.h"

#include "core/facade/Umbrella.h"
#include "engine/ui/EventSystem.h"
#include "services/audio/AudioSoundList.h"

namespace QvAudio {

void AudioAutoButton::OnEnable() {
    m_pressConnection = engine::EventSystem::SelectablePressed().Connect(
        [self = engine::Ref<AudioAutoButton>(this)](const engine::SelectablePress& press) {
            // The captured reference is tested because the handler may outlive the component.
            if (self && press.object) {
                self->OnSelectablePressed(*press.object);
            }
        });
}

void AudioAutoButton::OnDisable() {
    engine::EventSystem::SelectablePressed().Disconnect(m_pressConnection);
    m_pressConnection = 0;
}

void AudioAutoButton::OnSelectablePressed(const engine::GameObject& control) {
    // Registration is checked first, so the switch is never asked of an unregistered audio
    // service.
    QvCore::Umbrella::AudioAccess& audio = QvCore::Umbrella::Audio();
    if (!audio.IsRegistered() || !audio.SFXEnabled() || control.CompareTag(DONT_TRIGGER_TAG)) {
        return;
    }
    const AudioSoundList* sounds = audio.AudioSoundList();
    if (sounds && sounds->AutoButton.HasClip()) {
        audio.PlayOneShotSFX(&sounds->AutoButton, 1.0f, QvCore::Services::CHANNEL_SFX, 1.0f);
    }
}

}  // namespace QvAudio
