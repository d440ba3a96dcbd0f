#pragma once

#include <cstdint>
#include <functional>

#include "core/utils/BaseBehaviour.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "services/audio/AudioClipReference.h"

namespace QvAudio {

// One numbered channel of the audio manager: an audio source routed to one mixer group, on its
// own persistent object. A play waits out its clip's length (scaled time) and then calls the
// channel's callback as it is then. Pause and unpause may fade the source's volume. Main thread.
class AudioChannel final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(AudioChannel, "QvAudio.AudioChannel")
public:
    AudioChannel() = default;
    // The base volume; the copy has no source until Init.
    AudioChannel(const AudioChannel& other)
        : QvCore::Utils::BaseBehaviour(other), m_baseVolume(other.m_baseVolume) {}

    // Adds the audio source, routed to `group`.
    void Init(engine::AudioMixerGroup* group);

    // Nothing without a clip, nor while the source plays unless `force`. Otherwise plays the
    // clip at clip volume x base volume after `delay` samples at 44100 Hz, and calls `callback`
    // (the channel's callback then) once the clip's length has passed.
    void Play(const AudioClipReference& clip, std::uint64_t delay, bool force, bool looping,
              std::function<void()> callback, float pitch);
    // The clip once over whatever plays, at clip volume x volume; then sets the source's pitch.
    void PlayOneShot(const AudioClipReference& clip, float volume, float pitch);
    void Stop();
    // Marks the channel paused; pauses the source at once for a time of about 0, else fades
    // it to silence over `time` seconds and then pauses it.
    void Pause(float time);
    // Clears the mark; resumes the source at once for a time of about 0, else resumes it and
    // fades it to the base volume over `time` seconds.
    void Unpause(float time);
    void SetLooping(bool looping);
    // The multiplier of every clip's volume on this channel.
    void SetVolume(float volume) { m_baseVolume = volume; }
    float GetVolume() const { return m_baseVolume; }
    bool GetChannelPaused() const { return m_channelPaused; }
    engine::AudioSource* GetAudioSource() const { return m_audioSource.Get(); }
    engine::AudioMixerGroup* GetAudioMixerGroup() const { return m_audioMixerGroup.Get(); }

private:
    engine::Routine WaitForClipEnd(float seconds);
    engine::Routine FadeTo(float target, float time);
    void StartFade(float target, float time);

    float m_baseVolume = 1.0f;
    engine::Ref<engine::AudioSource> m_audioSource;
    std::function<void()> m_callback;
    engine::Ref<engine::AudioMixerGroup> m_audioMixerGroup;
    bool m_channelPaused = false;
    engine::RoutineHandle m_pauseFn;
};

}  // namespace QvAudio
