/*
 * Fits a root canvas to the screen, lays out the rectangles below it, and gathers the graphics
 * each canvas draws. Layout runs from parent to child because each rectangle is computed from its
 * parent's size. Collecting walks the same hierarchy in the same direction, handing group state,
 * parent size and clip window down by value, so one branch cannot affect its siblings. It reads
 * the rectangles that layout set, so LayOut should come first.
 */
#include "engine/ui/Canvas.h"

#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

Canvas* ParentCanvas(const Canvas& canvas) {
    // The search starts at the parent, otherwise a canvas would find itself and never count as a
    // root.
    const Transform* parent = canvas.GetTransform()->GetParent();
    return parent ? parent->GetGameObject()->GetComponentInParent<Canvas>(true) : nullptr;
}

// Lays out the children of `transform` whose parent rectangle has this size and pivot: a
// layout group places them first, a child's own group fits its size before it is placed.
void LayOutChildren(const Transform& transform, Vector2 size, Vector2 pivot) {
    // Arranging comes before the loop because the children's rectangles are refreshed there from
    // what the group has set.
    if (auto* group = transform.GetGameObject()->GetComponent<LayoutGroup>()) {
        group->Arrange(size);
    }
    for (std::size_t i = 0; i < transform.GetChildCount(); ++i) {
        const Transform* child = transform.GetChild(i);
        RectTransform* rect = RectTransform::Find(*child->GetGameObject());
        if (rect) {
            // The child's size has to be final before Refresh, and before SizeIn passes it on to
            // the grandchildren.
            if (auto* group = child->GetGameObject()->GetComponent<LayoutGroup>()) {
                group->FitSize(size);
            }
            rect->Refresh(size, pivot);
            LayOutChildren(*child, rect->SizeIn(size), rect->GetPivot());
        } else {
            // An object without a RectTransform has no size to offer, so its children are laid out
            // against a zero size and pivot.
            LayOutChildren(*child, {}, {});
        }
    }
}

// What a walk needs of one object's components, found in one pass over them.
struct NodeParts {
    const RectTransform* rect = nullptr;
    const CanvasGroup* group = nullptr;
    const Canvas* canvas = nullptr;
    const ScrollArea* area = nullptr;
    std::vector<Graphic*> graphics;
};

// Compares type names, which costs one walk instead of a lookup per type; graphics have many
// derived types and need the dynamic_cast. When a type occurs twice the first component wins,
// while graphics are all kept, in component order.
void FindParts(const GameObject& object, NodeParts& parts) {
    parts.rect = nullptr;
    parts.group = nullptr;
    parts.canvas = nullptr;
    parts.area = nullptr;
    // Clearing keeps the vector's capacity, so one NodeParts serves a whole walk with few
    // allocations.
    parts.graphics.clear();
    for (const auto& component : object.GetAllComponents()) {
        Component* part = component.get();
        const std::string_view type = part->GetTypeName();
        if (type == RectTransform::kTypeName) {
            parts.rect = parts.rect ? parts.rect : static_cast<const RectTransform*>(part);
        } else if (type == CanvasGroup::kTypeName) {
            parts.group = parts.group ? parts.group : static_cast<const CanvasGroup*>(part);
        } else if (type == Canvas::kTypeName) {
            parts.canvas = parts.canvas ? parts.canvas : static_cast<const Canvas*>(part);
        } else if (type == ScrollArea::kTypeName) {
            parts.area = parts.area ? parts.area : static_cast<const ScrollArea*>(part);
        } else if (auto* graphic = dynamic_cast<Graphic*>(part)) {
            parts.graphics.push_back(graphic);
        }
    }
}

// Collects the graphics of an object and its subtree, skipping canvases below the first that
// are off or draw their own list. parentSize: the size of the object's parent rectangle; clip:
// the scroll areas' window above the object.
void Collect(const GameObject& object, bool first, GroupState state, Vector2 parentSize,
             std::optional<Rect> clip, std::vector<DrawnGraphic>& out, NodeParts& parts) {
    FindParts(object, parts);
    // The starting canvas is exempt, otherwise a canvas that overrides sorting would skip itself
    // and draw nothing. For others the whole subtree is left out, not just the canvas object.
    if (!first && parts.canvas &&
        (!parts.canvas->IsEnabled() || parts.canvas->GetOverrideSorting())) {
        return;
    }
    if (parts.group && parts.group->IsEnabled()) {
        state = state.Then(*parts.group);
    }
    const Rect rect = parts.rect ? parts.rect->RectIn(parentSize) : Rect{};
    // An object's graphics are added before its children's, so children are drawn over their
    // parent. They take the clip from above: a scroll area does not clip graphics on its own
    // object.
    for (Graphic* graphic : parts.graphics) {
        if (graphic->IsEnabled()) {
            out.push_back({graphic, state, rect, clip});
        }
    }
    if (parts.area && parts.area->IsActiveAndEnabled()) {
        const Rect window = parts.area->GetWindow();
        // A nested area is limited by the windows around it as well as by its own.
        clip = clip ? Intersect(*clip, window) : window;
    }
    const Transform& transform = *object.GetTransform();
    // The recursive calls overwrite `parts`, so from here on only the local copies of state,
    // rectangle and clip may be used.
    for (std::size_t i = 0; i < transform.GetChildCount(); ++i) {
        const GameObject& child = *transform.GetChild(i)->GetGameObject();
        if (child.IsActiveInHierarchy()) {
            Collect(child, false, state, rect.size(), clip, out, parts);
        }
    }
}

}  // namespace

// The scale factor is a layout result and is not copied; the new canvas starts at 1.
Canvas::Canvas(const Canvas& other)
    : Behaviour(other),
      m_sortingOrder(other.m_sortingOrder),
      m_overrideSorting(other.m_overrideSorting) {}

bool Canvas::IsRootCanvas() const {
    return ParentCanvas(*this) == nullptr;
}

Canvas* Canvas::GetRootCanvas() {
    Canvas* root = this;
    while (Canvas* parent = ParentCanvas(*root)) {
        root = parent;
    }
    return root;
}

float Canvas::GetScaleFactor() const {
    const Canvas* root = this;
    while (const Canvas* parent = ParentCanvas(*root)) {
        root = parent;
    }
    // Only the root's factor counts, since LayOut stores it there; a nested canvas's own member is
    // ignored.
    return root->m_scaleFactor;
}

void Canvas::ForceUpdateCanvases() {
    if (UiSystem* system = UiSystem::Current()) {
        system->RefreshLayout();
    }
}

void Canvas::LayOut(Vector2 screenSize) {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    m_scaleFactor = scaler ? scaler->ComputeScaleFactor(screenSize) : 1.0f;
    RectTransform& rect = RectTransform::Of(*GetGameObject());
    // With both anchors at the same point the parent adds nothing to the size, so the size delta
    // set below is the full size.
    if (rect.GetAnchorMin() != vec2::zero || rect.GetAnchorMax() != vec2::zero) {
        rect.SetAnchors({}, {});
    }
    if (rect.GetPivot() != Vector2(0.5f, 0.5f)) {
        rect.SetPivot({0.5f, 0.5f});
    }
    // For a 1920 x 1080 screen and a factor of 1.5 the canvas is 1280 x 720 units, centred at
    // (960, 540) with scale 1.5, which covers the screen exactly. ComputeScaleFactor returns a
    // positive number, so the division holds.
    rect.SetSizeDelta(screenSize / m_scaleFactor);
    // Written only when they differ: a write marks the whole interface below as moved.
    Transform& transform = *GetTransform();
    const Vector3 centre{screenSize * 0.5f, 0.0f};
    if (transform.GetPosition() != centre) {
        transform.SetPosition(centre);
    }
    if (transform.GetRotation() != quat::identity) {
        transform.SetRotation(quat::identity);
    }
    if (transform.GetLocalScale() != Vector3(m_scaleFactor)) {
        transform.SetLocalScale(Vector3(m_scaleFactor));
    }
    LayOutChildren(transform, rect.GetSize(), rect.GetPivot());
}

void Canvas::CollectGraphics(std::vector<DrawnGraphic>& out) const {
    if (!IsActiveAndEnabled()) {
        return;
    }
    const Transform* parent = GetTransform()->GetParent();
    // Starts at the parent because Collect applies the canvas's own group itself. Counting it here
    // too would turn an alpha of 0.5 into 0.25.
    const GroupState above =
        parent ? CanvasGroup::StateFor(*parent->GetGameObject()) : GroupState{};
    const RectTransform* parentRect =
        parent ? RectTransform::Find(*parent->GetGameObject()) : nullptr;
    NodeParts parts;
    // Starts without a clip, so a canvas that draws its own list is not cut off by scroll areas
    // above it.
    Collect(*GetGameObject(), true, above, parentRect ? parentRect->GetSize() : Vector2{},
            std::nullopt, out, parts);
}

void Canvas::Awake() {
    RectTransform::Of(*GetGameObject());
}

// Without a current UiSystem the canvas is simply not registered.
void Canvas::OnEnable() {
    if (UiSystem* system = UiSystem::Current()) {
        system->Register(*this);
    }
}

void Canvas::OnDisable() {
    if (UiSystem* system = UiSystem::Current()) {
        system->Unregister(*this);
    }
}

}  // namespace engine
