/*
 * Moves a playhead forward in Update and invokes the markers it crosses. Play only arms the start;
 * markers run from the next Update. Notifications can stop or destroy the director, so its state
 * is stored before they run and checked again afterwards.
 */
#include "engine/ui/PlayableDirector.h"

#include <utility>

#include "engine/object/Ref.h"
#include "engine/time/Time.h"

namespace engine {

PlayableDirector::PlayableDirector(const PlayableDirector& other)
    : Behaviour(other),
      m_duration(other.m_duration),
      m_wrapMode(other.m_wrapMode),
      m_updateMode(other.m_updateMode),
      m_playOnAwake(other.m_playOnAwake),
      m_markers(other.m_markers) {}

// The reference points into the vector and lasts only until markers are next added or removed.
TimelineMarker& PlayableDirector::AddMarker(double time) {
    m_markers.push_back({time, {}});
    return m_markers.back();
}

void PlayableDirector::Play() {
    m_state = PlayState::Playing;
    m_startPending = true;
    m_played.Raise(*this);
}

void PlayableDirector::Pause() {
    if (m_state == PlayState::Playing) {
        m_state = PlayState::Paused;
    }
}

void PlayableDirector::Resume() {
    if (m_state == PlayState::Paused) {
        m_state = PlayState::Playing;
    }
}

void PlayableDirector::Stop() {
    const bool wasStopped = m_state == PlayState::Stopped;
    m_state = PlayState::Stopped;
    m_time = 0.0;
    m_startPending = false;
    if (!wasStopped) {
        m_stopped.Raise(*this);
    }
}

void PlayableDirector::Awake() {
    if (m_playOnAwake) {
        Play();
    }
}

void PlayableDirector::Update() {
    if (m_state != PlayState::Playing) {
        return;
    }
    const double step = m_updateMode == DirectorUpdateMode::GameTime ? Time::DeltaTime()
                                                                     : Time::UnscaledDeltaTime();
    const double from = m_time;
    const bool includeStart = std::exchange(m_startPending, false);
    const Ref<PlayableDirector> self(this);
    double to = from + step;
    if (to < m_duration) {
        m_time = to;
        RunMarkers(from, to, includeStart);
        return;
    }
    // With a duration of 2.0, a step from 1.9 to 2.15 loops to 0.15: markers after 1.9 up to 2.0
    // run first, then those from 0 to 0.15. In Hold the next range is empty, so end markers do not
    // repeat.
    m_time =
        m_wrapMode == DirectorWrapMode::Loop && m_duration > 0.0 ? to - m_duration : m_duration;
    RunMarkers(from, m_duration, includeStart);
    if (!self || m_state != PlayState::Playing) {
        return;
    }
    if (m_wrapMode == DirectorWrapMode::None) {
        Stop();
    } else if (m_wrapMode == DirectorWrapMode::Loop) {
        RunMarkers(0.0, m_time, true);
    }
}

void PlayableDirector::RunMarkers(double from, double to, bool includeStart) {
    const Ref<PlayableDirector> self(this);
    for (std::size_t i = 0; self && i < m_markers.size(); ++i) {
        const double time = m_markers[i].time;
        // The start is normally excluded, so a marker exactly where two updates meet runs once.
        if ((includeStart ? time >= from : time > from) && time <= to) {
            m_markers[i].notification.Invoke();
        }
    }
}

}  // namespace engine
