#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Canvas;
class RectTransform;
class UiMeshBuilder;

// Base of everything a canvas draws: a colour, whether it catches touches, and its triangles
// over its RectTransform's rectangle (added in Awake when missing). Drawn only while active and
// enabled under an enabled canvas. Main thread.
class Graphic : public Behaviour {
public:
    static void Reflect(TypeBuilder<Graphic>& t);
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    // Raycast targets are what touches land on (the event system's hits).
    bool IsRaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }

    // A multiplier on top of the colour, set by selectable transitions: reaches target over
    // seconds of real time (at once for 0 or without a tween system).
    Color GetTint() const { return m_tint; }
    void CrossFadeTint(Color target, float seconds);

    RectTransform& GetRectTransform() const;
    // The nearest canvas above (or on) this object; nullptr outside any canvas.
    Canvas* GetCanvas() const;

    // Whether a screen point lands on the graphic whose local rectangle is `rect` (by default:
    // inside the rectangle).
    virtual bool Raycast(Vector2 screenPoint, const Rect& rect) const;
    // Writes the triangles; the builder carries the rectangle and colour x tint x group alpha.
    virtual void Populate(UiMeshBuilder& builder) = 0;

protected:
    Graphic() = default;
    Graphic(const Graphic& other);

    void Awake() override;

private:
    Color m_color = Color::White;
    bool m_raycastTarget = true;
    Color m_tint = Color::White;
    TweenHandle m_tintFade;
};

}  // namespace engine
