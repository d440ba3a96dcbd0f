/*
 * Keeps a source's settings and translates calls on it into calls on the voices of the current
 * AudioSystem. The source holds only handles: m_voice for its clip and one entry in m_oneShots per
 * layered sound. Setters store the value first and then pass it to live voices where it can change
 * while playing, so settings made without an audio system still count at the next Play. Starting a
 * sound goes through VoicesToPlay, which demands an enabled source.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/math/Scalar.h"
#include "engine/object/GameObject.h"

namespace engine {
namespace {

// Looked up on each call and not cached, so a source never holds a pointer to a system that has
// gone.
AudioVoices* CurrentVoices() {
    AudioSystem* system = AudioSystem::Find();
    return system ? &system->GetVoices() : nullptr;
}

}  // namespace

void AudioSource::SetVolume(float volume) {
    m_settings.volume = Clamp01(volume);
    UpdateVolumes();
}

void AudioSource::SetPitch(float pitch) {
    // Live voices are not told; pitch is handed over only in the request that starts a voice.
    m_settings.pitch = Clamp(pitch, kMinimumPitch, kMaximumPitch);
}

void AudioSource::SetLoop(bool loop) {
    m_settings.loop = loop;
    if (AudioVoices* voices = CurrentVoices()) {
        // One-shots are left alone, since looping belongs to the clip's own voice.
        voices->SetLooping(m_voice, loop);
    }
}

void AudioSource::SetMute(bool mute) {
    m_settings.mute = mute;
    UpdateVolumes();
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group) {
    m_settings.group = group;
    AudioVoices* voices = CurrentVoices();
    if (!voices) {
        return;
    }
    voices->SetGroup(m_voice, m_settings.group);
    for (const OneShot& oneShot : m_oneShots) {
        voices->SetGroup(oneShot.handle, m_settings.group);
    }
}

void AudioSource::Play(std::uint64_t delaySamples) {
    // 22050 samples make 0.5 seconds, even for a clip recorded at 48000 Hz.
    StartClip(static_cast<double>(delaySamples) / kDelaySampleRate);
}

void AudioSource::PlayDelayed(float seconds) {
    StartClip(std::max(0.0f, seconds));
}

void AudioSource::Stop() {
    // Cleared before the lookup, so the source leaves the paused state even when there is no audio
    // system.
    m_paused = false;
    AudioVoices* voices = CurrentVoices();
    if (!voices) {
        return;
    }
    voices->Stop(m_voice);
    for (const OneShot& oneShot : m_oneShots) {
        voices->Stop(oneShot.handle);
    }
    // Forgetting the handles makes later setters and queries pass over the stopped voices.
    m_voice = 0;
    m_oneShots.clear();
}

void AudioSource::Pause() {
    m_paused = true;
    if (AudioVoices* voices = CurrentVoices()) {
        voices->SetPaused(m_voice, true);
        for (const OneShot& oneShot : m_oneShots) {
            voices->SetPaused(oneShot.handle, true);
        }
    }
}

void AudioSource::UnPause() {
    m_paused = false;
    if (AudioVoices* voices = CurrentVoices()) {
        voices->SetPaused(m_voice, false);
        for (const OneShot& oneShot : m_oneShots) {
            voices->SetPaused(oneShot.handle, false);
        }
    }
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    AudioVoices* voices = VoicesToPlay("play a one-shot");
    if (!voices || !clip) {
        return;
    }
    // Ended one-shots are dropped here, before another is added, so the list does not grow with
    // each sound ever played.
    ForgetEndedOneShots(*voices);
    const float scale = std::max(0.0f, volumeScale);
    VoiceRequest request{clip, m_settings.group, m_settings.volume * scale, m_settings.mute,
                         m_settings.pitch};
    // A zero handle means nothing started, so there is nothing to remember. The scale is stored
    // beside the handle because later volume changes need it.
    if (const VoiceHandle handle = voices->Play(std::move(request))) {
        m_oneShots.push_back({handle, scale});
    }
}

bool AudioSource::IsPlaying() const {
    const AudioVoices* voices = CurrentVoices();
    return !m_paused && voices && voices->IsLive(m_voice);
}

float AudioSource::GetTime() const {
    const AudioVoices* voices = CurrentVoices();
    return voices ? static_cast<float>(voices->GetTime(m_voice)) : 0.0f;
}

// Runs when the source is switched off; Stop also clears the handles, so switching it on again
// does not resume the old sounds.
void AudioSource::OnDisable() {
    Stop();
}

// Gives the voices to start a sound on, or null after logging why none can start. `operation`
// completes the sentence in the warning.
AudioVoices* AudioSource::VoicesToPlay(const char* operation) {
    const std::string& name = GetGameObject()->GetName();
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on " + name + ": cannot " + operation + " while switched off");
        return nullptr;
    }
    AudioVoices* voices = CurrentVoices();
    if (!voices) {
        Log::Warning("AudioSource on " + name + ": no AudioSystem, so nothing plays");
    }
    return voices;
}

void AudioSource::StartClip(double delaySeconds) {
    AudioVoices* voices = VoicesToPlay("play");
    if (!voices) {
        return;
    }
    // The old voice is stopped before its handle is overwritten, otherwise it would play on with
    // nothing able to reach it. This happens even when no clip is set, in which case Play returns
    // 0 and the source falls silent.
    voices->Stop(m_voice);
    m_paused = false;
    m_voice = voices->Play(VoiceRequest{m_settings.clip, m_settings.group, m_settings.volume,
                                        m_settings.mute, m_settings.pitch, m_settings.loop,
                                        delaySeconds});
}

void AudioSource::UpdateVolumes() {
    AudioVoices* voices = CurrentVoices();
    if (!voices) {
        return;
    }
    voices->SetVolume(m_voice, m_settings.volume, m_settings.mute);
    for (const OneShot& oneShot : m_oneShots) {
        // The scale is applied to the current volume each time: a one-shot at scale 0.8 plays at
        // 0.4 under volume 0.5 and moves to 0.8 when the volume becomes 1.
        voices->SetVolume(oneShot.handle, m_settings.volume * oneShot.volumeScale, m_settings.mute);
    }
}

void AudioSource::ForgetEndedOneShots(AudioVoices& voices) {
    std::erase_if(m_oneShots,
                  [&voices](const OneShot& oneShot) { return !voices.IsLive(oneShot.handle); });
}

}  // namespace engine
