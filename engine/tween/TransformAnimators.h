#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Transform.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/TweenAnimator.h"

namespace engine {

// Walks a transform along a path at constant speed, in world or local space. The tween's
// liveness check guards the transform pointer.
class PathAnimator final : public TweenAnimator {
public:
    PathAnimator(Transform* transform, CatmullRomPath path, bool local);
    void Begin() override {}
    void Apply(float eased) override;
    void AdvanceIncrement() override;

private:
    Transform* m_transform;
    CatmullRomPath m_path;
    bool m_local;
};

enum class PunchChannel {
    Position,  // local position, by the punch in units
    Rotation,  // local rotation, by the punch as Euler degrees
    Scale,     // local scale, by the punch
};

// Shakes a transform's local value away from where it was and back: out along the punch,
// then back past the start (scaled by elasticity in [0, 1]), `vibrato` times, each swing smaller,
// ending exactly at the start.
class PunchAnimator final : public TweenAnimator {
public:
    PunchAnimator(Transform* transform, PunchChannel channel, const Vector3& punch, int vibrato,
                  float elasticity);
    void Begin() override;
    void Apply(float eased) override;

    // The punch's share at x in [0, 1]: 0 at both ends.
    static float Wave(float x, int vibrato, float elasticity);

private:
    Transform* m_transform;
    PunchChannel m_channel;
    Vector3 m_punch;
    int m_vibrato;
    float m_elasticity;
    Vector3 m_startVector{};
    Quaternion m_startRotation{};
};

}  // namespace engine
