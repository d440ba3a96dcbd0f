#pragma once

#include <functional>

#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Canvas.h"

namespace QvGameplay {

// Keeps an interface element over a world object: every frame, its local position is the
// target's position converted to the canvas, plus m_offset. Without a canvas set it takes the
// screen stack's root canvas (from the installed source), else the canvas above it.
class UIFollowWorldSpaceObject final : public engine::Behaviour {
    ENGINE_COMPONENT(UIFollowWorldSpaceObject, "QvGameplay.UIFollowWorldSpaceObject")
public:
    using CanvasSource = std::function<engine::Canvas*()>;

    // The screen stack's root canvas; the program installs it (the game owns the stack).
    static void InstallRootCanvasSource(CanvasSource source);

    static void Reflect(engine::TypeBuilder<UIFollowWorldSpaceObject>& t);

    void SetTarget(engine::Transform* trans) { m_followTarget = trans; }
    void SetCanvas(engine::Canvas* canvas) { m_canvas = canvas; }
    void SetPosition();

    engine::Ref<engine::Transform> m_followTarget;
    engine::Ref<engine::Canvas> m_canvas;
    bool m_follow = true;
    engine::Vector2 m_offset{};

protected:
    void Start() override;
    void LateUpdate() override { SetPosition(); }
};

}  // namespace QvGameplay
