#pragma once

#include <string>

#include "engine/object/Behaviour.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/ui/Signal.h"

namespace engine {

// A video stand-in: "plays" a clip of a given length in real time and raises loopPointReached
// each time it reaches the end (then starts over when looping, else stops at the end). Nothing
// is decoded or shown. Advanced in its Update. Main thread.
class VideoPlayer final : public Behaviour {
    ENGINE_COMPONENT(VideoPlayer, "VideoPlayer")
public:
    VideoPlayer() = default;
    VideoPlayer(const VideoPlayer& other);
    static void Reflect(TypeBuilder<VideoPlayer>& t);

    const std::string& GetClipName() const { return m_clipName; }
    void SetClipName(std::string name) { m_clipName = std::move(name); }
    double GetLength() const { return m_length; }
    void SetLength(double seconds) { m_length = seconds; }
    bool IsLooping() const { return m_looping; }
    void SetLooping(bool looping) { m_looping = looping; }
    bool GetPlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
    float GetPlaybackSpeed() const { return m_playbackSpeed; }
    void SetPlaybackSpeed(float speed) { m_playbackSpeed = speed; }

    bool IsPlaying() const { return m_playing; }
    double GetTime() const { return m_time; }
    void SetTime(double seconds) { m_time = seconds; }

    void Play();
    void Pause();
    // Back to the start, not playing.
    void Stop();

    Signal<VideoPlayer&>& Started() { return m_started; }
    Signal<VideoPlayer&>& LoopPointReached() { return m_loopPointReached; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    std::string m_clipName;
    double m_length = 0.0;
    bool m_looping = false;
    bool m_playOnAwake = true;
    float m_playbackSpeed = 1.0f;
    bool m_playing = false;
    double m_time = 0.0;
    Signal<VideoPlayer&> m_started;
    Signal<VideoPlayer&> m_loopPointReached;
};

}  // namespace engine
