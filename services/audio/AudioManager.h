#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/services/PlayerServices.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "services/audio/AudioChannel.h"
#include "services/audio/AudioClipReference.h"
#include "services/audio/AudioSoundList.h"

namespace QvAudio {

// Plays sounds on numbered channels, one per group of the scene's mixer in mixer order (0
// master, 1 music, 2 effects), and keeps the music and effect switches (save values
// "MUSIC_ENABLED" and "SFX_ENABLED", on by default), applied by moving the mixer to one of four
// snapshots. Game code reaches it through the facade (Vorlane::PlaySFX ...). A channel number
// outside the list plays a detached one-shot outside the mixer for Play and PlayOneShot and is
// ignored by every other operation. Main thread only.
class AudioManager final : public QvCore::Services::IAudioManager {
public:
    // The scene's audio hook (AudioInterface); a component.
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual engine::AudioMixer* GetAudioMixer() = 0;
        virtual engine::AudioMixerSnapshot* GetAllSnapshot() = 0;
        virtual engine::AudioMixerSnapshot* GetNoneSnapshot() = 0;
        virtual engine::AudioMixerSnapshot* GetMusicSnapshot() = 0;
        virtual engine::AudioMixerSnapshot* GetSFXSnapshot() = 0;
        virtual AudioSoundList* GetAudioSoundList() = 0;
    };

    static constexpr int CHANNEL_ONESHOT = QvCore::Services::CHANNEL_ONESHOT;
    static constexpr int CHANNEL_MASTER = QvCore::Services::CHANNEL_MASTER;
    static constexpr int CHANNEL_MUSIC = QvCore::Services::CHANNEL_MUSIC;
    static constexpr int CHANNEL_SFX = QvCore::Services::CHANNEL_SFX;
    static constexpr const char* MUSIC_ENABLED_KEY = "MUSIC_ENABLED";
    static constexpr const char* SFX_ENABLED_KEY = "SFX_ENABLED";

    // The start-up step: a manager initialised with the scene's hook (may be empty).
    static std::shared_ptr<QvCore::Services::IAudioManager> Create(
        engine::Ref<engine::Component> audioInterface);
    // The name of channel `index`'s object: "{group} Channel ({index})".
    static std::string ChannelObjectName(const std::string& groupName, int index);

    // Keeps the hook; with one, makes a channel per mixer group and reads the two switches.
    void Initialise(IDelegate* delegate);

    void UpdateChannels() override;
    bool GetMusicEnabled() override { return m_musicEnabled; }
    bool GetSFXEnabled() override { return m_sfxEnabled; }
    // Store, apply, save both switches and log the toggle.
    void SetMusicEnabled(bool enabled) override;
    void SetSFXEnabled(bool enabled) override;
    AudioSoundList* GetAudioSoundList() override;

    // delay in samples at 44100 Hz; nothing without a clip.
    void Play(const AudioClipReference* clipRef, int channel, std::uint64_t delay, bool force,
              bool looping, std::function<void()> callback, float pitch) override;
    void PlayOneShot(const AudioClipReference* clipRef, int channel, float volume,
                     float pitch) override;
    void Stop(int channel) override;
    // Null for a channel outside the list.
    AudioChannel* GetChannel(int channel) override;
    engine::AudioSource* GetAudioSourceForChannel(int channel);
    int GetChannelCount() const { return static_cast<int>(m_channels.size()); }
    // time <= 0: the source's volume at once; else a linear fade over `time` scaled seconds on
    // the shared routine host.
    void SetChannelVolumeInTime(int channel, float volume, float time) override;
    void SetLooping(int channel, bool looping);
    void PauseChannel(int channel, float time);
    void UnpauseChannel(int channel, float time);

    // The "none" snapshot while an advert shows.
    void MuteForAds();
    void HandleAdStartedShow() { MuteForAds(); }
    void HandleAdShown() { UpdateChannels(); }
    void HandleAdFailedShow() { UpdateChannels(); }

private:
    void BuildChannels(engine::AudioMixer& mixer);
    void SaveSwitches(const char* context, bool enabled);
    static void PlayDetached(const engine::AudioClipPtr& clip, float volume, float pitch);
    static engine::Routine FadeVolume(engine::Ref<engine::AudioSource> source, float target,
                                      float time);

    engine::Ref<IDelegate> m_delegate;
    std::vector<engine::Ref<AudioChannel>> m_channels;
    bool m_sfxEnabled = true;
    bool m_musicEnabled = true;
};

}  // namespace QvAudio
