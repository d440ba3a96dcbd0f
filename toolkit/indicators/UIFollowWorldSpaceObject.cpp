/*
 * Finds a canvas once at start, then turns the target's world position into a local position on it
 * at each placement. The installed source is one static shared by every instance. It is read only
 * in Start, so it must be installed before an element starts.
 */
#include "toolkit/indicators/UIFollowWorldSpaceObject.h"

#include <utility>

#include "core/utils/CanvasPositioningExtensions.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"

namespace QvGameplay {
namespace {

UIFollowWorldSpaceObject::CanvasSource& RootCanvas() {
    static UIFollowWorldSpaceObject::CanvasSource source;
    return source;
}

}  // namespace

void UIFollowWorldSpaceObject::InstallRootCanvasSource(CanvasSource source) {
    RootCanvas() = std::move(source);
}

void UIFollowWorldSpaceObject::Reflect(engine::TypeBuilder<UIFollowWorldSpaceObject>& t) {
    t.Field("m_followTarget", &UIFollowWorldSpaceObject::m_followTarget)
        .Field("m_canvas", &UIFollowWorldSpaceObject::m_canvas)
        .Field("m_follow", &UIFollowWorldSpaceObject::m_follow)
        .Field("m_offset", &UIFollowWorldSpaceObject::m_offset);
}

void UIFollowWorldSpaceObject::Start() {
    // A canvas assigned beforehand wins. The source is tested first because calling an empty
    // std::function throws.
    if (!m_canvas && RootCanvas()) {
        m_canvas = RootCanvas()();
    }
    if (!m_canvas) {
        m_canvas = GetComponentInParent<engine::Canvas>();
    }
    if (!m_canvas) {
        engine::Log::Warning("UIFollowWorldSpaceObject: '" + GetGameObject()->GetName() +
                             "' has no canvas to follow on");
    }
    SetPosition();
}

void UIFollowWorldSpaceObject::SetPosition() {
    if (!m_followTarget || !m_canvas || !m_follow) {
        return;
    }
    const engine::Vector3 onCanvas =
        QvCore::Utils::CanvasPositioningExtensions::WorldToCanvasPosition(
            *m_canvas, m_followTarget->GetPosition());
    // The offset is added after conversion, in canvas units, and depth is dropped: a canvas point
    // (120, 40) with offset (0, 30) gives (120, 70, 0).
    GetTransform()->SetLocalPosition({onCanvas.x + m_offset.x, onCanvas.y + m_offset.y, 0.0f});
}

}  // namespace QvGameplay
