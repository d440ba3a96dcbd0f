/*
 * Runs a playback clock on unscaled time, so it keeps its pace when game time is slowed, and
 * reports start and end through signals.
 */
#include "engine/ui/VideoPlayer.h"

#include "engine/time/Time.h"

namespace engine {

VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Behaviour(other),
      m_clipName(other.m_clipName),
      m_length(other.m_length),
      m_looping(other.m_looping),
      m_playOnAwake(other.m_playOnAwake),
      m_playbackSpeed(other.m_playbackSpeed) {}

void VideoPlayer::Play() {
    if (m_playing) {
        return;
    }
    // Set before the signal, so a listener sees the player running and a nested Play does nothing.
    m_playing = true;
    m_started.Raise(*this);
}

void VideoPlayer::Pause() {
    m_playing = false;
}

void VideoPlayer::Stop() {
    m_playing = false;
    m_time = 0.0;
}

void VideoPlayer::Awake() {
    if (m_playOnAwake) {
        Play();
    }
}

void VideoPlayer::Update() {
    if (!m_playing) {
        return;
    }
    m_time += static_cast<double>(Time::UnscaledDeltaTime()) * m_playbackSpeed;
    if (m_time < m_length) {
        return;
    }
    if (m_looping && m_length > 0.0) {
        // Keeps the overshoot: with length 10, a time of 10.25 continues at 0.25.
        m_time -= m_length;
    } else {
        m_time = m_length;
        m_playing = false;
    }
    m_loopPointReached.Raise(*this);
}

void VideoPlayer::OnDisable() {
    Stop();
}

}  // namespace engine
