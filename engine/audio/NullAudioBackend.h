#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceTimeline.h"

namespace engine {

// Plays nothing but keeps every voice's state and time as a device would, moved on by engine
// time (headless runs and tests).
class NullAudioBackend final : public AudioBackend {
public:
    // What a live voice looks like, for tests.
    struct VoiceView {
        VoiceId id;
        std::string clipName;
        float gain;
        float pitch;
        bool loop;
        bool paused;
        double time;
    };

    VoiceId Start(const AudioClipPtr& clip, const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetLooping(VoiceId voice, bool loop) override;
    bool IsLive(VoiceId voice) const override;
    double GetTime(VoiceId voice) const override;
    void Advance(double seconds) override;

    // Live voices in the order they started.
    std::vector<VoiceView> GetLiveVoices() const;

private:
    struct Voice {
        AudioClipPtr clip;
        VoiceTimeline timeline;
        float gain;
    };

    Voice* Find(VoiceId voice);

    std::map<VoiceId, Voice> m_voices;
    VoiceId m_nextId = 1;
};

}  // namespace engine
