#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/services/PlayerServices.h"

namespace testing_support {

// An audio service that keeps the two switches and writes down the clip and channel of every
// sound; it has no sound list.
struct AudioRecorder : QvCore::Services::IAudioManager {
    void UpdateChannels() override {}
    void Play(const QvAudio::AudioClipReference* clip, int channel, std::uint64_t, bool, bool,
              std::function<void()>, float) override {
        played.push_back({clip, channel});
    }
    void PlayOneShot(const QvAudio::AudioClipReference*, int, float, float) override {}
    void SetChannelVolumeInTime(int, float, float) override {}
    void Stop(int) override {}
    QvAudio::AudioChannel* GetChannel(int) override { return nullptr; }
    QvAudio::AudioSoundList* GetAudioSoundList() override { return nullptr; }
    bool GetSFXEnabled() override { return sfx; }
    void SetSFXEnabled(bool enabled) override { sfx = enabled; }
    bool GetMusicEnabled() override { return music; }
    void SetMusicEnabled(bool enabled) override { music = enabled; }

    struct Sound {
        const QvAudio::AudioClipReference* clip;
        int channel;
    };
    std::vector<Sound> played;
    bool music = true;
    bool sfx = true;
};

}  // namespace testing_support
