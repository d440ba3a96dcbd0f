#pragma once

#include <cstdint>
#include <optional>

#include "core/events/Event.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/reflect/TypeBuilder.h"
#include "metagame/replays/GhostData.h"
#include "metagame/replays/IGhostPlayer.h"

namespace QvGameplay::Replays {

// Plays a recording back through the game's controller of the ghost: once per fixed step
// (m_fixedUpdate) or once per frame after the updates, while the controller moves. Frames are
// interpolated, their events fire once in frame order, and during the first m_lerpTime seconds
// the ghost eases from where it stood onto the recorded path. The controller is the game's and
// must stay alive while registered. Main thread.
class GhostPlayer final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(GhostPlayer, "QvGameplay.GhostPlayer")
public:
    GhostPlayer() = default;
    GhostPlayer(const GhostPlayer& other);
    static void Reflect(engine::TypeBuilder<GhostPlayer>& t);

    void StartPlayback(GhostData ghostData);
    void RegisterAIController(IGhostPlayer* ai) { m_aiController = ai; }
    void SetSpeedModifier(float a) { m_topSpeedModifier = a; }
    // Moves playback back, not below 0; events already fired do not fire again.
    void Rewind(float timeToRewind);
    float LerpTime() const { return m_lerpTime; }
    bool IsPlaying() const { return m_ghostData.has_value(); }
    double GetPlaybackTime() const { return m_time; }

    // Every ghost starts over from where it stands.
    static QvCore::Events::Event<>& GhostReset();
    static void SendGhostResetEvent() { GhostReset().Raise(); }

    float m_rubberBandSpeedControl = 1.0f;
    float m_topSpeedModifier = 1.0f;
    float m_lerpTime = 3.0f;
    bool m_fixedUpdate = true;

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ResetPlayback();
    void Step(float stepTime);

    IGhostPlayer* m_aiController = nullptr;
    std::optional<GhostData> m_ghostData;
    engine::Vector3 m_initialPos{0.0f};
    double m_time = 0.0;
    int m_lastFrame = 0;
    std::uint64_t m_playbackNumber = 0;
    bool m_doRubberBanding = false;
    QvCore::Events::Subscription m_resetSubscription;
};

}  // namespace QvGameplay::Replays
