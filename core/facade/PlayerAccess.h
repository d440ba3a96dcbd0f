/*
 * Declares six small facades for player-facing services, each owning a reference to a single
 * manager and naming its area to AccessBase. The classes do not depend on one another, so one can
 * be built without its manager while the others work. Default construction leaves the manager
 * empty; the explicit constructor is the only way shown to supply one, as there are no setters for
 * it. The default arguments here decide which channel a sound uses when the caller names none.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/facade/AccessBase.h"
#include "core/services/PlayerServices.h"
#include "engine/object/Ref.h"

namespace QvCore::Facade {

// Attribution; nothing without the manager.
class AttributionAccess : public AccessBase {
public:
    AttributionAccess() : AccessBase("Attribution") {}
    explicit AttributionAccess(std::shared_ptr<Services::IAttributionManager> manager)
        : AccessBase("Attribution"), m_manager(std::move(manager)) {}

    // Omitting score sends nullopt, which is not the same as sending 0.
    void SendLevelAchievedEvent(int level, std::optional<int> score = std::nullopt);

private:
    std::shared_ptr<Services::IAttributionManager> m_manager;
};

// Sounds on mixer channels; every operation needs the audio manager.
class AudioAccess : public AccessBase {
public:
    AudioAccess() : AccessBase("Audio") {}
    explicit AudioAccess(std::shared_ptr<Services::IAudioManager> manager)
        : AccessBase("Audio"), m_manager(std::move(manager)) {}

    // delay in samples at 44100 Hz.
    void PlaySFX(const QvAudio::AudioClipReference* clipRef, std::uint64_t delay = 0,
                 bool force = false, bool looping = false, std::function<void()> callback = {},
                 int channel = Services::CHANNEL_SFX, float pitch = 1.0f);
    // Same defaults as PlaySFX apart from the channel. Looping is off here too, so looping music
    // has to be asked for.
    void PlayMusic(const QvAudio::AudioClipReference* clipRef, std::uint64_t delay = 0,
                   bool force = false, bool looping = false, std::function<void()> callback = {},
                   int channel = Services::CHANNEL_MUSIC, float pitch = 1.0f);
    // Takes neither a delay nor a callback, and volume comes before channel, unlike in the
    // manager's call.
    void PlayOneShotSFX(const QvAudio::AudioClipReference* clip, float volume = 1.0f,
                        int channel = Services::CHANNEL_SFX, float pitch = 1.0f);
    // Equivalent to SetChannelVolumeInTime with a time of 0.
    void SetChannelVolume(int channel, float volume);
    void SetChannelVolumeInTime(int channel, float volume, float time);
    void Stop(int channel);
    // This and AudioSoundList return raw pointers that the caller does not own and that may be
    // null.
    QvAudio::AudioChannel* GetChannel(int channel);
    QvAudio::AudioSoundList* AudioSoundList();
    bool SFXEnabled();
    void SetSFXEnabled(bool enabled);
    bool MusicEnabled();
    void SetMusicEnabled(bool enabled);

private:
    // Here channel follows the clip directly, while in the public methods it comes after the
    // callback.
    void Play(std::string_view operation, const QvAudio::AudioClipReference* clipRef, int channel,
              std::uint64_t delay, bool force, bool looping, std::function<void()> callback,
              float pitch);

    std::shared_ptr<Services::IAudioManager> m_manager;
};

// Consent; false and nothing without the manager.
class GDPRAccess : public AccessBase {
public:
    GDPRAccess() : AccessBase("GDPR") {}
    explicit GDPRAccess(std::shared_ptr<Services::IGDPRManager> manager)
        : AccessBase("GDPR"), m_manager(std::move(manager)) {}

    // The three questions answer false without a manager, so false should not be read as a choice
    // made by the player.
    bool HasGivenConsent();
    bool HasAnsweredGDPR();
    bool DoesGDPRApply();
    // Taken by value so that the caller's reference can be moved in and passed on to the manager
    // without another copy.
    void SetConsentRecord(std::shared_ptr<QvServer::Requests::GDPRConsentRecord> record);

private:
    std::shared_ptr<Services::IGDPRManager> m_manager;
};

// Haptics (a component); every operation needs it.
class HapticsAccess : public AccessBase {
public:
    HapticsAccess() : AccessBase("Haptics") {}
    // Takes an engine::Ref, unlike the other facades here, which share their managers through
    // shared_ptr.
    explicit HapticsAccess(engine::Ref<Services::IHapticsManager> manager)
        : AccessBase("Haptics"), m_manager(std::move(manager)) {}

    void Trigger(Services::HapticType hapticType);
    // There are no default arguments, so callers pass all five, with an empty function when no
    // completion call is wanted.
    void TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst,
                      Services::HapticType hapticType, bool useRealTime,
                      std::function<void()> onComplete);
    bool GetSupported();
    bool GetEnabled();
    void SetEnabled(bool enabled);

private:
    // Read through Get() when passed to Require, where the shared_ptr members of the other classes
    // use get().
    engine::Ref<Services::IHapticsManager> m_manager;
};

// Localised texts; every operation needs the text manager (texts read empty without it).
class LocalisationAccess : public AccessBase {
public:
    LocalisationAccess() : AccessBase("Localisation") {}
    explicit LocalisationAccess(std::shared_ptr<Services::ITextManager> manager)
        : AccessBase("Localisation"), m_manager(std::move(manager)) {}

    // Empty may mean a missing manager, so an empty result alone does not show that the key has no
    // text.
    std::string GetLocalisedString(const std::string& key);
    void SetCurrentLanguage(const std::string& deviceLanguage);

private:
    std::shared_ptr<Services::ITextManager> m_manager;
};

// The rating prompt; nothing without the manager.
class RatingAccess : public AccessBase {
public:
    RatingAccess() : AccessBase("Rating") {}
    explicit RatingAccess(std::shared_ptr<Services::IRatingsManager> manager)
        : AccessBase("Rating"), m_manager(std::move(manager)) {}

    // Only a request: the decision to show the prompt is left to the manager.
    void TryShowRatingPopUp();

private:
    std::shared_ptr<Services::IRatingsManager> m_manager;
};

}  // namespace QvCore::Facade
