#pragma once

#include <vector>

#include "core/events/Event.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Animator.h"
#include "engine/ui/PlayableDirector.h"
#include "engine/ui/VideoPlayer.h"
#include "toolkit/input/TouchArea.h"

// Plays the capture scene while a finger is down on the shared touch surface and brings it to a
// stop when the finger lifts. At its start it takes every animator, timeline and video player
// below its roots (switched-off ones too) and holds them still: animators at speed 0, videos
// paused, the time scale at 1. The first press plays the timelines from their start; later
// presses and every release ramp the time scale instead, so the whole scene's scaled time freezes
// with the timelines. Animator speeds and the time scale ramp over m_playStopTime real seconds,
// so they progress while the time scale is 0; ramps of successive touches overlap and the last
// one started sets its value last. Once the scene's completion event is raised touches change
// nothing. Leaving puts the time scale back to 1 so that the next scene never starts frozen.
// Main thread.
class CPIAnimationPlayer final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(CPIAnimationPlayer, "CPIAnimationPlayer")
public:
    CPIAnimationPlayer() = default;
    // The settings; the copy has collected and started nothing.
    CPIAnimationPlayer(const CPIAnimationPlayer& other);

    static void Reflect(engine::TypeBuilder<CPIAnimationPlayer>& t);

    // Ramp playback up or down over `time` real seconds (0: at once).
    void Play(float time);
    void Stop(float time);

    // Routines: the animator's speed, or the game's time scale, from init to end over `time`
    // real seconds, one step per frame.
    engine::Routine SpeedOnTime(engine::Ref<engine::Animator> animator, float init, float end,
                                float time);
    engine::Routine TimeScaleOnTime(float init, float end, float time);

    bool IsEnabled() const { return m_enabled; }
    bool IsPlaying() const { return m_playing; }
    const std::vector<engine::Ref<engine::Animator>>& GetAnimators() const { return m_animators; }
    const std::vector<engine::Ref<engine::PlayableDirector>>& GetDirectors() const {
        return m_directors;
    }
    const std::vector<engine::Ref<engine::VideoPlayer>>& GetVideos() const { return m_videos; }

    // Settings.
    std::vector<engine::Ref<engine::GameObject>> m_gameObjects;
    float m_playStopTime = 0.5f;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Collect();
    void OnInput(QvGameplay::TouchArea::PressType press);

    std::vector<engine::Ref<engine::Animator>> m_animators;
    std::vector<engine::Ref<engine::PlayableDirector>> m_directors;
    std::vector<engine::Ref<engine::VideoPlayer>> m_videos;
    bool m_enabled = true;
    bool m_playing = false;
    QvCore::Events::ScopedSubscription m_inputSubscription;
    QvCore::Events::ScopedSubscription m_completeSubscription;
};
