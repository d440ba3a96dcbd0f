#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "metagame/replays/GhostData.h"

namespace QvGameplay::Replays {

// The game's controller of a ghost, driven by its GhostPlayer.
class IGhostPlayer {
public:
    virtual ~IGhostPlayer() = default;
    // The pose for this step, with the data of the last frame passed in it (null when none).
    virtual void SetRecordData(const engine::Vector3& position, const engine::Quaternion& rotation,
                               const std::vector<Metadata>* metadata) = 0;
    // A recorded event, with its frame's data.
    virtual void TriggerEvent(int recordedEvent, const std::vector<Metadata>& metadata) = 0;
    // The recording has played to its end.
    virtual void Finish() = 0;
    // Playback advances only while this answers true.
    virtual bool IsMoving() const = 0;
    // The speed factor used when rubber banding is on.
    virtual float RubberBandingValue() const = 0;
};

}  // namespace QvGameplay::Replays
