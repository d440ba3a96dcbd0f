/*
 * Plays clips on one audio source and fades that source for pause and unpause. Init has to come
 * first, since the other methods leave a missing source alone. Play sets the source up and starts
 * a routine that waits before calling m_callback, while Pause and Unpause share one fade routine
 * through m_pauseFn.
 */
#include "services/audio/AudioChannel.h"

#include <algorithm>

#include "engine/math/Scalar.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"

namespace QvAudio {
namespace {

// A pause or unpause time that allows no fade.
bool IsAtOnce(float time) {
    // The approximate test also catches tiny positive times, which FadeTo would otherwise divide
    // by.
    return time <= 0.0f || engine::Approximately(time, 0.0f);
}

}  // namespace

void AudioChannel::Init(engine::AudioMixerGroup* group) {
    m_audioMixerGroup = group;
    m_audioSource = GetGameObject()->AddComponent<engine::AudioSource>();
    m_audioSource->SetOutputAudioMixerGroup(group);
}

void AudioChannel::Play(const AudioClipReference& clip, std::uint64_t delay, bool force,
                        bool looping, std::function<void()> callback, float pitch) {
    engine::AudioSource* source = m_audioSource.Get();
    const engine::AudioClipPtr sound = clip.GetClip();
    // Leaving here, before m_callback is replaced, means a refused play keeps the earlier callback
    // in place.
    if (!sound || !source || (source->IsPlaying() && !force)) {
        return;
    }
    source->SetClip(sound);
    source->SetPitch(pitch);
    m_callback = std::move(callback);
    // A clip volume of 0.8 on a channel with base volume 0.5 gives 0.4.
    source->SetVolume(clip.volume * m_baseVolume);
    source->SetLoop(looping);
    StartRoutine(WaitForClipEnd(static_cast<float>(sound->GetLength())));
    source->Play(delay);
}

engine::Routine AudioChannel::WaitForClipEnd(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (m_callback) {
        m_callback();
    }
}

void AudioChannel::PlayOneShot(const AudioClipReference& clip, float volume, float pitch) {
    engine::AudioSource* source = m_audioSource.Get();
    const engine::AudioClipPtr sound = clip.GetClip();
    if (!sound || !source) {
        return;
    }
    source->PlayOneShot(sound, clip.volume * volume);
    source->SetPitch(pitch);
}

void AudioChannel::Stop() {
    if (engine::AudioSource* source = m_audioSource.Get()) {
        source->Stop();
    }
}

void AudioChannel::Pause(float time) {
    // The mark is set before the source is looked up, so it is recorded even without one.
    m_channelPaused = true;
    engine::AudioSource* source = m_audioSource.Get();
    if (!source) {
        return;
    }
    if (IsAtOnce(time)) {
        source->Pause();
    } else {
        StartFade(0.0f, time);
    }
}

void AudioChannel::Unpause(float time) {
    m_channelPaused = false;
    engine::AudioSource* source = m_audioSource.Get();
    if (!source) {
        return;
    }
    if (IsAtOnce(time)) {
        source->UnPause();
    } else {
        StartFade(m_baseVolume, time);
    }
}

void AudioChannel::StartFade(float target, float time) {
    // The earlier fade is stopped first; otherwise two routines would pull the same volume towards
    // different targets.
    StopRoutine(m_pauseFn);
    m_pauseFn = StartRoutine(FadeTo(target, time));
}

// The source's volume only reaches [0, 1], so the target is taken within it.
engine::Routine AudioChannel::FadeTo(float target, float time) {
    target = engine::Clamp01(target);
    engine::AudioSource* source = m_audioSource.Get();
    const float start = source->GetVolume();
    // A fade to an audible level resumes the source before the first step, so the rise is heard.
    if (target > 0.0f) {
        source->UnPause();
    }
    // The direction is fixed once, as it decides which side of the target counts as past it.
    const bool rising = target >= start;
    while (!engine::Approximately(source->GetVolume(), target)) {
        co_await engine::WaitForFrame{};
        source = m_audioSource.Get();
        if (!source) {
            co_return;
        }
        // Steps are linear: from 0.8 to 0 over 2 seconds, a frame of 0.1 seconds lowers the volume
        // by 0.04.
        const float next =
            source->GetVolume() + (target - start) * engine::Time::DeltaTime() / time;
        // A step may jump over the target without coming close to it, so reaching or passing it
        // ends the loop and the exact value is set below.
        if (rising ? next >= target : next <= target) {
            break;
        }
        source->SetVolume(next);
    }
    source->SetVolume(target);
    if (target <= 0.0f) {
        source->Pause();
    }
}

void AudioChannel::SetLooping(bool looping) {
    if (engine::AudioSource* source = m_audioSource.Get()) {
        source->SetLoop(looping);
    }
}

}  // namespace QvAudio
