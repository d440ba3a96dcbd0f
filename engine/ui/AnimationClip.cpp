/*
 * Builds a track's curves from keys and evaluates them at a moment of the clip. FromKeys splits
 * each Vector4 key into one curve per channel, Evaluate gathers the channels again, and SecondsAt
 * turns a state's normalised time into the seconds to evaluate at. ChannelCount tells both how
 * many of the four curves are in use.
 */
#include "engine/ui/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Change per second between two keys: 0 at 0 s and 10 at 2 s give 5. Keys at the same time or in
// reverse order give 0, which also avoids dividing by zero.
float Slope(const std::pair<float, Vector4>& a, const std::pair<float, Vector4>& b, int channel) {
    const float span = b.first - a.first;
    return span > 0.0f ? (b.second[channel] - a.second[channel]) / span : 0.0f;
}

}  // namespace

int ChannelCount(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::LocalPosition:
        case AnimatedProperty::LocalScale:
        case AnimatedProperty::LocalEulerAngles:
            return 3;
        case AnimatedProperty::AnchoredPosition:
            return 2;
        case AnimatedProperty::Color:
            return 4;
        case AnimatedProperty::Alpha:
        case AnimatedProperty::Active:
            return 1;
    }
    return 1;
}

AnimationTrack AnimationTrack::FromKeys(std::string path, AnimatedProperty property,
                                        const std::vector<std::pair<float, Vector4>>& keys,
                                        KeyInterpolation interpolation) {
    AnimationTrack track{std::move(path), property, {}};
    constexpr float kStep = std::numeric_limits<float>::infinity();
    for (int channel = 0; channel < ChannelCount(property); ++channel) {
        std::vector<Keyframe> frames;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            float in = 0.0f;
            float out = 0.0f;
            if (interpolation == KeyInterpolation::Constant) {
                in = out = kStep;
            } else {
                in = i > 0 ? Slope(keys[i - 1], keys[i], channel) : 0.0f;
                // The slope leaving a key equals the one arriving at the next, which keeps the
                // segment between them straight.
                out = i + 1 < keys.size() ? Slope(keys[i], keys[i + 1], channel) : 0.0f;
            }
            frames.emplace_back(keys[i].first, keys[i].second[channel], in, out);
        }
        track.channels[channel] = AnimationCurve(std::move(frames));
    }
    return track;
}

Vector4 AnimationTrack::Evaluate(float seconds) const {
    Vector4 value{};
    for (int channel = 0; channel < ChannelCount(property); ++channel) {
        value[channel] = channels[channel].Evaluate(seconds);
    }
    return value;
}

// With length 2, time 2.25 gives 0.5 s when looping and 2 s when not. A looping clip at exactly 1
// is back at 0 s.
float AnimationClip::SecondsAt(float normalizedTime) const {
    const float fraction =
        loop ? normalizedTime - std::floor(normalizedTime) : std::clamp(normalizedTime, 0.0f, 1.0f);
    return fraction * length;
}

}  // namespace engine
