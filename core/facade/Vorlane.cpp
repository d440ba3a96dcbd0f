/*
 * Turns short static calls into calls on the access objects of Umbrella, looking the object up
 * each time, so a service registered later is picked up by the next call. Most methods forward
 * their arguments unchanged; the advert calls are answered here without asking Umbrella::Ads.
 * Invoke and InvokeRepeating build a coroutine and pass it to RunOnHost, which starts it on the
 * CoroutineHelper instance. The class holds no data of its own: stored values belong to the core
 * access, and a waiting action lives in its coroutine.
 */
#include "core/facade/Vorlane.h"

#include "core/facade/CompositeFormat.h"
#include "core/utils/CoroutineHelper.h"
#include "engine/routine/Waits.h"

using QvCore::Umbrella;

int Vorlane::GetInt(const std::string& bucketKey, int defaultValue, const std::string& subKey) {
    return Umbrella::Core().GetInt(bucketKey, defaultValue, subKey);
}

float Vorlane::GetFloat(const std::string& bucketKey, float defaultValue,
                        const std::string& subKey) {
    return Umbrella::Core().GetFloat(bucketKey, defaultValue, subKey);
}

bool Vorlane::GetBool(const std::string& bucketKey, bool defaultValue, const std::string& subKey) {
    return Umbrella::Core().GetBool(bucketKey, defaultValue, subKey);
}

std::int64_t Vorlane::GetLong(const std::string& bucketKey, std::int64_t defaultValue,
                              const std::string& subKey) {
    return Umbrella::Core().GetLong(bucketKey, defaultValue, subKey);
}

std::string Vorlane::GetString(const std::string& bucketKey, const std::string& defaultValue,
                               const std::string& subKey) {
    return Umbrella::Core().GetString(bucketKey, defaultValue, subKey);
}

void Vorlane::SetInt(const std::string& bucketKey, int value, const std::string& subKey) {
    Umbrella::Core().SetInt(bucketKey, value, subKey);
}

void Vorlane::SetFloat(const std::string& bucketKey, float value, const std::string& subKey) {
    Umbrella::Core().SetFloat(bucketKey, value, subKey);
}

void Vorlane::SetBool(const std::string& bucketKey, bool value, const std::string& subKey) {
    Umbrella::Core().SetBool(bucketKey, value, subKey);
}

void Vorlane::SetLong(const std::string& bucketKey, std::int64_t value, const std::string& subKey) {
    Umbrella::Core().SetLong(bucketKey, value, subKey);
}

void Vorlane::SetString(const std::string& bucketKey, const std::string& value,
                        const std::string& subKey) {
    Umbrella::Core().SetString(bucketKey, value, subKey);
}

int Vorlane::IncrementAndSetInt(const std::string& bucketKey, int defaultValue,
                                const std::string& subKey, int increment) {
    // Reads and writes under the same key pair, so the default only matters while nothing is
    // stored. With nothing stored, a default of 10 and an increment of 1 store and return 11; the
    // next call gives 12. A negative increment counts down. The sum is a plain int, so callers
    // must keep it within range.
    const int sum = GetInt(bucketKey, defaultValue, subKey) + increment;
    SetInt(bucketKey, sum, subKey);
    return sum;
}

void Vorlane::Save() {
    Umbrella::Core().SaveBucketData();
}

std::shared_ptr<QvGameSettings::GameSettings::GameSettings> Vorlane::GetGameSettings() {
    return Umbrella::GameSettings().GetGameSettings();
}

std::string Vorlane::GetLocalisedText(const std::string& key) {
    return Umbrella::Localisation().GetLocalisedString(key);
}

std::string Vorlane::GetLocalisedText(const std::string& key,
                                      const std::vector<std::string>& formatting) {
    // The lookup goes through the one-argument overload, then the placeholders are filled. A text
    // "{0} of {1}" with "3" and "5" becomes "3 of 5".
    return QvCore::Facade::FormatComposite(GetLocalisedText(key), formatting);
}

void Vorlane::PlaySFX(const QvAudio::AudioClipReference* clipRef, std::uint64_t delay, bool force,
                      bool looping, std::function<void()> callback, int channel, float pitch) {
    Umbrella::Audio().PlaySFX(clipRef, delay, force, looping, std::move(callback), channel, pitch);
}

void Vorlane::PlayMusic(const QvAudio::AudioClipReference* clipRef, std::uint64_t delay, bool force,
                        bool looping, std::function<void()> callback, int channel, float pitch) {
    Umbrella::Audio().PlayMusic(clipRef, delay, force, looping, std::move(callback), channel,
                                pitch);
}

void Vorlane::PlayOneShotSFX(const QvAudio::AudioClipReference* clip, float volume, int channel,
                             float pitch) {
    Umbrella::Audio().PlayOneShotSFX(clip, volume, channel, pitch);
}

void Vorlane::SetChannelVolume(int channel, float volume) {
    Umbrella::Audio().SetChannelVolume(channel, volume);
}

void Vorlane::SetChannelVolumeInTime(int channel, float volume, float time) {
    Umbrella::Audio().SetChannelVolumeInTime(channel, volume, time);
}

void Vorlane::StopSFX(int channel) {
    // The channel number is passed on unchecked and Stop is not limited to sound effects, so
    // giving the music channel here addresses the music.
    Umbrella::Audio().Stop(channel);
}

QvAudio::AudioChannel* Vorlane::GetChannel(int channel) {
    return Umbrella::Audio().GetChannel(channel);
}

void Vorlane::TriggerHaptics(QvCore::Services::HapticType type) {
    Umbrella::Haptics().Trigger(type);
}

void Vorlane::TriggerHapticsBurst(int hapticBurstAmount, float timeBetweenHapticsBurst,
                                  QvCore::Services::HapticType hapticType, bool useRealTime,
                                  std::function<void()> onComplete) {
    Umbrella::Haptics().TriggerBurst(hapticBurstAmount, timeBetweenHapticsBurst, hapticType,
                                     useRealTime, std::move(onComplete));
}

void Vorlane::ShowPopUpInfo(std::function<void()> closedCallback,
                            const std::string& overrideBodyText) {
    Umbrella::Core().ShowPopUpInfo(std::move(closedCallback), overrideBodyText);
}

bool Vorlane::CheckCanPlay(std::function<void()> closeCallback) {
    return Umbrella::Core().CheckForConnectionToPlay(std::move(closeCallback));
}

bool Vorlane::IsInAirplaneMode() {
    return Umbrella::Core().IsAirplaneMode();
}

void Vorlane::RecordNewPlay() {
    // GetUseStats can give null, in which case the play is not counted.
    if (QvCore::Services::IUseStatsManager* useStats = Umbrella::Core().GetUseStats()) {
        useStats->RecordANewPlay();
    }
}

void Vorlane::ShowRateUs() {
    Umbrella::Rating().TryShowRatingPopUp();
}

void Vorlane::IncreaseRewardAdOfferedCount() {
    Umbrella::Analytics().IncreaseRewardAdOfferedCount();
}

void Vorlane::EnableBannerAds(bool) {}

// Success is reported whether or not the Ads slot is registered, and the location is ignored. The
// callback runs on the caller's stack, so the caller's state must be ready before this call.
void Vorlane::ShowRewardAd(const std::string&, const std::function<void()>& success,
                           const std::function<void()>&) {
    if (success) {
        success();
    }
}

void Vorlane::ShowInterstitialAd(const std::string&, const std::function<void()>& finished) {
    // The callback may be empty, and calling an empty std::function would throw.
    if (finished) {
        finished();
    }
}

engine::RoutineHandle Vorlane::Invoke(std::function<void()> action, float delay) {
    return RunOnHost(DelayRoutine(std::move(action), delay));
}

engine::RoutineHandle Vorlane::InvokeRepeating(std::function<void()> action, float delay,
                                               float repeatRate, int repetitions) {
    return RunOnHost(InvokeRepeatingCoroutine(std::move(action), delay, repeatRate, repetitions));
}

engine::RoutineHandle Vorlane::RunOnHost(engine::Routine routine) {
    // Instance gives null when no host is available. Both timed calls pass through here, so this
    // one check covers them, and callers must accept an empty handle.
    QvCore::Utils::CoroutineHelper* host = QvCore::Utils::CoroutineHelper::Instance();
    return host ? host->Run(std::move(routine)) : engine::RoutineHandle();
}

// The action is taken by value so that it is stored in the coroutine frame. A reference would
// dangle, since the caller has usually returned by the time the wait ends.
engine::Routine Vorlane::DelayRoutine(std::function<void()> action, float delay) {
    co_await engine::WaitForSeconds(delay);
    if (action) {
        action();
    }
}

// With delay 2, repeatRate 1 and repetitions 3, the action runs at about 2, 3 and 4 seconds and
// the routine ends at about 5. The action is held by value for the same reason as in DelayRoutine.
engine::Routine Vorlane::InvokeRepeatingCoroutine(std::function<void()> action, float delay,
                                                  float repeatRate, int repetitions) {
    // Decided once, before the countdown changes repetitions. Testing repetitions <= 0 inside the
    // loop would take a finished countdown for an endless one.
    const bool endless = repetitions <= 0;
    co_await engine::WaitForSeconds(delay);
    // The body comes before the test, so endless and counted runs share one loop; a count of 1
    // runs the action once.
    do {
        // An empty action is skipped, but the round still counts and still waits.
        if (action) {
            action();
        }
        // Only a counted run is decremented; an endless one would otherwise run the int down
        // towards overflow.
        if (!endless) {
            --repetitions;
        }
        // This wait also hands control back to the host between rounds; without it an endless run
        // would never leave the loop.
        co_await engine::WaitForSeconds(repeatRate);
    } while (endless || repetitions > 0);
}
