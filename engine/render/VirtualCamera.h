#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/render/CameraMath.h"

namespace engine {

// A camera pose and lens that a CameraBrain can show.
struct CameraState {
    Vector3 position{};
    Quaternion rotation{};
    Lens lens{};
};

// `a` turned into `b` by the fraction t: positions and lens values linearly, rotation along the
// shorter arc.
CameraState InterpolateCameraState(const CameraState& a, const CameraState& b, float t);

// A camera position a CameraBrain can switch the real camera to: the enabled virtual camera of
// highest priority is live (of equal ones, the last enabled). Its pose is its own transform's,
// or the follow target's position plus followOffset (world axes) when it follows something,
// turned towards the look-at target when it has one. Its lens's field of view, orthographic
// size and clip planes go to the camera.
class VirtualCamera final : public Behaviour {
    ENGINE_COMPONENT(VirtualCamera, "VirtualCamera")
public:
    VirtualCamera() = default;
    static void Reflect(TypeBuilder<VirtualCamera>& t);

    int GetPriority() const { return m_priority; }
    void SetPriority(int priority) { m_priority = priority; }
    Transform* GetFollow() const { return m_follow.Get(); }
    void SetFollow(Transform* target) { m_follow = target; }
    Transform* GetLookAt() const { return m_lookAt.Get(); }
    void SetLookAt(Transform* target) { m_lookAt = target; }
    const Vector3& GetFollowOffset() const { return m_followOffset; }
    void SetFollowOffset(const Vector3& offset) { m_followOffset = offset; }
    const Lens& GetLens() const { return m_lens; }
    void SetLens(const Lens& lens) { m_lens = lens; }

    // The pose and lens it asks for now.
    CameraState GetState() const;

    // The live virtual camera; nullptr when none is enabled.
    static VirtualCamera* GetLive();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_priority = 10;
    Ref<Transform> m_follow;
    Ref<Transform> m_lookAt;
    Vector3 m_followOffset{0.0f, 0.0f, -10.0f};
    Lens m_lens{};
    std::uint64_t m_enabledSequence = 0;
};

}  // namespace engine
