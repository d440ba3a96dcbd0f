#pragma once

#include <concepts>
#include <functional>
#include <type_traits>

#include "engine/routine/Routine.h"

namespace engine {

// Any wait object polled once per frame: derive and answer KeepWaiting. The object must live
// until the routine resumes (a temporary in the co_await expression does).
class CustomWait {
public:
    virtual ~CustomWait() = default;
    // Polled once per frame after Update, from the frame after the routine started waiting.
    virtual bool KeepWaiting() = 0;
};

namespace detail {
enum class WaitKind : unsigned char {
    Running,
    Frame,
    ScaledSeconds,
    RealSeconds,
    EndOfFrame,
    FixedStep,
    Custom,
    Finished,
};

// Records what the suspending routine waits for (called from the awaiters below).
void SuspendRoutine(Routine::Handle waiting, WaitKind kind, double seconds = 0.0,
                    CustomWait* custom = nullptr);

template <WaitKind Kind>
struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const noexcept { SuspendRoutine(waiting, Kind); }
    void await_resume() const noexcept {}
};

template <WaitKind Kind>
struct TimedWait {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const noexcept {
        SuspendRoutine(waiting, Kind, seconds);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// The next frame, after Update.
using WaitForFrame = detail::SimpleWait<detail::WaitKind::Frame>;
// The end of this frame, after rendering (or of the next one when already there).
using WaitForEndOfFrame = detail::SimpleWait<detail::WaitKind::EndOfFrame>;
// The next fixed step, after physics.
using WaitForFixedUpdate = detail::SimpleWait<detail::WaitKind::FixedStep>;

// Scaled game seconds (stands still while the time scale is 0); resumes no earlier than the
// next frame.
inline detail::TimedWait<detail::WaitKind::ScaledSeconds> WaitForSeconds(float seconds) {
    return {seconds};
}
// Real seconds, whatever the time scale.
inline detail::TimedWait<detail::WaitKind::RealSeconds> WaitForSecondsRealtime(float seconds) {
    return {seconds};
}

class WaitUntil final : public CustomWait {
public:
    explicit WaitUntil(std::function<bool()> condition) : m_condition(std::move(condition)) {}
    bool KeepWaiting() override { return !m_condition(); }

private:
    std::function<bool()> m_condition;
};

class WaitWhile final : public CustomWait {
public:
    explicit WaitWhile(std::function<bool()> condition) : m_condition(std::move(condition)) {}
    bool KeepWaiting() override { return m_condition(); }

private:
    std::function<bool()> m_condition;
};

namespace detail {
struct CustomAwaiter {
    CustomWait* wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const noexcept {
        SuspendRoutine(waiting, WaitKind::Custom, 0.0, wait);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

template <class W>
requires std::derived_from<std::remove_cvref_t<W>, CustomWait> detail::CustomAwaiter
operator co_await(W&& wait) noexcept {
    return {&wait};
}

}  // namespace engine
