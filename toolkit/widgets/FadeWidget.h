#pragma once

#include <array>
#include <functional>

#include "engine/math/Color.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "toolkit/easing/QvEase.h"

namespace QvGameplay {

// Fades its own panel in or out: the canvas group's opacity and, when set, a background
// picture's colour between m_transparentColor and m_opaqueColor. On its first frame it does
// m_fadeActionOnStart. Its object is on while fading and shown, off after a fade-out.
class FadeWidget final : public engine::Behaviour {
    ENGINE_COMPONENT(FadeWidget, "QvGameplay.FadeWidget")
public:
    enum class FadeAction { NOTHING = 0, FADE_IN = 1, FADE_OUT = 2 };
    using Callback = std::function<void()>;

    static void Reflect(engine::TypeBuilder<FadeWidget>& t);

    // easeType NONE uses m_fadeType; a timeOverrideMs below 0 uses m_fadeTimeMs. A new fade
    // replaces the running one. FADE_IN calls back when the opacity is 1 (when a callback is
    // given); FADE_OUT hides the widget, then calls back. NOTHING hides it at once.
    void Fade(FadeAction fadeAction, Callback fadeCompleteCallback = {},
              QvEase::Type easeType = QvEase::Type::NONE, int timeOverrideMs = -1);
    // Switches the object off with opacity 0.
    void Hide();

    engine::Color m_opaqueColor = engine::Color::Black;
    engine::Color m_transparentColor = engine::Color::Clear;
    engine::Ref<engine::Image> m_backgroundImage;
    int m_fadeTimeMs = 500;
    QvEase::Type m_fadeType = QvEase::Type::LINEAR;
    FadeAction m_fadeActionOnStart = FadeAction::NOTHING;
    engine::Ref<engine::CanvasGroup> m_canvasGroup;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void RunFades(float fromAlpha, float toAlpha, engine::Color fromColour, engine::Color toColour,
                  QvEase::Type ease, float seconds, Callback onFaded);
    void StopFades();

    engine::RoutineHandle m_canvasFadeCoroutine;
    engine::RoutineHandle m_imageColorCoroutine;
};

constexpr auto ReflectEnum(FadeWidget::FadeAction) {
    using Action = FadeWidget::FadeAction;
    return std::array{engine::EnumName<Action>{"NOTHING", Action::NOTHING},
                      engine::EnumName<Action>{"FADE_IN", Action::FADE_IN},
                      engine::EnumName<Action>{"FADE_OUT", Action::FADE_OUT}};
}

}  // namespace QvGameplay
