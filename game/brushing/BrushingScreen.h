#pragma once

#include "core/ui/AnimatorHelper.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/screens/Screen.h"

// The page of the brushing clean-up ("Prefabs/Screens/BrushingScreen"), whose template carries
// the done (tick) button. While the tutorial shows, the hint comes back after FTUE_TIME seconds
// without a finger down and goes while one is down; the tick button pulses after
// TICK_BUTTON_TIME seconds without a press, and each press stops the pulse and starts the count
// again. Frame time, scaled. Main thread.
class BrushingScreen final : public QvUserInterface::Screen {
    ENGINE_COMPONENT(BrushingScreen, "Game.BrushingScreen")
public:
    static constexpr const char* ANIM_BUTTONPULSE = "ButtonPulse";
    static constexpr const char* ANIM_EMPTY = "Empty";
    static constexpr float FTUE_TIME = 3.0f;
    static constexpr float TICK_BUTTON_TIME = 5.0f;

    BrushingScreen() = default;
    // The template's objects; the copy's timers start at zero.
    BrushingScreen(const BrushingScreen& other)
        : Screen(other),
          m_infiniteFTUE(other.m_infiniteFTUE),
          m_tickButtonAnimatorHelper(other.m_tickButtonAnimatorHelper) {}

    static void Reflect(engine::TypeBuilder<BrushingScreen>& t) {
        t.Field("m_infiniteFTUE", &BrushingScreen::m_infiniteFTUE)
            .Field("m_tickButtonAnimatorHelper", &BrushingScreen::m_tickButtonAnimatorHelper);
    }

    bool IsTickAnimated() const { return m_isTickAnimated; }

protected:
    void Start() override;
    void Update() override;

private:
    void UpdateHint(float dt);
    void UpdateTickButton(float dt);
    void ShowHint(bool show);

    engine::Ref<engine::GameObject> m_infiniteFTUE;
    engine::Ref<AnimatorHelper> m_tickButtonAnimatorHelper;
    float m_ftueTimer = 0.0f;
    float m_tickButtonTimer = 0.0f;
    bool m_isTickAnimated = false;
};
