/*
 * Supplies the line renderer from one of two sources. A template takes precedence and keeps its
 * own look: material and widthCurve are used only when there is none.
 */
#include "toolkit/splines/GuideLine.h"

#include "engine/object/Objects.h"

namespace QvGameplay {

engine::LineRenderer* CreateGuideLine(engine::Transform& parent,
                                      const engine::Ref<engine::GameObject>& lineTemplate,
                                      const std::shared_ptr<engine::Material>& material,
                                      const engine::AnimationCurve& widthCurve) {
    if (lineTemplate) {
        engine::GameObject* copy = engine::Instantiate(*lineTemplate, &parent);
        // Set explicitly, so the copy is active even when the template itself is kept inactive.
        copy->SetActive(true);
        return copy->GetComponentInChildren<engine::LineRenderer>(true);
    }
    engine::GameObject* child = engine::GameObject::Create("LineRender", &parent);
    auto* line = child->AddComponent<engine::LineRenderer>();
    if (material) {
        line->SetSharedMaterial(material);
    }
    if (widthCurve.length() > 0) {
        line->SetWidthCurve(widthCurve);
    }
    return line;
}

}  // namespace QvGameplay
