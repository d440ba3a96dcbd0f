/*
 * Builds the animator for each kind of tween and hands it to the current engine's TweenSystem.
 * Transform tweens check their pointer, then take one of two ways: plain values go through a
 * getter and setter pair into Tweens::To, while paths and punches get an animator of their own.
 * Both meet in AddTween, with the transform as owner. The lambdas hold the bare transform pointer,
 * which relies on the tween checking its owner before it touches the animator.
 */
#include "engine/tween/Tweens.h"

#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/TransformAnimators.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

// Logs on each failed call, so callers only have to deal with the null.
TweenSystem* ActiveTweens() {
    TweenSystem* system =
        Engine::HasCurrent() ? Engine::Current().GetSystem<TweenSystem>() : nullptr;
    if (!system) {
        Log::Error("Tweens: the engine has no TweenSystem");
    }
    return system;
}

// Without a system the animator is destroyed here, and the caller gets an empty handle on which
// chained settings do nothing.
TweenHandle AddTween(std::unique_ptr<TweenAnimator> animator, float duration, Object* owner) {
    TweenSystem* system = ActiveTweens();
    return system ? system->Add(std::move(animator), duration, owner) : TweenHandle{};
}

bool CheckTransform(const Transform* transform) {
    if (!transform) {
        Log::Error("Tweens: no transform to tween");
    }
    return transform != nullptr;
}

template <class T>
TweenHandle TransformValue(Transform* transform, std::function<T()> getter,
                           std::function<void(const T&)> setter, const T& end, float duration) {
    // Checked here because a null owner is valid for To: the tween would be accepted, and its
    // getter would then dereference null.
    if (!CheckTransform(transform)) {
        return {};
    }
    return Tweens::To<T>(transform, std::move(getter), std::move(setter), end, duration);
}

// Unlike a value tween, a path has no getter: it starts at its own first point, wherever the
// transform is at that time, and From has no effect on it but a warning.
TweenHandle Path(Transform* transform, std::vector<Vector3> points, float duration, int resolution,
                 bool local) {
    if (!CheckTransform(transform)) {
        return {};
    }
    CatmullRomPath path(std::move(points), resolution);
    return AddTween(std::make_unique<PathAnimator>(transform, std::move(path), local), duration,
                    transform);
}

// The rest value is read when the tween starts playing, not here. A punch begun while another one
// still shakes the same channel therefore takes the displaced value as its rest and ends there.
TweenHandle Punch(Transform* transform, PunchChannel channel, const Vector3& punch, float duration,
                  int vibrato, float elasticity) {
    if (!CheckTransform(transform)) {
        return {};
    }
    return AddTween(std::make_unique<PunchAnimator>(transform, channel, punch, vibrato, elasticity),
                    duration, transform);
}

}  // namespace

TweenHandle Tweens::MoveTo(Transform* transform, const Vector3& position, float duration) {
    // The value type is spelled out because it cannot be deduced from lambdas; naming it lets them
    // convert to std::function.
    return TransformValue<Vector3>(
        transform, [transform] { return transform->GetPosition(); },
        [transform](const Vector3& v) { transform->SetPosition(v); }, position, duration);
}

// The value is relative to the parent, so the transform keeps following a parent that moves during
// the tween.
TweenHandle Tweens::MoveLocalTo(Transform* transform, const Vector3& position, float duration) {
    return TransformValue<Vector3>(
        transform, [transform] { return transform->GetLocalPosition(); },
        [transform](const Vector3& v) { transform->SetLocalPosition(v); }, position, duration);
}

TweenHandle Tweens::MovePath(Transform* transform, std::vector<Vector3> points, float duration,
                             int resolution) {
    return Path(transform, std::move(points), duration, resolution, false);
}

TweenHandle Tweens::MoveLocalPath(Transform* transform, std::vector<Vector3> points, float duration,
                                  int resolution) {
    return Path(transform, std::move(points), duration, resolution, true);
}

// Start and end are blended as quaternions, so only the final orientation counts: full turns
// cannot be expressed here, but can with RotateEulerTo.
TweenHandle Tweens::RotateTo(Transform* transform, const Quaternion& rotation, float duration) {
    return TransformValue<Quaternion>(
        transform, [transform] { return transform->GetRotation(); },
        [transform](const Quaternion& q) { transform->SetRotation(q); }, rotation, duration);
}

TweenHandle Tweens::RotateLocalTo(Transform* transform, const Quaternion& rotation,
                                  float duration) {
    return TransformValue<Quaternion>(
        transform, [transform] { return transform->GetLocalRotation(); },
        [transform](const Quaternion& q) { transform->SetLocalRotation(q); }, rotation, duration);
}

// The angles are blended as three plain numbers, with no wrapping: from 350 to 10 the angle falls
// by 340 degrees and passes 180 halfway, rather than rising by 20. To go the short way, pass 370.
// The start is read only once, so a reading that wraps at 360 does not disturb a running tween.
TweenHandle Tweens::RotateEulerTo(Transform* transform, const Vector3& degrees, float duration) {
    return TransformValue<Vector3>(
        transform, [transform] { return transform->GetEulerAngles(); },
        [transform](const Vector3& v) { transform->SetEulerAngles(v); }, degrees, duration);
}

TweenHandle Tweens::RotateLocalEulerTo(Transform* transform, const Vector3& degrees,
                                       float duration) {
    return TransformValue<Vector3>(
        transform, [transform] { return transform->GetLocalEulerAngles(); },
        [transform](const Vector3& v) { transform->SetLocalEulerAngles(v); }, degrees, duration);
}

TweenHandle Tweens::ScaleTo(Transform* transform, const Vector3& scale, float duration) {
    return TransformValue<Vector3>(
        transform, [transform] { return transform->GetLocalScale(); },
        [transform](const Vector3& v) { transform->SetLocalScale(v); }, scale, duration);
}

TweenHandle Tweens::PunchPosition(Transform* transform, const Vector3& punch, float duration,
                                  int vibrato, float elasticity) {
    return Punch(transform, PunchChannel::Position, punch, duration, vibrato, elasticity);
}

TweenHandle Tweens::PunchRotation(Transform* transform, const Vector3& punch, float duration,
                                  int vibrato, float elasticity) {
    return Punch(transform, PunchChannel::Rotation, punch, duration, vibrato, elasticity);
}

TweenHandle Tweens::PunchScale(Transform* transform, const Vector3& punch, float duration,
                               int vibrato, float elasticity) {
    return Punch(transform, PunchChannel::Scale, punch, duration, vibrato, elasticity);
}

// Reduces the colour to a float tween on its alpha. The owner may be null here, since no transform
// is involved; the getter and setter must then stay callable until the tween ends.
TweenHandle Tweens::FadeTo(Object* owner, std::function<Color()> getter,
                           std::function<void(const Color&)> setter, float alpha, float duration) {
    auto readAlpha = [getter] { return getter().a; };
    auto writeAlpha = [getter, setter = std::move(setter)](const float& value) {
        // The colour is read afresh so that changes made to red, green or blue during the fade
        // survive; one captured at the start would overwrite them.
        Color color = getter();
        color.a = value;
        setter(color);
    };
    return To<float>(owner, std::move(readAlpha), std::move(writeAlpha), alpha, duration);
}

// Matches by owner, so it also ends tweens made through To and FadeTo with this object as owner. A
// null target ends nothing and returns 0.
int Tweens::Kill(const Object* target, bool complete) {
    TweenSystem* system = ActiveTweens();
    return system ? system->Kill(target, complete) : 0;
}

// Includes tweens without an owner, which Kill cannot reach.
int Tweens::KillAll(bool complete) {
    TweenSystem* system = ActiveTweens();
    return system ? system->KillAll(complete) : 0;
}

TweenHandle Tweens::Start(std::unique_ptr<TweenAnimator> animator, float duration, Object* owner) {
    return AddTween(std::move(animator), duration, owner);
}

}  // namespace engine
