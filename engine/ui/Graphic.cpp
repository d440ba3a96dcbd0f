/*
 * Holds the state that drawable interface components share and fades their tint through the tween
 * system. The rectangle comes from the object's RectTransform, and the default hit test is left to
 * it.
 */
#include "engine/ui/Graphic.h"

#include "engine/object/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The tint and its running fade are not copied: a copy starts with a white tint and no tween.
Graphic::Graphic(const Graphic& other)
    : Behaviour(other), m_color(other.m_color), m_raycastTarget(other.m_raycastTarget) {}

void Graphic::CrossFadeTint(Color target, float seconds) {
    // Stops the earlier fade first, or two tweens would write m_tint in turn.
    m_tintFade.Kill();
    const bool canFade = seconds > 0.0f && Engine::HasCurrent() &&
                         Engine::Current().GetSystem<TweenSystem>() != nullptr;
    if (!canFade) {
        m_tint = target;
        return;
    }
    m_tintFade = Tweens::To<Color>(
        this, [this] { return m_tint; }, [this](const Color& tint) { m_tint = tint; }, target,
        seconds);
    m_tintFade.SetEase(Ease::Linear).SetUnscaledTime();
}

RectTransform& Graphic::GetRectTransform() const {
    return RectTransform::Of(*GetGameObject());
}

Canvas* Graphic::GetCanvas() const {
    return GetComponentInParent<Canvas>(true);
}

bool Graphic::Raycast(Vector2 screenPoint, const Rect& rect) const {
    return GetRectTransform().ContainsWorldPoint(screenPoint, rect);
}

// Called for its effect only: it makes sure that the object has a RectTransform.
void Graphic::Awake() {
    RectTransform::Of(*GetGameObject());
}

}  // namespace engine
