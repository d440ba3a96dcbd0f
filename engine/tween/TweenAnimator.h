#pragma once

#include <functional>
#include <utility>

#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"

namespace engine {

// What a tween animates. The tween calls Begin once when it starts playing (after its delay),
// then Apply with the eased fraction (0: the start value, 1: the end value; eases may overshoot).
class TweenAnimator {
public:
    virtual ~TweenAnimator() = default;
    virtual void Begin() = 0;
    virtual void Apply(float eased) = 0;
    // Before Begin: the end value becomes the start and the current value the end; the start is
    // applied at once. False when the animator has no such reading (paths, punches).
    virtual bool MakeFrom() { return false; }
    // At the end of a pass of an incremental loop: start and end move on by (end - start).
    virtual void AdvanceIncrement() {}
};

namespace detail {

template <class T>
T Interpolate(const T& a, const T& b, float k) {
    return a + (b - a) * k;
}
template <>
inline Quaternion Interpolate(const Quaternion& a, const Quaternion& b, float k) {
    return SlerpUnclamped(a, b, k);
}

// (start, end) moved on by one step of (end - start).
template <class T>
std::pair<T, T> Increment(const T& start, const T& end) {
    return {end, end + (end - start)};
}
template <>
inline std::pair<Quaternion, Quaternion> Increment(const Quaternion& start, const Quaternion& end) {
    return {end, Normalized(end * Inverse(start) * end)};
}

}  // namespace detail

// Animates any value read and written through a getter and a setter: float, the vectors,
// Color (per channel) and Quaternion (spherical). The start is the value read at Begin.
template <class T>
class ValueAnimator final : public TweenAnimator {
public:
    ValueAnimator(std::function<T()> getter, std::function<void(const T&)> setter, T end)
        : m_getter(std::move(getter)), m_setter(std::move(setter)), m_end(std::move(end)) {}

    void Begin() override {
        if (!m_fromSet) {
            m_start = m_getter();
        }
    }

    void Apply(float eased) override {
        if (eased == 0.0f) {
            m_setter(m_start);
        } else if (eased == 1.0f) {
            m_setter(m_end);
        } else {
            m_setter(detail::Interpolate(m_start, m_end, eased));
        }
    }

    bool MakeFrom() override {
        m_start = m_end;
        m_end = m_getter();
        m_fromSet = true;
        m_setter(m_start);
        return true;
    }

    void AdvanceIncrement() override {
        std::tie(m_start, m_end) = detail::Increment(m_start, m_end);
    }

private:
    std::function<T()> m_getter;
    std::function<void(const T&)> m_setter;
    T m_start{};
    T m_end;
    bool m_fromSet = false;
};

}  // namespace engine
