/*
 * Evaluates and edits a curve held as a key list sorted by strictly increasing time. Evaluate
 * answers the empty and one-key cases itself, then WrapTime brings the time into the key span and
 * EvaluateInside picks the segment for Hermite to interpolate. SetKeys, AddKey and MoveKey uphold
 * the ordering, which the binary searches and the division by segment duration depend on.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Scalar.h"

namespace engine {

namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Cubic Hermite between two keys; tangents are scaled by the segment's duration.
float Hermite(const Keyframe& left, const Keyframe& right, float time) {
    const float duration = right.time - left.time;
    const float startSlope = left.outTangent * duration;
    const float endSlope = right.inTangent * duration;
    // Tested before the polynomial, where an infinite slope times a zero weight would give NaN.
    if (std::isinf(startSlope) || std::isinf(endSlope)) {
        return left.value;
    }
    const float s = (time - left.time) / duration;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * left.value + (s3 - 2.0f * s2 + s) * startSlope +
           (-2.0f * s3 + 3.0f * s2) * right.value + (s3 - s2) * endSlope;
}

// With keys from 1 to 3, time 3.5 is 2.5 past the start: Loop gives 1 + 0.5 = 1.5, PingPong gives
// 1 + 1.5 = 2.5. Clamp leaves the time outside, and EvaluateInside then holds the end key. The
// span is positive because at least two keys exist here.
float WrapInto(float time, float start, float span, WrapMode mode) {
    switch (mode) {
        case WrapMode::Loop:
            return start + Repeat(time - start, span);
        case WrapMode::PingPong:
            return start + PingPong(time - start, span);
        case WrapMode::Clamp:
            break;
    }
    return time;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    if (timeStart == timeEnd) {
        return AnimationCurve({Keyframe(timeStart, valueStart)});
    }
    // From (0, 0) to (2, 6) the slope is 3. Hermite scales it by the duration to 6, the full rise,
    // so the cubic reduces to a straight line.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) {
        return 0.0f;
    }
    if (m_keys.size() == 1) {
        return m_keys.front().value;
    }
    return EvaluateInside(WrapTime(time));
}

float AnimationCurve::WrapTime(float time) const {
    const float start = m_keys.front().time;
    const float end = m_keys.back().time;
    if (time < start) {
        return WrapInto(time, start, end - start, m_preWrapMode);
    }
    if (time > end) {
        return WrapInto(time, start, end - start, m_postWrapMode);
    }
    return time;
}

float AnimationCurve::EvaluateInside(float time) const {
    // Written as a negation so that a NaN time also returns the first value instead of reaching
    // the search.
    if (!(time > m_keys.front().time)) {
        return m_keys.front().value;
    }
    if (time >= m_keys.back().time) {
        return m_keys.back().value;
    }
    // The time is now strictly between the first and last keys, so the search finds a key that has
    // a predecessor. A time exactly on an inner key starts the segment to its right.
    const auto right =
        std::upper_bound(m_keys.begin(), m_keys.end(), Keyframe(time, 0.0f), EarlierThan);
    return Hermite(*(right - 1), *right, time);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key, EarlierThan);
    if (at != m_keys.end() && at->time == key.time) {
        return -1;
    }
    const auto inserted = m_keys.insert(at, key);
    return static_cast<int>(inserted - m_keys.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) {
        return -1;
    }
    // Copied first, since key may refer to an element of m_keys that the erase would shift.
    Keyframe moved = key;
    const float oldTime = m_keys[index].time;
    m_keys.erase(m_keys.begin() + index);
    const int added = AddKey(moved);
    if (added >= 0) {
        return added;
    }
    // The old time was freed by the erase and was unique, so this second insertion finds no clash.
    moved.time = oldTime;
    return AddKey(moved);
}

bool AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) {
        return false;
    }
    m_keys.erase(m_keys.begin() + index);
    return true;
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // The sort must be stable for the first of several keys at one time to survive unique: times
    // 1, 0, 1 become 0 and the earlier 1.
    std::stable_sort(keys.begin(), keys.end(), EarlierThan);
    const auto sameTime = [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; };
    keys.erase(std::unique(keys.begin(), keys.end(), sameTime), keys.end());
    m_keys = std::move(keys);
}

}  // namespace engine
