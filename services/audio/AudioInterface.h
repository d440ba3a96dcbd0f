#pragma once

#include <string>

#include "core/utils/BaseBehaviour.h"
#include "engine/audio/AudioMixer.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/AssetRef.h"
#include "services/audio/AudioManager.h"
#include "services/audio/AudioMixerDefinition.h"
#include "services/audio/AudioSoundList.h"

namespace QvAudio {

// The scene's audio hook, on the start-up object: the mixer (made in the engine's audio system
// from its definition on first use), its four snapshots by name and the framework's sound list.
// Main thread.
class AudioInterface final : public QvCore::Utils::BaseBehaviour, public AudioManager::IDelegate {
    ENGINE_COMPONENT(AudioInterface, "QvAudio.AudioInterface")
public:
    AudioInterface() = default;
    // The settings; the copy makes or finds its mixer itself.
    AudioInterface(const AudioInterface& other)
        : QvCore::Utils::BaseBehaviour(other),
          m_audioMixer(other.m_audioMixer),
          m_allSnapshot(other.m_allSnapshot),
          m_noneSnapshot(other.m_noneSnapshot),
          m_musicSnapshot(other.m_musicSnapshot),
          m_sfxSnapshot(other.m_sfxSnapshot),
          m_audioSoundList(other.m_audioSoundList) {}

    static void Reflect(engine::TypeBuilder<AudioInterface>& t) {
        t.Field("m_audioMixer", &AudioInterface::m_audioMixer)
            .Field("m_allSnapshot", &AudioInterface::m_allSnapshot)
            .Field("m_noneSnapshot", &AudioInterface::m_noneSnapshot)
            .Field("m_musicSnapshot", &AudioInterface::m_musicSnapshot)
            .Field("m_sfxSnapshot", &AudioInterface::m_sfxSnapshot)
            .Field("m_audioSoundList", &AudioInterface::m_audioSoundList);
    }

    // Null without a definition or without the engine's audio system.
    engine::AudioMixer* GetAudioMixer() override;
    // Null when the mixer has no snapshot of that name.
    engine::AudioMixerSnapshot* GetAllSnapshot() override { return FindSnapshot(m_allSnapshot); }
    engine::AudioMixerSnapshot* GetNoneSnapshot() override { return FindSnapshot(m_noneSnapshot); }
    engine::AudioMixerSnapshot* GetMusicSnapshot() override {
        return FindSnapshot(m_musicSnapshot);
    }
    engine::AudioMixerSnapshot* GetSFXSnapshot() override { return FindSnapshot(m_sfxSnapshot); }
    AudioSoundList* GetAudioSoundList() override { return m_audioSoundList.Get(); }

    engine::AssetRef<AudioMixerDefinition> m_audioMixer;
    std::string m_allSnapshot;
    std::string m_noneSnapshot;
    std::string m_musicSnapshot;
    std::string m_sfxSnapshot;
    engine::AssetRef<AudioSoundList> m_audioSoundList;

private:
    engine::AudioMixerSnapshot* FindSnapshot(const std::string& name);

    engine::Ref<engine::AudioMixer> m_mixer;
};

}  // namespace QvAudio
