#pragma once

#include <string_view>

#include "core/ui/AnimatorHelper.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/containers/EventListeners.h"
#include "game/gamescreen/GameScreenButtons.h"
#include "game/screens/Screen.h"

// The page shown during play: the level label and the undo, next, brush, done and shop buttons,
// whose visibility follows the level (ButtonsFor) at every container selection, placement and
// clearing and when the page starts. The next button pulses after NEXT_BUTTON_PULSE_DELAY seconds
// without a finger down. The brush button's template binds what it does; unbound, it stays hidden.
// Main thread.
class GameScreen final : public QvUserInterface::Screen {
    ENGINE_COMPONENT(GameScreen, "GameScreen")
public:
    static constexpr std::string_view ANIM_NEXTBUTTONPULSE = "NextButtonPulse";
    static constexpr std::string_view ANIM_BASE = "Base";
    static constexpr float NEXT_BUTTON_PULSE_DELAY = 3.0f;  // seconds

    GameScreen() = default;
    // The template's wiring; the copy keeps no state of the original.
    GameScreen(const GameScreen& other);

    static void Reflect(engine::TypeBuilder<GameScreen>& t);

    void UpdateButtonStates();
    // The done button: a light haptic, then the level is complete.
    void FinishLevel();
    // The undo button: a light haptic, then the active container is emptied.
    void ClearActiveContainer();
    // The next button: the game flow brings in another container.
    void NextButtonPressed();
    // The shop button: pushes the shop page, which its back control pops.
    void OpenShop();

    bool IsPulsingNextButton() const { return m_isPulsingNextButton; }
    float NextButtonTimer() const { return m_nextButtonTimer; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static GameScreenState ReadLevelState();
    void Show(const engine::Ref<engine::GameObject>& button, bool shown) const;
    // The button's click runs something (an authored call or a listener).
    static bool DoesSomething(const engine::Ref<engine::GameObject>& button);
    void PlayNextButton(std::string_view state);

    engine::Ref<engine::GameObject> m_undoButton;
    engine::Ref<engine::GameObject> m_doneButton;
    engine::Ref<engine::GameObject> m_nextButton;
    engine::Ref<engine::GameObject> m_brushButton;
    engine::Ref<engine::GameObject> m_shopButton;
    engine::Ref<engine::Text> m_levelText;
    engine::Ref<AnimatorHelper> m_nextButtonAnimator;

    bool m_nextButtonShowing = false;
    float m_nextButtonTimer = 0.0f;
    bool m_isPulsingNextButton = false;
    EventListeners m_listeners;
};
