#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/object/Transform.h"
#include "engine/tween/TweenAnimator.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// Starts tweens on the current engine's TweenSystem (which the program adds; without one, an
// error and an empty handle). Durations are seconds; every tween starts from the value it finds
// when it starts playing, after its delay. Transform tweens are owned by the transform, so
// Kill(transform) ends them and a destroyed transform stops them silently. Main thread.
class Tweens {
public:
    static TweenHandle MoveTo(Transform* transform, const Vector3& position, float duration);
    static TweenHandle MoveLocalTo(Transform* transform, const Vector3& position, float duration);
    // Along a Catmull-Rom curve through points (the first one included: put the current position
    // first for a smooth start), at constant speed; resolution samples per segment measure it.
    static TweenHandle MovePath(Transform* transform, std::vector<Vector3> points, float duration,
                                int resolution = 10);
    static TweenHandle MoveLocalPath(Transform* transform, std::vector<Vector3> points,
                                     float duration, int resolution = 10);
    // Spherical interpolation along the shorter arc.
    static TweenHandle RotateTo(Transform* transform, const Quaternion& rotation, float duration);
    static TweenHandle RotateLocalTo(Transform* transform, const Quaternion& rotation,
                                     float duration);
    // Each Euler angle (degrees) runs from the current reading, in [0, 360), to the given one,
    // as given: 0 to 360 is one full turn.
    static TweenHandle RotateEulerTo(Transform* transform, const Vector3& degrees, float duration);
    static TweenHandle RotateLocalEulerTo(Transform* transform, const Vector3& degrees,
                                          float duration);
    static TweenHandle ScaleTo(Transform* transform, const Vector3& scale, float duration);

    // Shake the local position, rotation (punch in Euler degrees) or scale out along punch and
    // back, vibrato swings, each back-swing scaled by elasticity in [0, 1]; ends where it began.
    static TweenHandle PunchPosition(Transform* transform, const Vector3& punch, float duration,
                                     int vibrato = 10, float elasticity = 1.0f);
    static TweenHandle PunchRotation(Transform* transform, const Vector3& punch, float duration,
                                     int vibrato = 10, float elasticity = 1.0f);
    static TweenHandle PunchScale(Transform* transform, const Vector3& punch, float duration,
                                  int vibrato = 10, float elasticity = 1.0f);

    // Any value through a getter and a setter (float, Vector2/3/4, Color, Quaternion). owner is
    // the object they belong to (nullptr: none): they are called only while it lives, so they
    // may hold a plain pointer to it.
    template <class T>
    static TweenHandle To(Object* owner, std::function<T()> getter,
                          std::type_identity_t<std::function<void(const T&)>> setter,
                          const std::type_identity_t<T>& end, float duration) {
        return Start(std::make_unique<ValueAnimator<T>>(std::move(getter), std::move(setter), end),
                     duration, owner);
    }
    // The alpha of a colour property; red, green and blue are read back at every step.
    static TweenHandle FadeTo(Object* owner, std::function<Color()> getter,
                              std::function<void(const Color&)> setter, float alpha,
                              float duration);

    // Ends the playing tweens of target (their owner): where they are, or at their end values
    // with their callbacks. Returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);

private:
    static TweenHandle Start(std::unique_ptr<TweenAnimator> animator, float duration,
                             Object* owner);
};

}  // namespace engine
