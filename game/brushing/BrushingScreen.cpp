/*
 * Runs two idle timers on frame time: one brings the tutorial hint back, the other starts the tick
 * button's pulse. The hint timer stays at zero while a finger is down, whereas the pulse timer
 * restarts only on the frame a press begins.
 */
#include "game/brushing/BrushingScreen.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/tutorial/FTUEManager.h"

namespace {

bool TutorialShows() {
    return FTUEManager::Exist() && FTUEManager::Instance()->IsShowingFTUE();
}

}  // namespace

void BrushingScreen::Start() {
    ShowHint(TutorialShows());
}

void BrushingScreen::Update() {
    const float dt = engine::Time::DeltaTime();
    if (TutorialShows()) {
        UpdateHint(dt);
    }
    UpdateTickButton(dt);
}

void BrushingScreen::UpdateHint(float dt) {
    if (engine::Input::GetMouseButton(engine::Input::kPrimaryButton)) {
        m_ftueTimer = 0.0f;
        ShowHint(false);
        return;
    }
    m_ftueTimer += dt;
    // The timer keeps growing past the limit, so the hint is switched on again each frame until a
    // touch.
    if (m_ftueTimer >= FTUE_TIME) {
        ShowHint(true);
    }
}

void BrushingScreen::UpdateTickButton(float dt) {
    AnimatorHelper* animator = m_tickButtonAnimatorHelper.Get();
    // Handled before the early return below, so a press also ends a pulse that is already running.
    if (engine::Input::GetMouseButtonDown(engine::Input::kPrimaryButton)) {
        m_isTickAnimated = false;
        m_tickButtonTimer = 0.0f;
        if (animator) {
            animator->Play(ANIM_EMPTY);
        }
    }
    if (m_isTickAnimated) {
        return;
    }
    m_tickButtonTimer += dt;
    if (m_tickButtonTimer >= TICK_BUTTON_TIME) {
        if (animator) {
            animator->Play(ANIM_BUTTONPULSE);
        }
        m_isTickAnimated = true;
    }
}

void BrushingScreen::ShowHint(bool show) {
    if (engine::GameObject* hint = m_infiniteFTUE.Get()) {
        hint->SetActive(show);
    }
}
