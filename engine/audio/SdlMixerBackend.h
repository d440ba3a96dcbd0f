#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/codec/Result.h"

namespace engine {

struct SdlMixerOptions {
    int frequency = 44100;  // device rate, Hz
    int outputChannels = 2;
    int bufferFrames = 1024;
    int mixingChannels = 32;  // voices at once before more are allocated
};

// Plays through SDL_mixer on the sound device that SDL_AUDIODRIVER picks ("dummy" needs no
// sound card). Clips are converted to the device's format once per clip and pitch and kept while
// the clip lives; pitch is baked into that conversion. Time is estimated from engine time, while
// whether a voice still sounds is asked of the mixer. Gains above 1 are heard as 1. One open
// back-end per process. Main thread.
class SdlMixerBackend final : public AudioBackend {
public:
    // Opens the device; the error names SDL's reason.
    static Result<std::unique_ptr<SdlMixerBackend>> Open(const SdlMixerOptions& options = {});
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    VoiceId Start(const AudioClipPtr& clip, const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetLooping(VoiceId voice, bool loop) override;
    bool IsLive(VoiceId voice) const override;
    double GetTime(VoiceId voice) const override;
    void Advance(double seconds) override;

private:
    struct Device;
    explicit SdlMixerBackend(std::unique_ptr<Device> device);

    std::unique_ptr<Device> m_device;
};

}  // namespace engine
