#pragma once

#include <vector>

namespace engine {

// One point of an AnimationCurve. Tangents are slopes (value per unit of time) on either side of
// the key; an infinite tangent makes the segment a step that holds the left key's value.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out)
        : time(t), value(v), inTangent(in), outTangent(out) {}

    friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

// How a curve continues before its first and after its last key.
enum class WrapMode {
    Clamp,     // hold the end key's value
    Loop,      // repeat the curve from its first key
    PingPong,  // run it backwards and forwards
};

// A float function of time made of cubic Hermite segments between keys kept sorted by time,
// no two at the same time. A plain value: copy it freely.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted; of keys sharing a time the first is kept.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line through two points (one key when the times are equal).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // An S curve with flat tangents at both ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                    float valueEnd);
    // A flat line at value from timeStart to timeEnd.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // The curve's value at time. An empty curve gives 0, a single key its value.
    float Evaluate(float time) const;

    // Inserts key in time order and returns its index; -1 (and nothing added) when a key already
    // sits at that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Replaces the key at index and returns its new index; when another key holds the new time,
    // the moved key keeps its old time. -1 when index is out of range.
    int MoveKey(int index, const Keyframe& key);
    // Removes the key at index; false when index is out of range.
    bool RemoveKey(int index);

    const std::vector<Keyframe>& keys() const { return m_keys; }
    // Replaces every key, as the constructor does.
    void SetKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(m_keys.size()); }

    WrapMode preWrapMode() const { return m_preWrapMode; }
    WrapMode postWrapMode() const { return m_postWrapMode; }
    void SetPreWrapMode(WrapMode mode) { m_preWrapMode = mode; }
    void SetPostWrapMode(WrapMode mode) { m_postWrapMode = mode; }

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    // time moved into the span of the keys by the wrap mode of the side it falls on.
    float WrapTime(float time) const;
    float EvaluateInside(float time) const;

    std::vector<Keyframe> m_keys;
    WrapMode m_preWrapMode = WrapMode::Clamp;
    WrapMode m_postWrapMode = WrapMode::Clamp;
};

}  // namespace engine
