/*
 * Makes the mixer from its definition when first asked and looks snapshots up in it by name. A
 * failed attempt leaves m_mixer empty, so the next call tries again.
 */
#include "services/audio/AudioInterface.h"

#include "engine/audio/AudioSystem.h"

namespace QvAudio {

engine::AudioMixer* AudioInterface::GetAudioMixer() {
    if (!m_mixer) {
        const AudioMixerDefinition* definition = m_audioMixer.Get();
        engine::AudioSystem* system = engine::AudioSystem::Find();
        if (definition && system) {
            m_mixer = &definition->Instantiate(*system);
        }
    }
    return m_mixer.Get();
}

engine::AudioMixerSnapshot* AudioInterface::FindSnapshot(const std::string& name) {
    engine::AudioMixer* mixer = GetAudioMixer();
    return mixer ? mixer->FindSnapshot(name) : nullptr;
}

}  // namespace QvAudio
