#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

enum class SelectableTransition {
    None,
    ColorTint,  // tints the target graphic with the state's colour
    Animation,  // sets the state's trigger on the Animator of the same object
};

constexpr auto ReflectEnum(SelectableTransition) {
    return std::array{EnumName<SelectableTransition>{"None", SelectableTransition::None},
                      EnumName<SelectableTransition>{"ColorTint", SelectableTransition::ColorTint},
                      EnumName<SelectableTransition>{"Animation", SelectableTransition::Animation}};
}

struct ColorBlock {
    static void Reflect(TypeBuilder<ColorBlock>& t);

    Color normal = Color::White;
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color selected{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // real seconds
};

struct AnimationTriggers {
    static void Reflect(TypeBuilder<AnimationTriggers>& t);

    std::string normal = "Normal";
    std::string highlighted = "Highlighted";
    std::string pressed = "Pressed";
    std::string selected = "Selected";
    std::string disabled = "Disabled";
};

// A control that can be selected and shows its state (normal, highlighted while a pointer is
// over it, pressed, selected, disabled) through its transition. A press selects it when it is
// interactable: its own flag and every canvas group above it allow interaction. Switching it
// off drops the selection. Main thread.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
    ENGINE_COMPONENT(Selectable, "Selectable")
public:
    Selectable() = default;
    Selectable(const Selectable& other);
    static void Reflect(TypeBuilder<Selectable>& t);

    bool GetInteractable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    // The own flag and the canvas groups above.
    bool IsInteractable() const;

    SelectableTransition GetTransition() const { return m_transition; }
    void SetTransition(SelectableTransition transition) { m_transition = transition; }
    const ColorBlock& GetColors() const { return m_colors; }
    void SetColors(const ColorBlock& colors) { m_colors = colors; }
    const AnimationTriggers& GetAnimationTriggers() const { return m_triggers; }
    void SetAnimationTriggers(const AnimationTriggers& triggers) { m_triggers = triggers; }
    // The graphic the colour tint applies to: the object's own Graphic unless set.
    Graphic* GetTargetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic) { m_targetGraphic = graphic; }

    SelectionState GetCurrentSelectionState() const;
    // Makes this the event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Canvas groups change without telling: the state is checked every frame.
    void Update() override;

private:
    void Evaluate(bool instant);
    void ApplyTransition(SelectionState state, bool instant);

    bool m_interactable = true;
    SelectableTransition m_transition = SelectableTransition::ColorTint;
    ColorBlock m_colors;
    AnimationTriggers m_triggers;
    Ref<Graphic> m_targetGraphic;

    bool m_pointerInside = false;
    bool m_pointerDown = false;
    bool m_hasSelection = false;
    SelectionState m_shownState = SelectionState::Normal;
};

}  // namespace engine
