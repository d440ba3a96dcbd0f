#pragma once

#include "engine/reflect/ReflectFwd.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A selectable control that runs onClick when clicked (pressed and released over it) while it
// is active and interactable: first its authored calls, then its code listeners. Main thread.
class Button : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Button, "Button")
public:
    Button() = default;
    Button(const Button&) = default;
    static void Reflect(TypeBuilder<Button>& t);

    UiEvent<>& OnClick() { return m_onClick; }

    void OnPointerClick(PointerEventData& data) override;

private:
    UiEvent<> m_onClick;
};

}  // namespace engine
