/*
 * Carries animated values between Vector4 and the object's own components, with the same layout in
 * both directions. The reader fills unused components with zero and the writer takes only those
 * its property uses. Because the two mirror each other, a value can be read, blended and written
 * back, which is how Animator lays a partly weighted layer over what the object already shows.
 */
#include "engine/ui/AnimationBinding.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vector4 ReadAnimatedProperty(GameObject& object, AnimatedProperty property) {
    Transform& transform = *object.GetTransform();
    switch (property) {
        case AnimatedProperty::LocalPosition:
            return {transform.GetLocalPosition(), 0.0f};
        case AnimatedProperty::AnchoredPosition: {
            const RectTransform* rect = object.GetComponent<RectTransform>();
            return rect ? Vector4(rect->GetAnchoredPosition(), 0.0f, 0.0f) : Vector4{};
        }
        case AnimatedProperty::LocalScale:
            return {transform.GetLocalScale(), 0.0f};
        case AnimatedProperty::LocalEulerAngles:
            return {transform.GetLocalEulerAngles(), 0.0f};
        case AnimatedProperty::Alpha:
            // The group comes before the graphic here and in the writer; if the two orders
            // differed, a blend would read one alpha and write another.
            if (const CanvasGroup* group = object.GetComponent<CanvasGroup>()) {
                return {group->GetAlpha(), 0.0f, 0.0f, 0.0f};
            }
            if (const Graphic* graphic = object.GetComponent<Graphic>()) {
                return {graphic->GetColor().a, 0.0f, 0.0f, 0.0f};
            }
            return {};
        case AnimatedProperty::Color: {
            const Graphic* graphic = object.GetComponent<Graphic>();
            return graphic ? graphic->GetColor().ToVector4() : Vector4{};
        }
        case AnimatedProperty::Active:
            // A flag travels as 1 or 0 so that it can be mixed like any other value.
            return {object.IsActiveSelf() ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f};
    }
    return {};
}

void WriteAnimatedProperty(GameObject& object, AnimatedProperty property, const Vector4& value) {
    Transform& transform = *object.GetTransform();
    switch (property) {
        case AnimatedProperty::LocalPosition:
            transform.SetLocalPosition(Vector3(value));
            break;
        case AnimatedProperty::AnchoredPosition:
            RectTransform::Of(object).SetAnchoredPosition(Vector2(value));
            break;
        case AnimatedProperty::LocalScale:
            transform.SetLocalScale(Vector3(value));
            break;
        case AnimatedProperty::LocalEulerAngles:
            transform.SetLocalEulerAngles(Vector3(value));
            break;
        case AnimatedProperty::Alpha:
            if (CanvasGroup* group = object.GetComponent<CanvasGroup>()) {
                group->SetAlpha(value.x);
            } else if (Graphic* graphic = object.GetComponent<Graphic>()) {
                // The colour is read back first so that only its alpha changes and r, g, b are
                // kept.
                Color color = graphic->GetColor();
                color.a = value.x;
                graphic->SetColor(color);
            }
            break;
        case AnimatedProperty::Color:
            if (Graphic* graphic = object.GetComponent<Graphic>()) {
                graphic->SetColor(Color(value));
            }
            break;
        case AnimatedProperty::Active:
            // A mixed value is on only above one half: going from off (0) to on (1) at weight 0.4
            // gives 0.4, which is off, and so is exactly 0.5.
            object.SetActive(value.x > 0.5f);
            break;
    }
}

}  // namespace engine
