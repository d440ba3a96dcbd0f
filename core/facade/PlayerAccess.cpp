/*
 * Forwards attribution, audio, consent, haptics, localisation and rating calls to one manager per
 * facade class. Audio, haptics and localisation pass their manager to Require under the
 * operation's name, while attribution, consent and rating test the pointer and quietly do nothing
 * or answer false. After Require the pointer is tested again, so a null still ends in a neutral
 * result. Several audio calls reorder their arguments for the manager, which matters when a
 * parameter is added.
 */
#include "core/facade/PlayerAccess.h"

namespace QvCore::Facade {

using namespace QvCore::Services;

// score stays optional all the way to the manager, so "no score" remains distinct from a score of
// 0.
void AttributionAccess::SendLevelAchievedEvent(int level, std::optional<int> score) {
    if (m_manager) {
        m_manager->SendLevelAchievedEvent(level, score);
    }
}

// Common path of PlaySFX and PlayMusic. operation carries the public method's name, so Require is
// given the call the user made and not "Play". If there is no manager, callback is discarded
// without being run.
void AudioAccess::Play(std::string_view operation, const QvAudio::AudioClipReference* clipRef,
                       int channel, std::uint64_t delay, bool force, bool looping,
                       std::function<void()> callback, float pitch) {
    if (IAudioManager* manager = Require(m_manager.get(), operation)) {
        manager->Play(clipRef, channel, delay, force, looping, std::move(callback), pitch);
    }
}

void AudioAccess::PlaySFX(const QvAudio::AudioClipReference* clipRef, std::uint64_t delay,
                          bool force, bool looping, std::function<void()> callback, int channel,
                          float pitch) {
    // The channel moves from near the end to directly after the clip: PlaySFX(clip, 100, false,
    // false, {}, 3) becomes clip, channel 3, delay 100. Channel and delay are both integers, so
    // the compiler would accept them exchanged.
    Play("PlaySFX", clipRef, channel, delay, force, looping, std::move(callback), pitch);
}

void AudioAccess::PlayMusic(const QvAudio::AudioClipReference* clipRef, std::uint64_t delay,
                            bool force, bool looping, std::function<void()> callback, int channel,
                            float pitch) {
    // Differs from PlaySFX only in the operation name; the music channel comes from the default
    // argument in the header, so a caller can still choose another one.
    Play("PlayMusic", clipRef, channel, delay, force, looping, std::move(callback), pitch);
}

void AudioAccess::PlayOneShotSFX(const QvAudio::AudioClipReference* clip, float volume, int channel,
                                 float pitch) {
    if (IAudioManager* manager = Require(m_manager.get(), "PlayOneShotSFX")) {
        // Volume and channel change places here: volume 0.5 on channel 2 is passed as 2, 0.5.
        // Exchanging the two would still compile, because int and float convert to each other.
        manager->PlayOneShot(clip, channel, volume, pitch);
    }
}

void AudioAccess::SetChannelVolume(int channel, float volume) {
    if (IAudioManager* manager = Require(m_manager.get(), "SetChannelVolume")) {
        // The immediate change is the timed one with a time of zero, so both setters end in the
        // same manager method.
        manager->SetChannelVolumeInTime(channel, volume, 0.0f);
    }
}

void AudioAccess::SetChannelVolumeInTime(int channel, float volume, float time) {
    if (IAudioManager* manager = Require(m_manager.get(), "SetChannelVolumeInTime")) {
        manager->SetChannelVolumeInTime(channel, volume, time);
    }
}

void AudioAccess::Stop(int channel) {
    if (IAudioManager* manager = Require(m_manager.get(), "Stop")) {
        manager->Stop(channel);
    }
}

// Null when there is no manager, so callers need to test the pointer. AudioSoundList follows the
// same rule.
QvAudio::AudioChannel* AudioAccess::GetChannel(int channel) {
    IAudioManager* manager = Require(m_manager.get(), "GetChannel");
    return manager ? manager->GetChannel(channel) : nullptr;
}

QvAudio::AudioSoundList* AudioAccess::AudioSoundList() {
    IAudioManager* manager = Require(m_manager.get(), "AudioSoundList");
    return manager ? manager->GetAudioSoundList() : nullptr;
}

// False means either switched off or no manager. MusicEnabled reads the same way.
bool AudioAccess::SFXEnabled() {
    IAudioManager* manager = Require(m_manager.get(), "SFXEnabled");
    return manager && manager->GetSFXEnabled();
}

void AudioAccess::SetSFXEnabled(bool enabled) {
    if (IAudioManager* manager = Require(m_manager.get(), "SetSFXEnabled")) {
        manager->SetSFXEnabled(enabled);
    }
}

bool AudioAccess::MusicEnabled() {
    IAudioManager* manager = Require(m_manager.get(), "MusicEnabled");
    return manager && manager->GetMusicEnabled();
}

void AudioAccess::SetMusicEnabled(bool enabled) {
    if (IAudioManager* manager = Require(m_manager.get(), "SetMusicEnabled")) {
        manager->SetMusicEnabled(enabled);
    }
}

// Consent is never assumed: without a manager the answer is false.
bool GDPRAccess::HasGivenConsent() {
    return m_manager && m_manager->HasGivenConsent();
}

bool GDPRAccess::HasAnsweredGDPR() {
    return m_manager && m_manager->HasAnsweredGDPR();
}

// A missing manager also reads as "does not apply". Callers that must tell the cases apart cannot
// do so from this result.
bool GDPRAccess::DoesGDPRApply() {
    return m_manager && m_manager->GDPRApplies();
}

// Passes this reference to the record on to the manager. Without a manager it is released on
// return, and the record with it if nobody else holds one.
void GDPRAccess::SetConsentRecord(std::shared_ptr<QvServer::Requests::GDPRConsentRecord> record) {
    if (m_manager) {
        m_manager->SetConsentRecord(std::move(record));
    }
}

void HapticsAccess::Trigger(HapticType hapticType) {
    if (IHapticsManager* manager = Require(m_manager.Get(), "Trigger")) {
        manager->Trigger(hapticType);
    }
}

// onComplete is moved to the manager. Without one it is dropped unrun, so a sequence waiting for
// the end of the burst would not continue.
void HapticsAccess::TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst,
                                 HapticType hapticType, bool useRealTime,
                                 std::function<void()> onComplete) {
    if (IHapticsManager* manager = Require(m_manager.Get(), "TriggerBurst")) {
        manager->TriggerBurst(hapticBurstAmount, timeBetweenHapticsBurst, hapticType, useRealTime,
                              std::move(onComplete));
    }
}

// False covers both unsupported hardware and a missing manager, and GetEnabled is equally
// ambiguous.
bool HapticsAccess::GetSupported() {
    IHapticsManager* manager = Require(m_manager.Get(), "GetSupported");
    return manager && manager->GetSupported();
}

bool HapticsAccess::GetEnabled() {
    IHapticsManager* manager = Require(m_manager.Get(), "GetEnabled");
    return manager && manager->GetEnabled();
}

void HapticsAccess::SetEnabled(bool enabled) {
    if (IHapticsManager* manager = Require(m_manager.Get(), "SetEnabled")) {
        manager->SetEnabled(enabled);
    }
}

// An empty string is returned when there is no manager; the key is not used as a substitute text.
std::string LocalisationAccess::GetLocalisedString(const std::string& key) {
    ITextManager* manager = Require(m_manager.get(), "GetLocalisedString");
    return manager ? manager->Get(key) : std::string();
}

// The language is passed on as given. It is not read from the device here, so the caller has to
// supply it.
void LocalisationAccess::SetCurrentLanguage(const std::string& deviceLanguage) {
    if (ITextManager* manager = Require(m_manager.get(), "SetCurrentLanguage")) {
        manager->SetCurrentLanguage(deviceLanguage);
    }
}

// Nothing is returned, so the caller does not learn whether a prompt was shown.
void RatingAccess::TryShowRatingPopUp() {
    if (m_manager) {
        m_manager->TryShowRatingsPopUp();
    }
}

}  // namespace QvCore::Facade
