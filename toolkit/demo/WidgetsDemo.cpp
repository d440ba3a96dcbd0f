/*
 * Wires a demo scene's widgets together, once at start-up and afterwards through methods
 * registered by name. Start sets the message, the count-down, the indicators and the spinner
 * going; the fade and pause methods then act on request. The writer, timer, panel, indicators,
 * spinner and canvas are each tested before use, so a scene can leave one out and lose just that
 * part of the demo.
 */
#include "toolkit/demo/WidgetsDemo.h"

#include "engine/object/Objects.h"
#include "engine/resource/Resources.h"
#include "toolkit/camera/CameraFitting.h"
#include "toolkit/tweens/AutoExtensions.h"
#include "toolkit/widgets/PopUpFullScreenFade.h"
#include "toolkit/widgets/TimeStopper.h"

namespace QvGameplay {

void WidgetsDemo::Reflect(engine::TypeBuilder<WidgetsDemo>& t) {
    t.Field("m_camera", &WidgetsDemo::m_camera)
        .Field("m_framed", &WidgetsDemo::m_framed)
        .Field("m_framePadding", &WidgetsDemo::m_framePadding)
        .Field("m_writer", &WidgetsDemo::m_writer)
        .Field("m_message", &WidgetsDemo::m_message)
        .Field("m_timer", &WidgetsDemo::m_timer)
        .Field("m_countDownSeconds", &WidgetsDemo::m_countDownSeconds)
        .Field("m_panel", &WidgetsDemo::m_panel)
        .Field("m_indicators", &WidgetsDemo::m_indicators)
        .Field("m_tracked", &WidgetsDemo::m_tracked)
        .Field("m_spinner", &WidgetsDemo::m_spinner)
        .Field("m_canvas", &WidgetsDemo::m_canvas)
        .Method("FadePanelOut", &WidgetsDemo::FadePanelOut)
        .Method("FadePanelIn", &WidgetsDemo::FadePanelIn)
        .Method("PlayFullScreenFade", &WidgetsDemo::PlayFullScreenFade)
        .Method("TogglePause", &WidgetsDemo::TogglePause);
}

void WidgetsDemo::Start() {
    CameraUtils::PositionCamera(m_camera.Get(), m_framed, {}, m_framePadding);
    TypeMessage();
    StartCountDown();
    if (m_indicators) {
        for (const engine::Ref<engine::Transform>& tracked : m_tracked) {
            m_indicators->AddTarget(tracked.Get());
        }
    }
    if (m_spinner) {
        AutoExtensions::AutoRotate(m_spinner, {0.0f, 180.0f, 0.0f}, 0.5f);
    }
}

void WidgetsDemo::TypeMessage() {
    if (m_writer) {
        m_writer->SetText(m_message, 0.05f);
    }
}

void WidgetsDemo::StartCountDown() {
    if (m_timer) {
        // Finishing one run starts the next, so the count-down repeats. The counter goes up first,
        // so CountDownsFinished already includes the run that just ended when the new one begins.
        m_timer->StartCountDown(m_countDownSeconds, [this] {
            ++m_countDownsFinished;
            StartCountDown();
        });
    }
}

void WidgetsDemo::FadePanelOut() {
    if (m_panel) {
        m_panel->Fade(FadeWidget::FadeAction::FADE_OUT);
    }
}

void WidgetsDemo::FadePanelIn() {
    if (m_panel) {
        m_panel->Fade(FadeWidget::FadeAction::FADE_IN);
    }
}

void WidgetsDemo::PlayFullScreenFade() {
    const auto fadeTemplate =
        engine::Resources::Load<engine::GameObject>(PopUpFullScreenFade::PREFAB_NAME);
    // Without a template or a canvas to hold it there is no fade, and the message is not retyped
    // either.
    if (!fadeTemplate || !m_canvas) {
        return;
    }
    engine::GameObject* copy = engine::Instantiate(*fadeTemplate, m_canvas->GetTransform());
    // Last among the canvas's children, so the fade goes over the widgets already there.
    copy->GetTransform()->SetAsLastSibling();
    if (auto* fade = copy->GetComponent<PopUpFullScreenFade>()) {
        fade->DoFade([this] { TypeMessage(); });
    }
}

void WidgetsDemo::TogglePause() {
    // The reference itself is the pause state, and IsPaused reads the same one.
    if (m_stopper) {
        engine::Destroy(m_stopper.Get());
        // Cleared at once, so IsPaused turns false and the next toggle creates a new stopper
        // without depending on when the destruction takes effect.
        m_stopper = nullptr;
    } else {
        m_stopper = engine::GameObject::Create("TimeStopper");
        m_stopper->AddComponent<::TimeStopper>();
    }
}

}  // namespace QvGameplay
