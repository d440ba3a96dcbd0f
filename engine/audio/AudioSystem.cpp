/*
 * Ties the mixers and voices to the engine's frame. BeginFrame moves the mixers first, so the
 * voices that follow pick up this frame's group volumes without lagging a frame behind.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/math/Scalar.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : m_backend(std::move(backend)), m_voices(*m_backend) {}

AudioSystem* AudioSystem::Find() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<AudioSystem>() : nullptr;
}

AudioMixer& AudioSystem::CreateMixer(std::string name) {
    m_mixers.push_back(std::make_unique<AudioMixer>(std::move(name)));
    return *m_mixers.back();
}

AudioMixer* AudioSystem::FindMixer(std::string_view name) const {
    for (const auto& mixer : m_mixers) {
        if (mixer->GetName() == name) {
            return mixer.get();
        }
    }
    return nullptr;
}

VoiceHandle AudioSystem::PlayDetached(const AudioClipPtr& clip, float volume, float pitch) {
    VoiceRequest request;
    request.clip = clip;
    request.volume = Clamp01(volume);
    // Passed on as given, because AudioVoices::Play clamps the pitch.
    request.pitch = pitch;
    return m_voices.Play(std::move(request));
}

void AudioSystem::BeginFrame() {
    for (const auto& mixer : m_mixers) {
        mixer->Advance(Time::DeltaTime());
    }
    m_voices.Update(Time::UnscaledDeltaTime());
}

}  // namespace engine
