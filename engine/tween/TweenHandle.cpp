/*
 * Forwards settings and control calls to a tween through a weak pointer that is locked anew in
 * each call. The lock keeps the tween alive while the call runs, and when it fails the call does
 * nothing or returns a neutral value. Setters return the handle either way, so a chain of settings
 * also works on an empty handle.
 */
#include "engine/tween/TweenHandle.h"

namespace engine {

TweenHandle& TweenHandle::SetEase(Easing easing) {
    if (auto tween = m_tween.lock()) {
        tween->SetEasing(std::move(easing));
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto tween = m_tween.lock()) {
        tween->SetDelay(seconds);
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (auto tween = m_tween.lock()) {
        tween->SetLoops(count, type);
    }
    return *this;
}

TweenHandle& TweenHandle::SetUnscaledTime(bool unscaled) {
    if (auto tween = m_tween.lock()) {
        tween->SetUnscaledTime(unscaled);
    }
    return *this;
}

TweenHandle& TweenHandle::From() {
    if (auto tween = m_tween.lock()) {
        tween->MakeFrom();
    }
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (auto tween = m_tween.lock()) {
        tween->SetOnUpdate(std::move(callback));
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto tween = m_tween.lock()) {
        tween->SetOnComplete(std::move(callback));
    }
    return *this;
}

bool TweenHandle::IsActive() const {
    const auto tween = m_tween.lock();
    // An ended tween can still be locked until the system's sweep drops it, so its own state
    // counts too.
    return tween && tween->IsActive();
}

void TweenHandle::Kill(bool complete) {
    if (auto tween = m_tween.lock()) {
        complete ? tween->Complete() : tween->Kill();
    }
}

float TweenHandle::ElapsedDirectionalFraction() const {
    const auto tween = m_tween.lock();
    return tween ? tween->ElapsedDirectionalFraction() : 0.0f;
}

int TweenHandle::CompletedLoops() const {
    const auto tween = m_tween.lock();
    // A tween of 3 passes reads 3 from its completion until it is removed, and 0 after that.
    return tween ? tween->CompletedLoops() : 0;
}

}  // namespace engine
