#pragma once

#include <functional>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace QvXPromo {

// A count-down on unscaled time: while it runs the text shows the seconds within the minute plus
// one and the image fills with the share left; at zero it stops, hides the text and shows the
// button. Main thread.
class BaseTimerCount : public engine::Behaviour {
    ENGINE_COMPONENT(BaseTimerCount, "QvXPromo.BaseTimerCount")
public:
    BaseTimerCount() = default;
    // The copy has not taken its components yet.
    BaseTimerCount(const BaseTimerCount& other);

    static void Reflect(engine::TypeBuilder<BaseTimerCount>& t) {
        t.Field("m_timerSprite", &BaseTimerCount::m_timerSprite)
            .Field("m_timerText", &BaseTimerCount::m_timerText)
            .Field("m_button", &BaseTimerCount::m_button)
            .Field("m_fullTime", &BaseTimerCount::m_fullTime);
    }

    void StartTimer();
    void SetTotalTime(int seconds) { m_fullTime = static_cast<float>(seconds); }
    void EnableTimer(bool running) { m_startTime = running; }
    bool IsRunning() const { return m_startTime; }
    float GetTimeRemaining() const { return m_timeRemaining; }

    // The text shown with `remaining` seconds left: the whole part of (remaining + 1) mod 60.
    static std::string FormatRemaining(float remaining);

    engine::Ref<engine::GameObject> m_timerSprite;
    engine::Ref<engine::GameObject> m_timerText;
    engine::Ref<engine::GameObject> m_button;
    float m_fullTime = 10.0f;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Calls onClick at every press of the button (taken at Start).
    void ListenToButton(std::function<void()> onClick);

    engine::Ref<engine::Text> m_textComponent;
    engine::Ref<engine::Image> m_imageComponent;
    engine::Ref<engine::Button> m_buttonComponent;

private:
    bool m_startTime = false;
    float m_timeRemaining = 0.0f;
    engine::UiEvent<>::ListenerId m_clickListener = 0;
};

// The close button's count-down: a press raises OnExitButtonPressedEvent.
class CloseCounterController final : public BaseTimerCount {
    ENGINE_COMPONENT(CloseCounterController, "QvXPromo.CloseCounterController")
public:
    CloseCounterController() = default;
    CloseCounterController(const CloseCounterController& other) : BaseTimerCount(other) {}

    static void Reflect(engine::TypeBuilder<CloseCounterController>& t) {
        t.Base<BaseTimerCount>();
    }

    void OnClickExit();

protected:
    void Start() override;
};

// The skip button's count-down: a press raises OnSkipButtonPressedEvent.
class SkipCounterController final : public BaseTimerCount {
    ENGINE_COMPONENT(SkipCounterController, "QvXPromo.SkipCounterController")
public:
    SkipCounterController() = default;
    SkipCounterController(const SkipCounterController& other) : BaseTimerCount(other) {}

    static void Reflect(engine::TypeBuilder<SkipCounterController>& t) { t.Base<BaseTimerCount>(); }

    void OnClickExit();

protected:
    void Start() override;
};

}  // namespace QvXPromo
