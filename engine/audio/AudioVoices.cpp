/*
 * Runs each sound from request to end, mapping handles to back-end sounds. A voice with a delay
 * first waits here with back-end id 0, and StartNow later hands it to the back-end. Update
 * advances the back-end, counts delays down, refreshes gains and removes voices that are no longer
 * live. Calls with a handle that is no longer in the map do nothing or return a neutral value, so
 * callers may keep handles to ended sounds.
 */
#include "engine/audio/AudioVoices.h"

#include <iterator>

#include "engine/math/Scalar.h"

namespace engine {

// The back-end is only referenced here and outlives this object, so sounds still held by it have
// to be stopped explicitly.
AudioVoices::~AudioVoices() {
    for (const auto& [handle, voice] : m_voices) {
        if (voice.backendId != 0) {
            m_backend.Stop(voice.backendId);
        }
    }
}

VoiceHandle AudioVoices::Play(VoiceRequest request) {
    if (!request.clip) {
        return 0;
    }
    request.pitch = Clamp(request.pitch, kMinimumPitch, kMaximumPitch);
    Voice voice{std::move(request)};
    voice.waiting = voice.request.delaySeconds > 0.0;
    if (!voice.waiting) {
        StartNow(voice);
        // A sound the back-end could not start is never stored, and the caller gets 0 in place of
        // a handle.
        if (voice.backendId == 0) {
            return 0;
        }
    }
    // The counter only moves up, so a stale handle does not come to mean a newer voice.
    const VoiceHandle handle = m_nextHandle++;
    m_voices.emplace(handle, std::move(voice));
    return handle;
}

void AudioVoices::Stop(VoiceHandle handle) {
    const auto found = m_voices.find(handle);
    if (found == m_voices.end()) {
        return;
    }
    if (found->second.backendId != 0) {
        m_backend.Stop(found->second.backendId);
    }
    m_voices.erase(found);
}

void AudioVoices::SetPaused(VoiceHandle handle, bool paused) {
    if (Voice* voice = Find(handle)) {
        // The flag is kept for a waiting voice too: it freezes the delay in Update.
        voice->paused = paused;
        if (voice->backendId != 0) {
            m_backend.SetPaused(voice->backendId, paused);
        }
    }
}

void AudioVoices::SetVolume(VoiceHandle handle, float volume, bool muted) {
    if (Voice* voice = Find(handle)) {
        voice->request.volume = volume;
        voice->request.muted = muted;
        // For a waiting voice this sends nothing; StartNow works out the gain from the stored
        // request.
        ApplyGain(*voice);
    }
}

void AudioVoices::SetGroup(VoiceHandle handle, Ref<AudioMixerGroup> group) {
    if (Voice* voice = Find(handle)) {
        voice->request.group = std::move(group);
        ApplyGain(*voice);
    }
}

void AudioVoices::SetLooping(VoiceHandle handle, bool loop) {
    if (Voice* voice = Find(handle)) {
        voice->request.loop = loop;
        if (voice->backendId != 0) {
            m_backend.SetLooping(voice->backendId, loop);
        }
    }
}

bool AudioVoices::IsLive(VoiceHandle handle) const {
    const Voice* voice = Find(handle);
    return voice && IsLive(*voice);
}

double AudioVoices::GetTime(VoiceHandle handle) const {
    const Voice* voice = Find(handle);
    // A voice still waiting has no back-end sound, so its time reads 0.
    return voice && voice->backendId != 0 ? m_backend.GetTime(voice->backendId) : 0.0;
}

void AudioVoices::Update(double realSeconds) {
    // The back-end moves first, so the liveness checks below see the state after this frame and
    // ended voices go at once.
    m_backend.Advance(realSeconds);
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        Voice& voice = it->second;
        if (voice.waiting && !voice.paused) {
            // With a delay of 0.05 s and frames of 0.02 s the rest is 0.03, 0.01, then -0.01, so
            // the sound starts in the third update. The 0.01 s overshoot is not carried into the
            // clip.
            voice.request.delaySeconds -= realSeconds;
            if (voice.request.delaySeconds <= 0.0) {
                StartNow(voice);
            }
        } else if (!voice.waiting) {
            // Group volumes and mutes change without notifying voices, so the gain is compared
            // anew each frame.
            ApplyGain(voice);
        }
        // Erasing invalidates the current iterator, so the loop goes on from the one erase
        // returns.
        it = IsLive(voice) ? std::next(it) : m_voices.erase(it);
    }
}

AudioVoices::Voice* AudioVoices::Find(VoiceHandle handle) {
    const auto found = m_voices.find(handle);
    return found != m_voices.end() ? &found->second : nullptr;
}

const AudioVoices::Voice* AudioVoices::Find(VoiceHandle handle) const {
    const auto found = m_voices.find(handle);
    return found != m_voices.end() ? &found->second : nullptr;
}

bool AudioVoices::IsLive(const Voice& voice) const {
    // Waiting is tested first because such a voice has no back-end sound to ask about, yet must
    // survive Update.
    return voice.waiting || m_backend.IsLive(voice.backendId);
}

void AudioVoices::StartNow(Voice& voice) {
    voice.waiting = false;
    // The gain is computed at the actual start, so volume or group changes made during the delay
    // are included. Recording it gives ApplyGain its first value to compare with.
    voice.appliedGain = GainOf(voice);
    voice.backendId = m_backend.Start(
        voice.request.clip, VoiceStart{voice.appliedGain, voice.request.pitch, voice.request.loop});
    if (voice.backendId != 0 && voice.paused) {
        m_backend.SetPaused(voice.backendId, true);
    }
}

float AudioVoices::GainOf(const Voice& voice) const {
    if (voice.request.muted) {
        return 0.0f;
    }
    const AudioMixerGroup* group = voice.request.group.Get();
    // Volume 0.5 in a group with effective gain 0.1 gives 0.05; without a group the volume is used
    // unchanged.
    return voice.request.volume * (group ? group->GetEffectiveGain() : 1.0f);
}

void AudioVoices::ApplyGain(Voice& voice) {
    const float gain = GainOf(voice);
    // Update calls this every frame, so an unchanged gain is not sent to the back-end again.
    if (voice.backendId != 0 && gain != voice.appliedGain) {
        voice.appliedGain = gain;
        m_backend.SetGain(voice.backendId, gain);
    }
}

}  // namespace engine
