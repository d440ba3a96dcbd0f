#pragma once

#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/ui/Signal.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class DirectorWrapMode {
    Hold,  // stays at the end, still playing
    Loop,  // starts over (markers fire again)
    None,  // stops at the end
};

enum class DirectorUpdateMode { GameTime, UnscaledGameTime };

constexpr auto ReflectEnum(DirectorWrapMode) {
    return std::array{EnumName<DirectorWrapMode>{"Hold", DirectorWrapMode::Hold},
                      EnumName<DirectorWrapMode>{"Loop", DirectorWrapMode::Loop},
                      EnumName<DirectorWrapMode>{"None", DirectorWrapMode::None}};
}
constexpr auto ReflectEnum(DirectorUpdateMode) {
    return std::array{
        EnumName<DirectorUpdateMode>{"GameTime", DirectorUpdateMode::GameTime},
        EnumName<DirectorUpdateMode>{"UnscaledGameTime", DirectorUpdateMode::UnscaledGameTime}};
}

enum class PlayState { Stopped, Paused, Playing };

// A point of a timeline: its notification runs when the playhead passes it.
struct TimelineMarker {
    static void Reflect(TypeBuilder<TimelineMarker>& t);

    double time = 0.0;  // seconds
    UiEvent<> notification;
};

// A timeline stand-in: plays for its duration, runs its markers' notifications as the playhead
// passes them (a marker at the start runs when play starts from there), and ends as its wrap
// mode says. Advanced in its Update. Main thread.
class PlayableDirector final : public Behaviour {
    ENGINE_COMPONENT(PlayableDirector, "PlayableDirector")
public:
    PlayableDirector() = default;
    PlayableDirector(const PlayableDirector& other);
    static void Reflect(TypeBuilder<PlayableDirector>& t);

    double GetDuration() const { return m_duration; }
    void SetDuration(double seconds) { m_duration = seconds; }
    DirectorWrapMode GetWrapMode() const { return m_wrapMode; }
    void SetWrapMode(DirectorWrapMode mode) { m_wrapMode = mode; }
    DirectorUpdateMode GetUpdateMode() const { return m_updateMode; }
    void SetUpdateMode(DirectorUpdateMode mode) { m_updateMode = mode; }
    bool GetPlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
    std::vector<TimelineMarker>& GetMarkers() { return m_markers; }
    TimelineMarker& AddMarker(double time);

    PlayState GetState() const { return m_state; }
    double GetTime() const { return m_time; }
    // Moves the playhead without running markers.
    void SetTime(double seconds) { m_time = seconds; }

    void Play();
    void Pause();
    void Resume();
    // Back to the start; raises stopped when it was not stopped.
    void Stop();

    Signal<PlayableDirector&>& Played() { return m_played; }
    Signal<PlayableDirector&>& Stopped() { return m_stopped; }

protected:
    void Awake() override;
    void Update() override;

private:
    void RunMarkers(double from, double to, bool includeStart);

    double m_duration = 0.0;
    DirectorWrapMode m_wrapMode = DirectorWrapMode::None;
    DirectorUpdateMode m_updateMode = DirectorUpdateMode::GameTime;
    bool m_playOnAwake = false;
    std::vector<TimelineMarker> m_markers;
    PlayState m_state = PlayState::Stopped;
    double m_time = 0.0;
    bool m_startPending = false;
    Signal<PlayableDirector&> m_played;
    Signal<PlayableDirector&> m_stopped;
};

}  // namespace engine
