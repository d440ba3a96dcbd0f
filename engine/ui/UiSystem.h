#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/math/Rect.h"
#include "engine/object/Ref.h"
#include "engine/runtime/EngineSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Animator;
class Canvas;
class InputSystem;

// The interface's place in the frame. At the start of the frame (the input system's pointer
// dispatch) it lays out the canvases and hands the pointer events to the event system; after
// Update (AfterUpdate) it advances the animators; the render back-end asks it for the draw
// lists. It also holds the screen's safe area. Add it after the InputSystem. Main thread.
class UiSystem final : public EngineSystem {
public:
    // Hooks the pointer dispatch of `input`, or of the engine's InputSystem when nullptr;
    // without one no pointer events arrive. Canvases and animators already enabled join.
    explicit UiSystem(InputSystem* input = nullptr);
    ~UiSystem() override;

    // The current engine's UiSystem; nullptr when there is none.
    static UiSystem* Current();

    void AfterUpdate() override;

    EventSystem& GetEventSystem() { return *m_events; }

    // Lays out every registered root canvas (and so its subtree) for the current screen.
    void RefreshLayout();
    // Lays out, then builds what the canvases draw now: one list per canvas that draws its own,
    // lowest sorting order first (ties: the order they were enabled in). Valid until the next
    // call.
    const std::vector<UiDrawList>& BuildDrawLists();
    // The canvases that draw their own list, in drawing order.
    std::vector<Canvas*> GetCanvasesInDrawOrder() const;

    // The part of the screen clear of notches and rounded corners, in pixels from the
    // bottom-left: the simulated one when set, else the whole screen.
    Rect GetSafeArea() const;
    void SimulateSafeArea(const Rect& area) { m_simulatedSafeArea = area; }
    void ClearSimulatedSafeArea() { m_simulatedSafeArea.reset(); }

    // Called by the components while they are enabled.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void Register(Animator& animator);
    void Unregister(Animator& animator);

private:
    void OnPointerEvents(const std::vector<PointerEvent>& events);

    std::unique_ptr<EventSystem> m_events;
    std::vector<Ref<Canvas>> m_canvases;
    std::vector<Ref<Animator>> m_animators;
    std::vector<UiDrawList> m_drawLists;
    std::optional<Rect> m_simulatedSafeArea;
};

// The safe area of the current screen, for code that has no UiSystem at hand.
class SafeArea {
public:
    // The UiSystem's safe area; the whole screen without one.
    static Rect Get();
};

}  // namespace engine
