#pragma once

#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "toolkit/indicators/OnScreenIndicators.h"
#include "toolkit/widgets/FadeWidget.h"
#include "toolkit/widgets/TextWriter.h"
#include "toolkit/widgets/TimerWidget.h"

namespace QvGameplay {

// The widget demo scene's glue: frames the scene's objects with the camera, types the message,
// runs the count-down (again each time it ends), tracks the roaming objects with indicators and
// spins the spinner; its registered methods are what the timer's actions and the buttons call.
class WidgetsDemo final : public engine::Behaviour {
    ENGINE_COMPONENT(WidgetsDemo, "QvGameplay.WidgetsDemo")
public:
    static void Reflect(engine::TypeBuilder<WidgetsDemo>& t);

    void FadePanelOut();
    void FadePanelIn();
    // The full-screen fade template over the scene's canvas; the message restarts under it.
    void PlayFullScreenFade();
    // Creates or destroys the scene's time stopper.
    void TogglePause();
    bool IsPaused() const { return static_cast<bool>(m_stopper); }
    int CountDownsFinished() const { return m_countDownsFinished; }

    engine::Ref<engine::Camera> m_camera;
    std::vector<engine::Ref<engine::GameObject>> m_framed;
    float m_framePadding = 1.0f;
    engine::Ref<TextWriter> m_writer;
    std::string m_message;
    engine::Ref<TimerWidget> m_timer;
    float m_countDownSeconds = 10.0f;
    engine::Ref<FadeWidget> m_panel;
    engine::Ref<OnScreenIndicators> m_indicators;
    std::vector<engine::Ref<engine::Transform>> m_tracked;
    engine::Ref<engine::Transform> m_spinner;
    engine::Ref<engine::Canvas> m_canvas;

protected:
    void Start() override;

private:
    void StartCountDown();
    void TypeMessage();

    engine::Ref<engine::GameObject> m_stopper;
    int m_countDownsFinished = 0;
};

}  // namespace QvGameplay
