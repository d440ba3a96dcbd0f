#pragma once

namespace engine {

// Where a voice is in its clip, moved on by real time: pitch scales the pace, a paused voice
// stands still, a looping one wraps round, any other ends at the clip's length.
struct VoiceTimeline {
    double length = 0.0;  // seconds at pitch 1
    double pitch = 1.0;
    bool loop = false;
    bool paused = false;
    double position = 0.0;
    bool ended = false;

    void Advance(double seconds);
};

}  // namespace engine
