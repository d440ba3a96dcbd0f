/*
 * Routes sounds to numbered channels, one per mixer group found, and turns the music and effects
 * switches into mixer snapshots. Initialise must run first: it takes the delegate, builds the
 * channels from its mixer and loads the stored switches. A play goes to the channel with the given
 * number, or to the audio system as a detached sound when there is none. The switch setters pick a
 * new snapshot, then store both values and report the change.
 */
#include "services/audio/AudioManager.h"

#include "core/facade/Umbrella.h"
#include "core/utils/CoroutineHelper.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/math/Scalar.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "services/analytics/SystemSchemas.h"

namespace QvAudio {
namespace {

using QvAnalytics::Analytics::PlayerInteractionSchema;

}  // namespace

std::shared_ptr<QvCore::Services::IAudioManager> AudioManager::Create(
    engine::Ref<engine::Component> audioInterface) {
    auto manager = std::make_shared<AudioManager>();
    // The cast gives null for an empty reference or a component that is not an IDelegate, and
    // Initialise then stops after storing it.
    manager->Initialise(dynamic_cast<IDelegate*>(audioInterface.Get()));
    return manager;
}

std::string AudioManager::ChannelObjectName(const std::string& groupName, int index) {
    return groupName + " Channel (" + std::to_string(index) + ")";
}

void AudioManager::Initialise(IDelegate* delegate) {
    m_delegate = delegate;
    if (!delegate) {
        return;
    }
    if (engine::AudioMixer* mixer = delegate->GetAudioMixer()) {
        BuildChannels(*mixer);
    }
    // Both switches count as on when nothing is stored. Loading them does not move the mixer;
    // UpdateChannels does that.
    m_musicEnabled = QvCore::Umbrella::Core().GetBool(MUSIC_ENABLED_KEY, true);
    m_sfxEnabled = QvCore::Umbrella::Core().GetBool(SFX_ENABLED_KEY, true);
}

void AudioManager::BuildChannels(engine::AudioMixer& mixer) {
    const std::vector<engine::AudioMixerGroup*> groups = mixer.FindMatchingGroups("");
    for (std::size_t i = 0; i < groups.size(); ++i) {
        engine::GameObject* object = engine::GameObject::Create(
            ChannelObjectName(groups[i]->GetName(), static_cast<int>(i)));
        // The channel objects must outlive scene changes, because m_channels refers to them for as
        // long as the manager is used.
        engine::DontDestroyOnLoad(object);
        AudioChannel* channel = object->AddComponent<AudioChannel>();
        channel->Init(groups[i]);
        // Channels are appended in group order, so a channel's number is its group's position in
        // the list.
        m_channels.emplace_back(channel);
    }
}

// Chooses one of four snapshots from the two switches: music on with effects off takes the music
// snapshot, for example. Without a delegate or a matching snapshot the mixer stays as it is.
void AudioManager::UpdateChannels() {
    IDelegate* delegate = m_delegate.Get();
    if (!delegate) {
        return;
    }
    engine::AudioMixerSnapshot* snapshot = nullptr;
    if (m_musicEnabled && m_sfxEnabled) {
        snapshot = delegate->GetAllSnapshot();
    } else if (m_musicEnabled) {
        snapshot = delegate->GetMusicSnapshot();
    } else if (m_sfxEnabled) {
        snapshot = delegate->GetSFXSnapshot();
    } else {
        snapshot = delegate->GetNoneSnapshot();
    }
    if (snapshot) {
        snapshot->TransitionTo(0.0f);
    }
}

void AudioManager::SetMusicEnabled(bool enabled) {
    m_musicEnabled = enabled;
    UpdateChannels();
    SaveSwitches("Audio Music", enabled);
}

void AudioManager::SetSFXEnabled(bool enabled) {
    m_sfxEnabled = enabled;
    UpdateChannels();
    SaveSwitches("Audio SFX", enabled);
}

// Stores both switches whichever one changed, so the setters must update their field before
// calling this. The analytics event carries only the changed one.
void AudioManager::SaveSwitches(const char* context, bool enabled) {
    QvCore::Umbrella::Core().SetBool(MUSIC_ENABLED_KEY, m_musicEnabled);
    QvCore::Umbrella::Core().SetBool(SFX_ENABLED_KEY, m_sfxEnabled);
    QvCore::Umbrella::Analytics().AddEvent(PlayerInteractionSchema::Toggled(context, enabled));
}

AudioSoundList* AudioManager::GetAudioSoundList() {
    IDelegate* delegate = m_delegate.Get();
    return delegate ? delegate->GetAudioSoundList() : nullptr;
}

void AudioManager::Play(const AudioClipReference* clipRef, int channel, std::uint64_t delay,
                        bool force, bool looping, std::function<void()> callback, float pitch) {
    const engine::AudioClipPtr clip = clipRef ? clipRef->GetClip() : nullptr;
    if (!clip) {
        return;
    }
    if (AudioChannel* target = GetChannel(channel)) {
        target->Play(*clipRef, delay, force, looping, std::move(callback), pitch);
    } else {
        // The fallback takes just the clip, volume and pitch; delay, force, looping and the
        // callback apply only on a real channel.
        PlayDetached(clip, clipRef->volume, pitch);
    }
}

void AudioManager::PlayOneShot(const AudioClipReference* clipRef, int channel, float volume,
                               float pitch) {
    const engine::AudioClipPtr clip = clipRef ? clipRef->GetClip() : nullptr;
    if (!clip) {
        return;
    }
    if (AudioChannel* target = GetChannel(channel)) {
        target->PlayOneShot(*clipRef, volume, pitch);
    } else {
        // The product matches the one AudioChannel::PlayOneShot uses, so a clip is scaled alike on
        // either path.
        PlayDetached(clip, clipRef->volume * volume, pitch);
    }
}

void AudioManager::PlayDetached(const engine::AudioClipPtr& clip, float volume, float pitch) {
    if (engine::AudioSystem* system = engine::AudioSystem::Find()) {
        system->PlayDetached(clip, volume, pitch);
    } else {
        engine::Log::Warning("AudioManager: no AudioSystem, so " + clip->GetName() +
                             " does not play");
    }
}

void AudioManager::Stop(int channel) {
    if (AudioChannel* target = GetChannel(channel)) {
        target->Stop();
    }
}

// Gives null both for a number out of range and for a channel that no longer exists, so callers
// need a single test. The negative check comes before the cast, which would turn -1 into a huge
// index.
AudioChannel* AudioManager::GetChannel(int channel) {
    if (channel < 0 || channel >= GetChannelCount()) {
        return nullptr;
    }
    return m_channels[static_cast<std::size_t>(channel)].Get();
}

engine::AudioSource* AudioManager::GetAudioSourceForChannel(int channel) {
    AudioChannel* target = GetChannel(channel);
    return target ? target->GetAudioSource() : nullptr;
}

// Changes the source's own volume and not the channel's base volume, so the next Play on that
// channel sets it back to clip volume times base volume.
void AudioManager::SetChannelVolumeInTime(int channel, float volume, float time) {
    engine::AudioSource* source = GetAudioSourceForChannel(channel);
    if (!source) {
        return;
    }
    // Handling zero here also keeps FadeVolume from being started with no duration.
    if (time <= 0.0f) {
        source->SetVolume(volume);
        return;
    }
    if (QvCore::Utils::CoroutineHelper* host = QvCore::Utils::CoroutineHelper::Instance()) {
        host->Run(FadeVolume(source, volume, time));
    }
}

engine::Routine AudioManager::FadeVolume(engine::Ref<engine::AudioSource> source, float target,
                                         float time) {
    // The start is read once so that each step interpolates over the same range, not from the last
    // step's result.
    const float start = source->GetVolume();
    float timer = 0.0f;
    while (true) {
        co_await engine::WaitForFrame{};
        // The source can be destroyed while the routine waits for a frame, so it is tested again
        // after each wait.
        if (!source) {
            co_return;
        }
        timer += engine::Time::DeltaTime();
        // Setting the target itself ends the fade exactly, and the ratio below stays under 1.
        if (timer >= time) {
            source->SetVolume(target);
            co_return;
        }
        // Fading from 1.0 to 0.2 over 2 seconds, a timer of 0.5 gives a ratio of 0.25 and a volume
        // of 0.8.
        source->SetVolume(engine::Lerp(start, target, timer / time));
    }
}

void AudioManager::SetLooping(int channel, bool looping) {
    if (AudioChannel* target = GetChannel(channel)) {
        target->SetLooping(looping);
    }
}

void AudioManager::PauseChannel(int channel, float time) {
    if (AudioChannel* target = GetChannel(channel)) {
        target->Pause(time);
    }
}

void AudioManager::UnpauseChannel(int channel, float time) {
    if (AudioChannel* target = GetChannel(channel)) {
        target->Unpause(time);
    }
}

// Leaves both switches and their stored values alone, so a later UpdateChannels brings back the
// snapshot the player chose.
void AudioManager::MuteForAds() {
    IDelegate* delegate = m_delegate.Get();
    if (engine::AudioMixerSnapshot* none = delegate ? delegate->GetNoneSnapshot() : nullptr) {
        none->TransitionTo(0.0f);
    }
}

}  // namespace QvAudio
