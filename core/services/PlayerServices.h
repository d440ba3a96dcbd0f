#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// Types of the player services and the server documents, defined with them.
namespace QvAudio {
class AudioClipReference;
class AudioChannel;
class AudioSoundList;
}  // namespace QvAudio
namespace QvServer::Requests {
class GDPRConsentRecord;
}

// What the facades and the start-up object need of the player services (consent, attribution,
// localisation, rating, audio, haptics). Main thread only.
namespace QvCore::Services {

class IGDPRManager {
public:
    virtual ~IGDPRManager() = default;
    virtual bool HasGivenConsent() = 0;
    virtual bool HasAnsweredGDPR() = 0;
    // The manager's "consent applies here" flag.
    virtual bool GDPRApplies() = 0;
    virtual void SetConsentRecord(
        std::shared_ptr<QvServer::Requests::GDPRConsentRecord> record) = 0;
    virtual void DoOnApplicationPause(bool pause) = 0;
};

class IAttributionProvider {
public:
    virtual ~IAttributionProvider() = default;
    virtual void DoOnApplicationPause(bool pause) = 0;
};

class IAttributionManager {
public:
    virtual ~IAttributionManager() = default;
    // nullptr when the manager made no provider.
    virtual IAttributionProvider* GetAttributionProvider() = 0;
    virtual void SendLevelAchievedEvent(int level, std::optional<int> score) = 0;
};

class ITextManager {
public:
    virtual ~ITextManager() = default;
    virtual std::string Get(const std::string& key) = 0;
    virtual void SetCurrentLanguage(const std::string& deviceLanguage) = 0;
};

class IRatingsManager {
public:
    virtual ~IRatingsManager() = default;
    virtual void TryShowRatingsPopUp() = 0;
};

// Channel numbers: one per mixer group in mixer order; CHANNEL_ONESHOT plays a detached sound.
inline constexpr int CHANNEL_ONESHOT = -1;
inline constexpr int CHANNEL_MASTER = 0;
inline constexpr int CHANNEL_MUSIC = 1;
inline constexpr int CHANNEL_SFX = 2;

class IAudioManager {
public:
    virtual ~IAudioManager() = default;
    // Applies the music and effect switches to the mixer.
    virtual void UpdateChannels() = 0;
    // clipRef may be nullptr (then nothing plays); delay in samples at 44100 Hz.
    virtual void Play(const QvAudio::AudioClipReference* clipRef, int channel, std::uint64_t delay,
                      bool force, bool looping, std::function<void()> callback, float pitch) = 0;
    virtual void PlayOneShot(const QvAudio::AudioClipReference* clipRef, int channel, float volume,
                             float pitch) = 0;
    virtual void SetChannelVolumeInTime(int channel, float volume, float time) = 0;
    virtual void Stop(int channel) = 0;
    virtual QvAudio::AudioChannel* GetChannel(int channel) = 0;
    virtual QvAudio::AudioSoundList* GetAudioSoundList() = 0;
    virtual bool GetSFXEnabled() = 0;
    virtual void SetSFXEnabled(bool enabled) = 0;
    virtual bool GetMusicEnabled() = 0;
    virtual void SetMusicEnabled(bool enabled) = 0;
};

enum class HapticType {
    SELECTION = 0,
    LIGHT = 1,
    MEDIUM = 2,
    HEAVY = 3,
    NOTIFICATION = 4,
    SUCCESS = 5,
    WARNING = 6,
    FAIL = 7,
};

// The haptics component.
class IHapticsManager {
public:
    virtual ~IHapticsManager() = default;
    virtual void Trigger(HapticType type) = 0;
    // timeBetween in seconds (scaled, or real when useRealTime).
    virtual void TriggerBurst(int amount, float timeBetween, HapticType type, bool useRealTime,
                              std::function<void()> onComplete) = 0;
    virtual bool GetSupported() = 0;
    virtual bool GetEnabled() = 0;
    virtual void SetEnabled(bool enabled) = 0;
};

}  // namespace QvCore::Services
