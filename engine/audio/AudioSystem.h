#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioVoices.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

// The engine's audio: owns the back-end, the mixers and every voice. At the start of each frame
// it moves snapshot transitions on by scaled time and the voices by real time (sounds ignore
// the time scale). Added with engine.AddSystem<AudioSystem>(backend). Main thread.
class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

    // The current engine's audio system; nullptr without an engine or without one added.
    static AudioSystem* Find();

    AudioMixer& CreateMixer(std::string name);
    AudioMixer* FindMixer(std::string_view name) const;

    AudioBackend& GetBackend() { return *m_backend; }
    AudioVoices& GetVoices() { return m_voices; }

    // Plays the clip once outside every mixer and source: no group volume or mute reaches it.
    VoiceHandle PlayDetached(const AudioClipPtr& clip, float volume = 1.0f, float pitch = 1.0f);

    void BeginFrame() override;

private:
    std::unique_ptr<AudioBackend> m_backend;
    std::vector<std::unique_ptr<AudioMixer>> m_mixers;
    AudioVoices m_voices;
};

}  // namespace engine
