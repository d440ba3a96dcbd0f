/*
 * Moves a clip position on by real seconds times pitch, then wraps it or marks the voice ended,
 * which is final here.
 */
#include "engine/audio/VoiceTimeline.h"

#include <cmath>

namespace engine {

void VoiceTimeline::Advance(double seconds) {
    if (paused || ended) {
        return;
    }
    position += seconds * pitch;
    if (position < length) {
        return;
    }
    // A clip of length 0 ends even when looping, as fmod by 0 gives no number.
    if (loop && length > 0.0) {
        // The remainder copes with steps longer than the clip: length 2 and position 6.5 give 0.5.
        position = std::fmod(position, length);
    } else {
        position = 0.0;
        ended = true;
    }
}

}  // namespace engine
