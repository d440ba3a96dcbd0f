/*
 * Gives game code one class of static calls, so that it need not pick an access object of Umbrella
 * for each operation. The ordinary methods are defined in the source file, while the templates are
 * defined here because callers must see their bodies to instantiate them. The storage, audio, text
 * and settings calls end in a service registered with Umbrella, so start-up has to register it
 * before they have a real effect. The delayed calls depend on the routine host instead and return
 * a handle to the started routine.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/facade/Umbrella.h"
#include "engine/math/Random.h"
#include "engine/routine/Routine.h"

// The game's static facade: short forms of the service facade's operations, a few conveniences,
// and delayed and repeating calls on the shared routine host. Main thread only.
class Vorlane {
public:
    // A value is addressed by bucketKey together with subKey. Reads and writes must use the same
    // pair, and a value written with a subKey is not asked for by a call that leaves it out.
    static int GetInt(const std::string& bucketKey, int defaultValue = 0,
                      const std::string& subKey = {});
    static float GetFloat(const std::string& bucketKey, float defaultValue = 0.0f,
                          const std::string& subKey = {});
    static bool GetBool(const std::string& bucketKey, bool defaultValue = false,
                        const std::string& subKey = {});
    // Use this pair for values that may not fit an int; reading them with GetInt would give an int
    // result.
    static std::int64_t GetLong(const std::string& bucketKey, std::int64_t defaultValue = 0,
                                const std::string& subKey = {});
    static std::string GetString(const std::string& bucketKey, const std::string& defaultValue = {},
                                 const std::string& subKey = {});
    // The setters have no default for the value, so the subKey is the third argument here as it is
    // in the getters.
    static void SetInt(const std::string& bucketKey, int value, const std::string& subKey = {});
    static void SetFloat(const std::string& bucketKey, float value, const std::string& subKey = {});
    static void SetBool(const std::string& bucketKey, bool value, const std::string& subKey = {});
    static void SetLong(const std::string& bucketKey, std::int64_t value,
                        const std::string& subKey = {});
    static void SetString(const std::string& bucketKey, const std::string& value,
                          const std::string& subKey = {});

    // T appears only in the return type, so it cannot be deduced: the caller writes
    // GetList<int>(key). There is no default argument either, unlike the single-value getters.
    template <class T>
    static std::vector<T> GetList(const std::string& bucketKey, const std::string& subKey = {}) {
        return QvCore::Umbrella::Core().GetList<T>(bucketKey, subKey);
    }
    // T is deduced from the vector, so the list must later be read with that same element type
    // named by hand.
    template <class T>
    static void SetList(const std::string& bucketKey, const std::vector<T>& value,
                        const std::string& subKey = {}) {
        QvCore::Umbrella::Core().SetList(bucketKey, value, subKey);
    }
    // Both types must be named by the caller, as in GetDictionary<std::string, int>(key), and
    // should match those used to store the map.
    template <class K, class V>
    static std::map<K, V> GetDictionary(const std::string& bucketKey,
                                        const std::string& subKey = {}) {
        return QvCore::Umbrella::Core().GetDictionary<K, V>(bucketKey, subKey);
    }
    // K and V are deduced from a std::map; another map type does not match and has to be converted
    // first.
    template <class K, class V>
    static void SetDictionary(const std::string& bucketKey, const std::map<K, V>& value,
                              const std::string& subKey = {}) {
        QvCore::Umbrella::Core().SetDictionary(bucketKey, value, subKey);
    }

    // Reads the integer (or defaultValue), adds increment, stores and returns the sum.
    static int IncrementAndSetInt(const std::string& bucketKey, int defaultValue = 0,
                                  const std::string& subKey = {}, int increment = 1);
    // The setters in this class do not call Save themselves, and neither does IncrementAndSetInt;
    // the caller decides when to call it, for instance once after a group of changes.
    static void Save();

    // Can be nullptr, so test it before use. The shared pointer keeps the settings object alive
    // for as long as the caller holds it.
    static std::shared_ptr<QvGameSettings::GameSettings::GameSettings> GetGameSettings();
    // Returns the text as looked up, with placeholders such as "{0}" still in it; pass a vector to
    // have them filled.
    static std::string GetLocalisedText(const std::string& key);
    // The localised text as a composite format ("{0}", "{1}" ...) filled with `formatting`.
    static std::string GetLocalisedText(const std::string& key,
                                        const std::vector<std::string>& formatting);

    // The delay is an integer, so a fractional argument loses its fraction: 0.5 becomes 0. The
    // callback is optional and is handed on to the audio access.
    static void PlaySFX(const QvAudio::AudioClipReference* clipRef, std::uint64_t delay = 0,
                        bool force = false, bool looping = false,
                        std::function<void()> callback = {},
                        int channel = QvCore::Services::CHANNEL_SFX, float pitch = 1.0f);
    // Takes the same arguments as PlaySFX but calls the music operation and defaults to the music
    // channel.
    static void PlayMusic(const QvAudio::AudioClipReference* clipRef, std::uint64_t delay = 0,
                          bool force = false, bool looping = false,
                          std::function<void()> callback = {},
                          int channel = QvCore::Services::CHANNEL_MUSIC, float pitch = 1.0f);
    // Has no delay, looping or callback arguments, so a caller that must know when the sound ends
    // needs PlaySFX.
    static void PlayOneShotSFX(const QvAudio::AudioClipReference* clip, float volume = 1.0f,
                               int channel = QvCore::Services::CHANNEL_SFX, float pitch = 1.0f);
    static void SetChannelVolume(int channel, float volume);
    // Forwards a target volume and a time, where SetChannelVolume takes the volume alone.
    static void SetChannelVolumeInTime(int channel, float volume, float time);
    static void StopSFX(int channel);
    // Returns a raw pointer, so the caller does not own the channel and must not delete it.
    static QvAudio::AudioChannel* GetChannel(int channel);
    // Plays one of the clips, chosen uniformly, as a one-shot sound; nothing for no clips.
    template <class Clip>
    static void PlayRandomOneShotSFX(const std::vector<Clip>& clips, float volume = 1.0f,
                                     int channel = QvCore::Services::CHANNEL_SFX,
                                     float pitch = 1.0f) {
        // With no clips there is no valid index, so the vector must not be read at all.
        if (!clips.empty()) {
            // The index has to stay below the size, which relies on Range leaving out its upper
            // bound: for three clips, Range(0, 3) gives 0, 1 or 2.
            const int index = engine::Random::Range(0, static_cast<int>(clips.size()));
            // Passes the address of the element inside the caller's vector, not a copy. It stays
            // valid only until the vector is destroyed or reallocated. Clip must be a type whose
            // pointer converts to an AudioClipReference pointer.
            PlayOneShotSFX(&clips[static_cast<std::size_t>(index)], volume, channel, pitch);
        }
    }

    static void TriggerHaptics(QvCore::Services::HapticType type);
    // Nothing is defaulted here; pass an empty function for onComplete when no notice is needed.
    static void TriggerHapticsBurst(int hapticBurstAmount, float timeBetweenHapticsBurst,
                                    QvCore::Services::HapticType hapticType, bool useRealTime,
                                    std::function<void()> onComplete);

    static void ShowPopUpInfo(std::function<void()> closedCallback = {},
                              const std::string& overrideBodyText = {});
    // The answer is in the return value; closeCallback is optional and is passed on to the
    // connection check.
    static bool CheckCanPlay(std::function<void()> closeCallback = {});
    static bool IsInAirplaneMode();
    static void RecordNewPlay();
    static void ShowRateUs();
    static void IncreaseRewardAdOfferedCount();

    // Accepts the flag and does nothing with it, so calling it has no effect in either state.
    static void EnableBannerAds(bool enabled);
    // Calls success before returning; fail is never called.
    static void ShowRewardAd(const std::string& location, const std::function<void()>& success,
                             const std::function<void()>& fail = {});
    // Calls finished before returning.
    static void ShowInterstitialAd(const std::string& location,
                                   const std::function<void()>& finished);

    // Runs action once after `delay` seconds of scaled time, on the shared routine host. An empty
    // handle while the application is quitting.
    static engine::RoutineHandle Invoke(std::function<void()> action, float delay);
    // Waits `delay`, then runs action and waits `repeatRate` (scaled seconds), `repetitions`
    // times; ends one repeatRate after the last run. repetitions <= 0 repeats until stopped.
    static engine::RoutineHandle InvokeRepeating(std::function<void()> action, float delay,
                                                 float repeatRate, int repetitions);

private:
    // The one way onto the host for both timed calls; it takes over the routine, so a routine can
    // be passed only once.
    static engine::RoutineHandle RunOnHost(engine::Routine routine);
    // Keeps its arguments by value because they must outlive the call that starts the wait.
    static engine::Routine DelayRoutine(std::function<void()> action, float delay);
    // Counts its own copy of repetitions down, so simultaneous repeating calls do not affect one
    // another.
    static engine::Routine InvokeRepeatingCoroutine(std::function<void()> action, float delay,
                                                    float repeatRate, int repetitions);
};
