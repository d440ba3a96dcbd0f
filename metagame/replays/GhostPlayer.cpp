/*
 * Keeps a clock in seconds, advances it by a scaled step, and turns it into a position between two
 * recorded frames. FixedUpdate and LateUpdate both lead to Step, and m_fixedUpdate picks which one
 * does the work. Step fires the events of newly reached frames before it hands over the pose. A
 * reset through the shared GhostReset event sets the clock to zero and takes the current position
 * as the start of the easing.
 */
#include "metagame/replays/GhostPlayer.h"

#include <algorithm>
#include <cstddef>

#include "engine/math/Rotation.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"
#include "metagame/replays/GhostManager.h"

namespace QvGameplay::Replays {

// Only the four settings are copied. Recording, controller, clock and subscription start at their
// defaults, and the copy subscribes for itself in Awake.
GhostPlayer::GhostPlayer(const GhostPlayer& other)
    : BaseBehaviour(other),
      m_rubberBandSpeedControl(other.m_rubberBandSpeedControl),
      m_topSpeedModifier(other.m_topSpeedModifier),
      m_lerpTime(other.m_lerpTime),
      m_fixedUpdate(other.m_fixedUpdate) {}

void GhostPlayer::Reflect(engine::TypeBuilder<GhostPlayer>& t) {
    t.Field("m_rubberBandSpeedControl", &GhostPlayer::m_rubberBandSpeedControl)
        .Field("m_topSpeedModifier", &GhostPlayer::m_topSpeedModifier)
        .Field("m_lerpTime", &GhostPlayer::m_lerpTime)
        .Field("m_fixedUpdate", &GhostPlayer::m_fixedUpdate);
}

QvCore::Events::Event<>& GhostPlayer::GhostReset() {
    static QvCore::Events::Event<> event;
    return event;
}

void GhostPlayer::Awake() {
    m_resetSubscription = GhostReset().Subscribe([this] { ResetPlayback(); });
}

void GhostPlayer::Start() {
    ResetPlayback();
}

// The handler captures this, so it must be removed before the object goes.
void GhostPlayer::OnDestroy() {
    GhostReset().Unsubscribe(m_resetSubscription);
}

void GhostPlayer::ResetPlayback() {
    m_time = 0.0;
    m_lastFrame = 0;
    m_initialPos = GetTransform()->GetPosition();
    m_doRubberBanding = GhostManager::RubberBandingOnPlay();
}

// The clock and m_lastFrame are left as they are; ResetPlayback is what sets them to zero. The
// raised number lets a running Step notice the exchange.
void GhostPlayer::StartPlayback(GhostData ghostData) {
    m_ghostData = std::move(ghostData);
    ++m_playbackNumber;
}

void GhostPlayer::Rewind(float timeToRewind) {
    m_time = std::max(0.0, m_time - static_cast<double>(timeToRewind));
}

void GhostPlayer::FixedUpdate() {
    if (m_fixedUpdate) {
        Step(engine::Time::FixedDeltaTime());
    }
}

void GhostPlayer::LateUpdate() {
    if (!m_fixedUpdate) {
        Step(engine::Time::DeltaTime());
    }
}

void GhostPlayer::Step(float stepTime) {
    if (!m_ghostData || !m_aiController || !m_aiController->IsMoving()) {
        return;
    }
    float speed = m_doRubberBanding ? m_aiController->RubberBandingValue() : 1.0f;
    speed *= m_topSpeedModifier;
    // With a rubber banding value of 1.2, a modifier of 0.5 and a step of 0.02 s, the clock moves
    // 0.012 s.
    m_time += static_cast<double>(speed) * static_cast<double>(stepTime);

    const std::vector<Frame>& frames = m_ghostData->m_frames;
    const double rate = m_ghostData->m_frameRate;
    const double t = m_time * rate;
    // The last frame reached ends playback; a recording without a frame rate has nothing to play.
    if (!(rate > 0.0) || !(t < static_cast<double>(frames.size()) - 1.0)) {
        // The recording is dropped before Finish, so one that the controller starts inside that
        // call is kept.
        m_ghostData.reset();
        m_aiController->Finish();
        return;
    }
    // The check above keeps k + 1 inside the list: 31 frames give t < 30, so k is at most 29.
    const int k = static_cast<int>(t);
    // A controller may start another recording from an event: this step then ends.
    const std::uint64_t playback = m_playbackNumber;
    const std::vector<Metadata>* passed = nullptr;
    // A step can pass several frames: from m_lastFrame 2 to k 5 it visits 3, 4 and 5, and passed
    // ends on 5.
    for (int index = m_lastFrame + 1; index <= k; ++index) {
        const Frame& frame = frames[static_cast<std::size_t>(index)];
        for (int bit = 0; bit < 32; ++bit) {
            if (frame.events.bits & (std::uint32_t{1} << bit)) {
                m_aiController->TriggerEvent(bit, frame.metadata);
                // frame and frames refer into the recording just replaced, so neither may be read
                // after this.
                if (m_playbackNumber != playback) {
                    return;
                }
            }
        }
        passed = &frame.metadata;
        m_lastFrame = index;
    }

    const Frame& from = frames[static_cast<std::size_t>(k)];
    const Frame& to = frames[static_cast<std::size_t>(k) + 1];
    const float between = std::clamp(static_cast<float>(t - k), 0.0f, 1.0f);
    engine::Vector3 position = glm::mix(static_cast<engine::Vector3>(from.position),
                                        static_cast<engine::Vector3>(to.position), between);
    const engine::Quaternion rotation =
        engine::Lerp(static_cast<engine::Quaternion>(from.rotation),
                     static_cast<engine::Quaternion>(to.rotation), between);
    // At 0.75 s of a 3 s m_lerpTime the recorded path weighs 0.25. A zero m_lerpTime skips the
    // division.
    if (m_time < m_lerpTime) {
        position = glm::mix(m_initialPos, position, static_cast<float>(m_time / m_lerpTime));
    }
    m_aiController->SetRecordData(position, rotation, passed);
}

}  // namespace QvGameplay::Replays
