#pragma once

#include <optional>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

class Graphic;

// A graphic in drawing order, with the canvas groups' state above it, its local rectangle and
// the screen rectangle that scroll areas above it clip it to (none: not clipped).
struct DrawnGraphic {
    Graphic* graphic;
    GroupState group;
    Rect rect;
    std::optional<Rect> clip;
};

// The root of an interface drawn over the screen (screen-space overlay). A root canvas (none
// above it) covers the whole screen: its rectangle is the screen in canvas units (pixels over
// its CanvasScaler's factor), centred, with the factor as its scale, so world positions below
// it are screen pixels. Canvases draw by sorting order, lowest first; a canvas inside another
// draws with it, unless it overrides the sorting and draws on its own at its own order.
// Registered with the UiSystem while enabled. Main thread.
class Canvas final : public Behaviour {
    ENGINE_COMPONENT(Canvas, "Canvas")
public:
    Canvas() = default;
    Canvas(const Canvas& other);
    static void Reflect(TypeBuilder<Canvas>& t);

    int GetSortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    bool GetOverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool override) { m_overrideSorting = override; }

    bool IsRootCanvas() const;
    // The topmost canvas of this one's hierarchy (itself when it is a root).
    Canvas* GetRootCanvas();
    // Pixels per canvas unit, as of the last layout pass of the root canvas.
    float GetScaleFactor() const;
    // Root canvases and those that override the sorting draw their own list.
    bool DrawsOwnList() const { return IsRootCanvas() || m_overrideSorting; }

    // Lays out every registered canvas for the current screen (the frame does it before the
    // pointer events and before drawing).
    static void ForceUpdateCanvases();
    // A root canvas: fits itself to a screen of this size (pixels), then lays out its subtree.
    void LayOut(Vector2 screenSize);
    // The graphics this canvas draws, in drawing order: active and enabled ones, outside
    // disabled canvases and canvases that draw their own list.
    void CollectGraphics(std::vector<DrawnGraphic>& out) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    float m_scaleFactor = 1.0f;
};

}  // namespace engine
