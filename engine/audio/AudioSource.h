#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioVoices.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {

// Plays a clip on its object, routed to a mixer group (or straight to the output), with
// one-shots layered over it. Needs the engine's AudioSystem; without one it plays nothing and
// says so. Switching the source off stops everything it plays. Main thread.
class AudioSource final : public Behaviour {
    ENGINE_COMPONENT(AudioSource, "AudioSource")
public:
    // Play's delay counts samples at this rate, whatever the clip's own.
    static constexpr int kDelaySampleRate = 44100;

    AudioSource() = default;
    static void Reflect(TypeBuilder<AudioSource>& t);
    // The settings; nothing of what the original plays.
    AudioSource(const AudioSource& other) : Behaviour(other), m_settings(other.m_settings) {}

    const AudioClipPtr& GetClip() const { return m_settings.clip; }
    // The clip of the next Play; what plays now goes on.
    void SetClip(AudioClipPtr clip) { m_settings.clip = std::move(clip); }
    float GetVolume() const { return m_settings.volume; }
    // Clamped to [0, 1]; heard at once.
    void SetVolume(float volume);
    float GetPitch() const { return m_settings.pitch; }
    // Clamped to [kMinimumPitch, kMaximumPitch]; heard from the next Play or PlayOneShot.
    void SetPitch(float pitch);
    bool GetLoop() const { return m_settings.loop; }
    // Heard at once: a playing clip that stops looping ends at the end of its pass.
    void SetLoop(bool loop);
    bool GetMute() const { return m_settings.mute; }
    // Silent while its time runs on; heard at once.
    void SetMute(bool mute);
    AudioMixerGroup* GetOutputAudioMixerGroup() const { return m_settings.group.Get(); }
    // nullptr: straight to the output. Heard at once.
    void SetOutputAudioMixerGroup(AudioMixerGroup* group);

    // Plays the clip from its start (restarting it when it plays), after `delaySamples`
    // samples at kDelaySampleRate. It is playing from this call on, also while it waits.
    void Play(std::uint64_t delaySamples = 0);
    void PlayDelayed(float seconds);
    // Stops the clip and every one-shot.
    void Stop();
    // Holds the clip and the one-shots where they are; IsPlaying reads false until UnPause.
    void Pause();
    void UnPause();
    // Plays a clip once over whatever plays, at volume x volumeScale, on the same group.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

    // The clip (not a one-shot) plays or waits to start, and is not paused.
    bool IsPlaying() const;
    // Seconds into the clip; 0 when it does not play.
    float GetTime() const;

protected:
    void OnDisable() override;

private:
    struct Settings {
        static void Reflect(TypeBuilder<Settings>& t);

        AudioClipPtr clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool mute = false;
        Ref<AudioMixerGroup> group;
    };
    struct OneShot {
        VoiceHandle handle;
        float volumeScale;
    };

    AudioVoices* VoicesToPlay(const char* operation);
    void StartClip(double delaySeconds);
    void UpdateVolumes();
    void ForgetEndedOneShots(AudioVoices& voices);

    Settings m_settings;
    VoiceHandle m_voice = 0;
    std::vector<OneShot> m_oneShots;
    bool m_paused = false;
};

}  // namespace engine
