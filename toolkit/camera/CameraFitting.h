#pragma once

#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"

namespace QvGameplay {

// Letterboxes or pillarboxes the camera beside it to one aspect ratio (width / height), once,
// when it starts. A screen of no size leaves the camera as it is.
class CameraAutoFit final : public engine::Behaviour {
    ENGINE_COMPONENT(CameraAutoFit, "QvGameplay.CameraAutoFit")
public:
    static constexpr float kTargetAspect = 0.56097174f;

    // The viewport rectangle that fits kTargetAspect into a screen of that many pixels.
    static engine::Rect FittedViewport(float screenWidth, float screenHeight);

protected:
    void Start() override;
};

// A debug page hook without behaviour.
class CameraDebugPageCreator final : public engine::Behaviour {
    ENGINE_COMPONENT(CameraDebugPageCreator, "QvGameplay.CameraDebugPageCreator")
};

// Moving a perspective camera back until what it must show fits, and telling tall screens
// apart. Missing cameras and impossible fits are logged and leave the camera where it is.
class CameraUtils {
public:
    // Screen height / width above which a device counts as large.
    static constexpr float STANDARD_ASPECT = 1.8f;

    static bool PlayingOnLargeDevice();

    // Frames the box that holds origin and each object's position (destroyed ones are skipped).
    static void PositionCamera(engine::Camera* camera,
                               const std::vector<engine::Ref<engine::GameObject>>& objects,
                               engine::Vector3 origin, float paddingValue);
    // Frames the box that holds origin and every box.
    static void PositionCamera(engine::Camera* camera, const std::vector<engine::Bounds>& boxes,
                               engine::Vector3 origin, float paddingValue);
    // Backs the camera off the box's centre along its forward direction (its turn unchanged)
    // until the box, grown by paddingValue on every side, fits both ways. The horizontal half
    // angle is taken as the vertical one times the aspect ratio.
    static void MoveToPositionToRenderBounds(engine::Camera* camera, float paddingValue,
                                             const engine::Bounds& bound);
};

}  // namespace QvGameplay
