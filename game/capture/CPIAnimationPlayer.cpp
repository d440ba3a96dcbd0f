/*
 * Turns presses and releases on the shared touch surface into playback of the collected animators,
 * timelines and videos. Start subscribes, collects the components and stops them; after that
 * OnInput calls Play or Stop. Each call starts ramp routines that advance once per frame.
 * m_playing records that the timelines have been started, and it decides whether a touch plays
 * them or ramps the time scale.
 */
#include "game/capture/CPIAnimationPlayer.h"

#include "engine/math/Scalar.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "game/capture/CPICompletedEvent.h"

CPIAnimationPlayer::CPIAnimationPlayer(const CPIAnimationPlayer& other)
    : QvCore::Utils::BaseBehaviour(other),
      m_gameObjects(other.m_gameObjects),
      m_playStopTime(other.m_playStopTime) {}

void CPIAnimationPlayer::Reflect(engine::TypeBuilder<CPIAnimationPlayer>& t) {
    t.Field("m_gameObjects", &CPIAnimationPlayer::m_gameObjects)
        .Field("m_playStopTime", &CPIAnimationPlayer::m_playStopTime);
}

void CPIAnimationPlayer::Start() {
    using QvGameplay::TouchArea;
    m_inputSubscription = QvCore::Events::ScopedSubscription(
        TouchArea::Input,
        TouchArea::Input.Subscribe([this](TouchArea::PressType press) { OnInput(press); }));
    // Completion only closes the gate in OnInput; ramps already started run on to their end
    // values.
    m_completeSubscription = QvCore::Events::ScopedSubscription(
        CPICompletedEvent::CPILevelComplete,
        CPICompletedEvent::CPILevelComplete.Subscribe([this] { m_enabled = false; }));
    Collect();
    // m_playing is still false here, so this stops animators and videos without starting a
    // time-scale ramp.
    Stop(0.0f);
    engine::Time::SetTimeScale(1.0f);
}

void CPIAnimationPlayer::OnDestroy() {
    m_inputSubscription.Reset();
    m_completeSubscription.Reset();
    engine::Time::SetTimeScale(1.0f);
    QvCore::Utils::BaseBehaviour::OnDestroy();
}

void CPIAnimationPlayer::Collect() {
    // Emptied first so that collecting again does not list components twice.
    m_animators.clear();
    m_directors.clear();
    m_videos.clear();
    for (const engine::Ref<engine::GameObject>& root : m_gameObjects) {
        if (!root) {
            continue;
        }
        for (engine::Animator* animator : root->GetComponentsInChildren<engine::Animator>(true)) {
            m_animators.emplace_back(animator);
        }
        for (engine::PlayableDirector* director :
             root->GetComponentsInChildren<engine::PlayableDirector>(true)) {
            m_directors.emplace_back(director);
        }
        for (engine::VideoPlayer* video :
             root->GetComponentsInChildren<engine::VideoPlayer>(true)) {
            m_videos.emplace_back(video);
        }
    }
}

void CPIAnimationPlayer::OnInput(QvGameplay::TouchArea::PressType press) {
    if (!m_enabled) {
        return;
    }
    if (press == QvGameplay::TouchArea::PressType::DOWN) {
        Play(m_playStopTime);
    } else {
        Stop(m_playStopTime);
    }
}

void CPIAnimationPlayer::Play(float time) {
    for (const engine::Ref<engine::Animator>& animator : m_animators) {
        StartRoutine(SpeedOnTime(animator, 0.0f, 1.0f, time));
    }
    // After the first press the timelines are already started and were held by the time scale, so
    // raising it resumes them where they stopped. Without timelines the time scale is left alone.
    if (m_playing) {
        if (!m_directors.empty()) {
            StartRoutine(TimeScaleOnTime(0.0f, 1.0f, time));
        }
    } else {
        for (const engine::Ref<engine::PlayableDirector>& director : m_directors) {
            if (director) {
                director->Play();
            }
        }
    }
    for (const engine::Ref<engine::VideoPlayer>& video : m_videos) {
        if (video) {
            video->Play();
        }
    }
    // Stop does not clear this, so the timelines get Play only on the first press.
    m_playing = true;
}

void CPIAnimationPlayer::Stop(float time) {
    for (const engine::Ref<engine::Animator>& animator : m_animators) {
        StartRoutine(SpeedOnTime(animator, 1.0f, 0.0f, time));
    }
    if (m_playing && !m_directors.empty()) {
        StartRoutine(TimeScaleOnTime(1.0f, 0.0f, time));
    }
    for (const engine::Ref<engine::VideoPlayer>& video : m_videos) {
        if (video) {
            video->Pause();
        }
    }
}

// The reference is taken by value so that the routine keeps its own copy across frames.
engine::Routine CPIAnimationPlayer::SpeedOnTime(engine::Ref<engine::Animator> animator, float init,
                                                float end, float time) {
    for (float t = 0.0f; t < time; t += engine::Time::UnscaledDeltaTime()) {
        // Checked on each step because the animator may be destroyed while the routine waits.
        if (!animator) {
            co_return;
        }
        // With a time of 0.5 s, 0.125 s into a ramp from 0 to 1 the speed is 0.25. A time of 0
        // skips the loop, so the division never sees zero.
        animator->SetSpeed(engine::Lerp(init, end, t / time));
        co_await engine::WaitForFrame{};
    }
    // The loop stops short of the end value, so it is set exactly here.
    if (animator) {
        animator->SetSpeed(end);
    }
}

engine::Routine CPIAnimationPlayer::TimeScaleOnTime(float init, float end, float time) {
    // Counted in unscaled time; scaled time would slow the ramp down as the scale nears 0 and hold
    // it there.
    for (float t = 0.0f; t < time; t += engine::Time::UnscaledDeltaTime()) {
        engine::Time::SetTimeScale(engine::Lerp(init, end, t / time));
        co_await engine::WaitForFrame{};
    }
    engine::Time::SetTimeScale(end);
}
