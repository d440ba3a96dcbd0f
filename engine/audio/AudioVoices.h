#pragma once

#include <cstdint>
#include <map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/object/Ref.h"

namespace engine {

// Playback speeds a voice can have; others are clamped into this range.
inline constexpr float kMinimumPitch = 0.01f;
inline constexpr float kMaximumPitch = 3.0f;

// What to play and how it is routed and scaled before it reaches the back-end.
struct VoiceRequest {
    AudioClipPtr clip;
    Ref<AudioMixerGroup> group;  // empty: straight to the output, outside every mixer
    float volume = 1.0f;         // linear, before the group's gain
    bool muted = false;          // silent, yet its time runs on
    float pitch = 1.0f;
    bool loop = false;
    double delaySeconds = 0.0;  // real seconds before it starts
};

// The audio system's own name for a voice, valid from Play on (also while it waits out its
// delay); 0 is none.
using VoiceHandle = std::uint64_t;

// Every voice the sources and detached one-shots play: delays counted here, gains kept equal to
// volume x group gain (0 when muted) as groups change, ended voices forgotten. Main thread.
class AudioVoices {
public:
    explicit AudioVoices(AudioBackend& backend) : m_backend(backend) {}
    ~AudioVoices();
    AudioVoices(const AudioVoices&) = delete;
    AudioVoices& operator=(const AudioVoices&) = delete;

    // 0 when there is no clip or the back-end refused it.
    VoiceHandle Play(VoiceRequest request);
    void Stop(VoiceHandle handle);
    // A paused voice keeps its place; one still waiting keeps the rest of its delay.
    void SetPaused(VoiceHandle handle, bool paused);
    void SetVolume(VoiceHandle handle, float volume, bool muted);
    void SetGroup(VoiceHandle handle, Ref<AudioMixerGroup> group);
    void SetLooping(VoiceHandle handle, bool loop);

    // Waiting out its delay, sounding or paused.
    bool IsLive(VoiceHandle handle) const;
    // Seconds into the clip; 0 while waiting or when not live.
    double GetTime(VoiceHandle handle) const;

    // Once a frame: moves the back-end on by real seconds, starts voices whose delay is over,
    // applies group changes and forgets ended voices.
    void Update(double realSeconds);

private:
    struct Voice {
        VoiceRequest request;
        VoiceId backendId = 0;
        bool waiting = false;
        bool paused = false;
        float appliedGain = 0.0f;
    };

    Voice* Find(VoiceHandle handle);
    const Voice* Find(VoiceHandle handle) const;
    bool IsLive(const Voice& voice) const;
    void StartNow(Voice& voice);
    float GainOf(const Voice& voice) const;
    void ApplyGain(Voice& voice);

    AudioBackend& m_backend;
    std::map<VoiceHandle, Voice> m_voices;
    VoiceHandle m_nextHandle = 1;
};

}  // namespace engine
