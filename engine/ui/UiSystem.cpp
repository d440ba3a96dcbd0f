/*
 * Keeps the registered canvases and animators in two Ref lists and walks them at fixed points of
 * the frame. Pointer dispatch and draw-list building both run RefreshLayout first, so the events
 * and the meshes are handled against rectangles for the current screen size. For drawing, the
 * canvases are filtered and sorted, then each canvas's graphics with an alpha above zero write
 * themselves into its UiDrawList through a UiMeshBuilder. The lists are a member reused from call
 * to call, so their vertex memory is not reallocated each time.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiMeshBuilder.h"

namespace engine {
namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) {
        list.emplace_back(&item);
    }
}

template <class T>
void Remove(std::vector<Ref<T>>& list, T& item) {
    // Besides the item itself this drops entries whose object is gone, so dead Refs are swept out
    // whenever something unregisters.
    std::erase_if(list, [&item](const Ref<T>& entry) { return entry.Key() == &item || !entry; });
}

Color FinalColor(const Graphic& graphic, const GroupState& group) {
    Color color = graphic.GetColor() * graphic.GetTint();
    // The group fades opacity only: a colour times tint with alpha 0.5 in a group at 0.4 gives
    // 0.2, and the group leaves red, green and blue alone.
    color.a *= group.alpha;
    return color;
}

void BuildList(Canvas& canvas, std::vector<DrawnGraphic>& graphics, UiDrawList& list) {
    list.canvas = &canvas;
    list.sortingOrder = canvas.GetSortingOrder();
    graphics.clear();
    canvas.CollectGraphics(graphics);
    const float scale = canvas.GetScaleFactor();
    for (const DrawnGraphic& drawn : graphics) {
        const Color color = FinalColor(*drawn.graphic, drawn.group);
        if (color.a <= 0.0f) {
            continue;
        }
        UiMeshBuilder builder(list, drawn.graphic->GetTransform()->GetLocalToWorldMatrix(),
                              drawn.rect, color, scale, drawn.graphic);
        builder.SetClip(drawn.clip);
        drawn.graphic->Populate(builder);
    }
}

}  // namespace

// m_events is the first member, so the EventSystem receives a reference to a UiSystem whose lists
// are not constructed yet; its constructor must not call back into them.
UiSystem::UiSystem(InputSystem* input) : m_events(std::make_unique<EventSystem>(*this)) {
    if (!input && Engine::HasCurrent()) {
        input = Engine::Current().GetSystem<InputSystem>();
    }
    if (input) {
        input->SetPointerDispatch(
            [this](const std::vector<PointerEvent>& events) { OnPointerEvents(events); });
    } else {
        Log::Warning("UiSystem: no InputSystem; the interface gets no pointer events");
    }
    for (Canvas* canvas : FindObjectsOfType<Canvas>()) {
        if (canvas->IsActiveAndEnabled()) {
            Register(*canvas);
        }
    }
    for (Animator* animator : FindObjectsOfType<Animator>()) {
        if (animator->IsActiveAndEnabled()) {
            Register(*animator);
        }
    }
}

UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<UiSystem>() : nullptr;
}

void UiSystem::AfterUpdate() {
    // Loops over a copy because an animator's update may register or unregister components, which
    // would invalidate iterators into m_animators. Each entry is tested again just before its
    // update, since an earlier one may have disabled or destroyed it.
    const std::vector<Ref<Animator>> animators = m_animators;
    for (const Ref<Animator>& animator : animators) {
        if (animator && animator->IsActiveAndEnabled()) {
            animator->Update(animator->FrameDeltaTime());
        }
    }
}

void UiSystem::RefreshLayout() {
    const Vector2 screen = Screen::Size();
    const std::vector<Ref<Canvas>> canvases = m_canvases;
    for (const Ref<Canvas>& canvas : canvases) {
        if (canvas && canvas->IsRootCanvas()) {
            canvas->LayOut(screen);
        }
    }
}

const std::vector<UiDrawList>& UiSystem::BuildDrawLists() {
    RefreshLayout();
    // Taken after the layout pass and not before, as these are raw pointers that must stay valid
    // until the loop below ends.
    const std::vector<Canvas*> canvases = GetCanvasesInDrawOrder();
    m_drawLists.resize(canvases.size());
    std::vector<DrawnGraphic> graphics;
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        m_drawLists[i].vertices.clear();
        m_drawLists[i].items.clear();
        BuildList(*canvases[i], graphics, m_drawLists[i]);
    }
    return m_drawLists;
}

std::vector<Canvas*> UiSystem::GetCanvasesInDrawOrder() const {
    std::vector<Canvas*> canvases;
    for (const Ref<Canvas>& canvas : m_canvases) {
        if (canvas && canvas->IsActiveAndEnabled() && canvas->DrawsOwnList()) {
            canvases.push_back(canvas.Get());
        }
    }
    // Stable, so canvases registered as A, B, C with orders 5, 0, 5 are drawn B, A, C.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->GetSortingOrder() < b->GetSortingOrder();
    });
    return canvases;
}

Rect UiSystem::GetSafeArea() const {
    const Vector2 screen = Screen::Size();
    // A simulated area is returned as it was set, without clamping it to the screen.
    return m_simulatedSafeArea.value_or(Rect{0.0f, 0.0f, screen.x, screen.y});
}

void UiSystem::Register(Canvas& canvas) {
    AddOnce(m_canvases, canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
    Remove(m_canvases, canvas);
}

void UiSystem::Register(Animator& animator) {
    AddOnce(m_animators, animator);
}

void UiSystem::Unregister(Animator& animator) {
    Remove(m_animators, animator);
}

void UiSystem::OnPointerEvents(const std::vector<PointerEvent>& events) {
    RefreshLayout();
    m_events->Dispatch(events);
}

Rect SafeArea::Get() {
    if (const UiSystem* system = UiSystem::Current()) {
        return system->GetSafeArea();
    }
    return {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

}  // namespace engine
