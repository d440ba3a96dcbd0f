/*
 * Moves, scales and turns a transform over several frames. The public overloads turn an Ease or a
 * Curve into an ease function through QvEase::GetEase and await an internal routine, so both forms
 * behave alike. Positions and scales run through the shared TweenLoop by way of ApplyTo; rotations
 * have loops of their own because they blend quaternions. A transform that is missing at the start
 * or disappears during a wait ends the routine with a warning and without the finished callback.
 */
#include "engine/math/Rotation.h"
#include "toolkit/routines/CoroutineUtils.h"
#include "toolkit/routines/TweenLoop.h"

namespace QvGameplay {

using tween_detail::LimitIf;
using tween_detail::LogStopped;
using TransformRef = CoroutineUtils::TransformRef;

namespace {

// Writes a position or scale to the transform, then reports it.
tween_detail::Apply<engine::Vector3> ApplyTo(TransformRef transform,
                                             void (engine::Transform::*set)(const engine::Vector3&),
                                             CoroutineUtils::VectorCallback onValueChanged) {
    // The lambda holds its own copies because TweenLoop calls it on later frames, after ApplyTo
    // has returned.
    return [transform, set, onValueChanged](const engine::Vector3& value) {
        // Tested at each call, since the object can go away between two frames. Returning false
        // makes TweenLoop stop before anything is written or reported.
        if (!transform)
            return false;
        (transform.Get()->*set)(value);
        // Comes after the write, so a callback that reads the transform sees the new value. The
        // snap appliers below are built without a callback.
        if (onValueChanged)
            onValueChanged(value);
        return true;
    };
}

// Both the start rotation and the reported angles are read through here, which keeps them in the
// space that WriteRotation writes.
engine::Quaternion ReadRotation(const engine::Transform& transform, bool isLocal) {
    return isLocal ? transform.GetLocalRotation() : transform.GetRotation();
}

void WriteRotation(engine::Transform& transform, bool isLocal, const engine::Quaternion& q) {
    if (isLocal) {
        transform.SetLocalRotation(q);
    } else {
        transform.SetRotation(q);
    }
}

}  // namespace

// Shared by MoveTo (world) and MoveToLocal (local). The tween starts from origin, not from where
// the transform stands, so a transform elsewhere jumps on the first step. With origin x 0, target
// x 10, duration 2 and a linear ease, x is 2.5 after 0.5 seconds.
engine::Routine CoroutineUtils::MoveToInternal(bool isLocal, TransformRef transform,
                                               engine::Vector3 origin, engine::Vector3 target,
                                               float duration, EaseFunction ease,
                                               VectorCallback onValueChanged,
                                               Callback finishedCallback, bool clamp,
                                               bool unscaledTime) {
    // Checked before the loop so that the warning names the real cause: the applier built below is
    // never empty, and TweenLoop would report the transform as gone only at its first write.
    if (!transform) {
        LogStopped("MoveTo", "no transform");
        co_return;
    }
    // The two setters share a signature, so the space is chosen once here and ApplyTo serves both.
    const auto set =
        isLocal ? &engine::Transform::SetLocalPosition : &engine::Transform::SetPosition;
    // The first applier writes and reports each step; the second is the snap, which writes target
    // after the loop without calling onValueChanged. The snap matters most with clamp off, because
    // the last step runs past duration: with duration 1 and frames of 0.4 seconds the steps fall
    // at 0.4, 0.8 and 1.2, and a linear ease would leave the transform beyond target.
    co_await tween_detail::TweenLoop<engine::Vector3>(
        "MoveTo", origin, target, duration, ApplyTo(transform, set, std::move(onValueChanged)),
        std::move(ease), std::move(finishedCallback), clamp, unscaledTime,
        ApplyTo(transform, set, {}));
}

// Works like MoveToInternal but on the local scale. The tween starts from startScale, whatever
// scale the transform had before.
engine::Routine CoroutineUtils::ScaleToInternal(TransformRef transform, engine::Vector3 startScale,
                                                engine::Vector3 endScale, float duration,
                                                EaseFunction ease, VectorCallback onValueChanged,
                                                Callback finishedCallback, bool clamp,
                                                bool unscaledTime) {
    if (!transform) {
        LogStopped("ScaleTo", "no transform");
        co_return;
    }
    // The transform is copied into both appliers rather than moved, because each needs it.
    co_await tween_detail::TweenLoop<engine::Vector3>(
        "ScaleTo", startScale, endScale, duration,
        ApplyTo(transform, &engine::Transform::SetLocalScale, std::move(onValueChanged)),
        std::move(ease), std::move(finishedCallback), clamp, unscaledTime,
        ApplyTo(transform, &engine::Transform::SetLocalScale, {}));
}

// Turns from the rotation found at the start to targetRot, given as Euler angles. Time advances
// before the first write, so that write already includes one frame's time. A duration of 0 or less
// skips the loop: the end rotation is set at once and finishedCallback runs, with no call to
// onValueChanged.
engine::Routine CoroutineUtils::RotateToInternal(bool isLocal, TransformRef transform,
                                                 engine::Vector3 targetRot, float duration,
                                                 EaseFunction ease, VectorCallback onValueChanged,
                                                 Callback finishedCallback, bool clamp,
                                                 bool unscaledTime) {
    if (!transform || !ease) {
        LogStopped("RotateTo", "no transform");
        co_return;
    }
    // Captured once. Reading it inside the loop would blend from an already turned transform and
    // distort the easing.
    const engine::Quaternion start = ReadRotation(*transform, isLocal);
    const engine::Quaternion end = engine::Euler(targetRot);
    float elapsed = 0.0f;
    // Entering the loop means duration is above 0, so the division below cannot be by zero.
    while (elapsed < duration) {
        elapsed += tween_detail::FrameTime(unscaledTime);
        // clamp acts twice: the inner limit holds the time share at 1 when the last frame
        // overshoots, the outer one cuts an ease that swings past its ends, so 1.1 becomes 1. With
        // clamp off the unclamped blend follows such values past the end rotation.
        const float k = LimitIf(clamp, ease(LimitIf(clamp, elapsed / duration)));
        WriteRotation(*transform, isLocal, engine::LerpUnclamped(start, end, k));
        if (onValueChanged)
            onValueChanged(engine::EulerAngles(ReadRotation(*transform, isLocal)));
        co_await engine::WaitForFrame{};
        // The transform may have been destroyed during the wait, so this test has to stand before
        // the next use of it, including the write after the loop.
        if (!transform) {
            LogStopped("RotateTo", "transform gone");
            co_return;
        }
    }
    // Sets the exact end, which the last eased step need not have reached. This write is not
    // reported.
    WriteRotation(*transform, isLocal, end);
    if (finishedCallback)
        finishedCallback();
}

// Driven by speed instead of duration: rotationSpeed is the share of the turn made per second, so
// 0.5 takes about 2 seconds whatever the angle. It works on the world rotation.
engine::Routine CoroutineUtils::RotateInternal(TransformRef transform, engine::Vector3 targetRot,
                                               float rotationSpeed, EaseFunction ease,
                                               VectorCallback onValueChanged,
                                               Callback finishedCallback, bool unscaledTime) {
    if (!transform || !ease) {
        LogStopped("Rotate", "no transform");
        co_return;
    }
    const engine::Quaternion start = transform->GetRotation();
    const engine::Quaternion end = engine::Euler(targetRot);
    float progress = 0.0f;
    // The write comes before the advance, so the first step uses ease(0). With speed 2 and frames
    // of 0.2 seconds progress goes 0, 0.4, 0.8 and then 1.2, which leaves the loop without being
    // eased.
    while (true) {
        transform->SetRotation(engine::Slerp(start, end, ease(progress)));
        if (onValueChanged)
            onValueChanged(transform->GetEulerAngles());
        co_await engine::WaitForFrame{};
        if (!transform) {
            LogStopped("Rotate", "transform gone");
            co_return;
        }
        progress += tween_detail::FrameTime(unscaledTime) * rotationSpeed;
        if (progress >= 1.0f)
            break;
    }
    // The loop ends before drawing its last step, so this write completes the turn.
    transform->SetRotation(end);
    if (finishedCallback)
        finishedCallback();
}

// Arguments are taken by value because the coroutine keeps them across waits, when a reference to
// a caller's temporary could already dangle.
engine::Routine CoroutineUtils::MoveTo(TransformRef transform, engine::Vector3 origin,
                                       engine::Vector3 target, float duration, Ease ease,
                                       VectorCallback onValueChanged, Callback finishedCallback,
                                       bool clamp, bool unscaledTime) {
    co_await MoveToInternal(false, std::move(transform), origin, target, duration,
                            QvEase::GetEase(ease), std::move(onValueChanged),
                            std::move(finishedCallback), clamp, unscaledTime);
}

engine::Routine CoroutineUtils::MoveTo(TransformRef transform, engine::Vector3 origin,
                                       engine::Vector3 target, float duration, Curve curve,
                                       VectorCallback onValueChanged, Callback finishedCallback,
                                       bool clamp, bool unscaledTime) {
    co_await MoveToInternal(false, std::move(transform), origin, target, duration,
                            QvEase::GetEase(curve), std::move(onValueChanged),
                            std::move(finishedCallback), clamp, unscaledTime);
}

// Passing true selects the local setter, so origin and target are relative to the parent.
engine::Routine CoroutineUtils::MoveToLocal(TransformRef transform, engine::Vector3 origin,
                                            engine::Vector3 target, float duration, Ease ease,
                                            VectorCallback onValueChanged,
                                            Callback finishedCallback, bool clamp,
                                            bool unscaledTime) {
    co_await MoveToInternal(true, std::move(transform), origin, target, duration,
                            QvEase::GetEase(ease), std::move(onValueChanged),
                            std::move(finishedCallback), clamp, unscaledTime);
}

engine::Routine CoroutineUtils::MoveToLocal(TransformRef transform, engine::Vector3 origin,
                                            engine::Vector3 target, float duration, Curve curve,
                                            VectorCallback onValueChanged,
                                            Callback finishedCallback, bool clamp,
                                            bool unscaledTime) {
    co_await MoveToInternal(true, std::move(transform), origin, target, duration,
                            QvEase::GetEase(curve), std::move(onValueChanged),
                            std::move(finishedCallback), clamp, unscaledTime);
}

// Awaiting the internal routine keeps this one running until the scaling has finished or stopped.
engine::Routine CoroutineUtils::ScaleTo(TransformRef transform, engine::Vector3 startScale,
                                        engine::Vector3 endScale, float duration, Ease ease,
                                        VectorCallback onValueChanged, Callback finishedCallback,
                                        bool clamp, bool unscaledTime) {
    co_await ScaleToInternal(std::move(transform), startScale, endScale, duration,
                             QvEase::GetEase(ease), std::move(onValueChanged),
                             std::move(finishedCallback), clamp, unscaledTime);
}

engine::Routine CoroutineUtils::ScaleTo(TransformRef transform, engine::Vector3 startScale,
                                        engine::Vector3 endScale, float duration, Curve curve,
                                        VectorCallback onValueChanged, Callback finishedCallback,
                                        bool clamp, bool unscaledTime) {
    co_await ScaleToInternal(std::move(transform), startScale, endScale, duration,
                             QvEase::GetEase(curve), std::move(onValueChanged),
                             std::move(finishedCallback), clamp, unscaledTime);
}

// Takes a speed where RotateTo takes a duration: the value 2 means half a second here and two
// seconds there.
engine::Routine CoroutineUtils::Rotate(TransformRef transform, engine::Vector3 targetRot,
                                       float rotationSpeed, Ease ease,
                                       VectorCallback onValueChanged, Callback finishedCallback,
                                       bool unscaledTime) {
    co_await RotateInternal(std::move(transform), targetRot, rotationSpeed, QvEase::GetEase(ease),
                            std::move(onValueChanged), std::move(finishedCallback), unscaledTime);
}

engine::Routine CoroutineUtils::Rotate(TransformRef transform, engine::Vector3 targetRot,
                                       float rotationSpeed, Curve curve,
                                       VectorCallback onValueChanged, Callback finishedCallback,
                                       bool unscaledTime) {
    co_await RotateInternal(std::move(transform), targetRot, rotationSpeed, QvEase::GetEase(curve),
                            std::move(onValueChanged), std::move(finishedCallback), unscaledTime);
}

engine::Routine CoroutineUtils::RotateTo(TransformRef transform, engine::Vector3 targetRot,
                                         float duration, Ease ease, VectorCallback onValueChanged,
                                         Callback finishedCallback, bool clamp, bool unscaledTime) {
    co_await RotateToInternal(false, std::move(transform), targetRot, duration,
                              QvEase::GetEase(ease), std::move(onValueChanged),
                              std::move(finishedCallback), clamp, unscaledTime);
}

engine::Routine CoroutineUtils::RotateTo(TransformRef transform, engine::Vector3 targetRot,
                                         float duration, Curve curve, VectorCallback onValueChanged,
                                         Callback finishedCallback, bool clamp, bool unscaledTime) {
    co_await RotateToInternal(false, std::move(transform), targetRot, duration,
                              QvEase::GetEase(curve), std::move(onValueChanged),
                              std::move(finishedCallback), clamp, unscaledTime);
}

// Passing true makes the start, the writes and the reported angles local, so targetRot is read
// relative to the parent.
engine::Routine CoroutineUtils::RotateToLocal(TransformRef transform, engine::Vector3 targetRot,
                                              float duration, Ease ease,
                                              VectorCallback onValueChanged,
                                              Callback finishedCallback, bool clamp,
                                              bool unscaledTime) {
    co_await RotateToInternal(true, std::move(transform), targetRot, duration,
                              QvEase::GetEase(ease), std::move(onValueChanged),
                              std::move(finishedCallback), clamp, unscaledTime);
}

engine::Routine CoroutineUtils::RotateToLocal(TransformRef transform, engine::Vector3 targetRot,
                                              float duration, Curve curve,
                                              VectorCallback onValueChanged,
                                              Callback finishedCallback, bool clamp,
                                              bool unscaledTime) {
    co_await RotateToInternal(true, std::move(transform), targetRot, duration,
                              QvEase::GetEase(curve), std::move(onValueChanged),
                              std::move(finishedCallback), clamp, unscaledTime);
}

}  // namespace QvGameplay
