#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

// A back-end's name for one playing sound; 0 is none.
using VoiceId = std::uint64_t;

struct VoiceStart {
    float gain = 1.0f;   // linear, after the mixer
    float pitch = 1.0f;  // playback speed; fixed for the voice's life
    bool loop = false;
};

// Where sounds are heard: the sound device (SdlMixerBackend) or nowhere (NullAudioBackend). It
// knows voices and their final gain; mixer groups, delays and sources live above it.
// Main thread.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts the clip now; 0 when it cannot (the reason is logged).
    virtual VoiceId Start(const AudioClipPtr& clip, const VoiceStart& start) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetLooping(VoiceId voice, bool loop) = 0;
    // From Start until the voice is stopped or a non-looping one has played out; paused voices
    // are live.
    virtual bool IsLive(VoiceId voice) const = 0;
    // Seconds into the clip; 0 for a voice that is not live.
    virtual double GetTime(VoiceId voice) const = 0;
    // Once a frame, with the real seconds since the last call.
    virtual void Advance(double seconds) = 0;
};

}  // namespace engine
