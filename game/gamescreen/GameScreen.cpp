/*
 * Keeps the in-play page's buttons in step with the level and acts on their clicks. Start and the
 * container events lead to UpdateButtonStates, which takes a snapshot of the level, hands it to
 * ButtonsFor and applies the answer to the button objects. The same pass records whether the next
 * button shows, and Update uses that flag to time the idle pulse. The click handlers set no button
 * themselves: they pass the request to the game flow, the container manager or the screen stack.
 */
#include "game/gamescreen/GameScreen.h"

#include "engine/ui/Button.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/facade/Vorlane.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/events/GameplayEvents.h"
#include "game/flow/GameManager.h"
#include "game/gamescreen/LevelLabel.h"
#include "game/manager/ContainerManager.h"
#include "game/screens/ScreenManager.h"
#include "game/shop/ObjectCustomisationScreen.h"

namespace {

using QvCore::Services::HapticType;

// A pointer is held: pressed or kept down this frame, not released.
bool AnyFingerDown() {
    // Touches that have just ended or been cancelled can still be listed, so a non-empty list does
    // not prove that a finger is down.
    const std::vector<engine::Touch>& touches = engine::Input::GetTouches();
    return std::any_of(touches.begin(), touches.end(), [](const engine::Touch& touch) {
        return touch.phase != engine::TouchPhase::Ended &&
               touch.phase != engine::TouchPhase::Canceled;
    });
}

}  // namespace

GameScreen::GameScreen(const GameScreen& other)
    : Screen(other),
      m_undoButton(other.m_undoButton),
      m_doneButton(other.m_doneButton),
      m_nextButton(other.m_nextButton),
      m_brushButton(other.m_brushButton),
      m_shopButton(other.m_shopButton),
      m_levelText(other.m_levelText),
      m_nextButtonAnimator(other.m_nextButtonAnimator) {}

void GameScreen::Reflect(engine::TypeBuilder<GameScreen>& t) {
    t.Field("m_undoButton", &GameScreen::m_undoButton)
        .Field("m_doneButton", &GameScreen::m_doneButton)
        .Field("m_nextButton", &GameScreen::m_nextButton)
        .Field("m_brushButton", &GameScreen::m_brushButton)
        .Field("m_shopButton", &GameScreen::m_shopButton)
        .Field("m_levelText", &GameScreen::m_levelText)
        .Field("m_nextButtonAnimator", &GameScreen::m_nextButtonAnimator)
        .Method("FinishLevel", &GameScreen::FinishLevel)
        .Method("ClearActiveContainer", &GameScreen::ClearActiveContainer)
        .Method("NextButtonPressed", &GameScreen::NextButtonPressed)
        .Method("OpenShop", &GameScreen::OpenShop);
}

void GameScreen::Awake() {
    // The handlers ignore the container they are given and read the whole level again, so the
    // result does not depend on which event came.
    m_listeners.Add(GameplayEvents::ContainerSelected(),
                    [this](Container&) { UpdateButtonStates(); });
    m_listeners.Add(GameplayEvents::ContainerPlaced(),
                    [this](Container&) { UpdateButtonStates(); });
    m_listeners.Add(GameplayEvents::ContainerCleared(), [this] { UpdateButtonStates(); });
}

void GameScreen::OnDestroy() {
    // The handlers capture this, so they have to go before the page does.
    m_listeners.Clear();
    Screen::OnDestroy();
}

void GameScreen::Start() {
    // Events raised before Awake were missed, so the first state is read directly.
    UpdateButtonStates();
    if (engine::Text* label = m_levelText.Get()) {
        label->SetText(CurrentLevelLabel());
    }
}

GameScreenState GameScreen::ReadLevelState() {
    GameScreenState state;
    state.started = GameManager::Exist() && GameManager::Instance()->IsGameStarted();
    ContainerManager* containers =
        ContainerManager::Exist() ? ContainerManager::Instance() : nullptr;
    // Only started is filled in here; the other flags stay false, which ButtonsFor takes as an
    // empty hand with room left.
    if (!containers) {
        return state;
    }
    const Container* active = containers->ActiveContainer();
    const Shelf* shelf = containers->CurrentShelf();
    state.active = active != nullptr;
    state.full = shelf && shelf->CheckShelfFull();
    state.usedAll = containers->UsedAllContainers();
    // Needs the container, its data and the shelf. If one is missing the answer is false, so done
    // is not offered on incomplete data.
    state.activeFitsNowhere =
        active && active->Data() && shelf && !shelf->CanFitContainerOnShelf(*active->Data());
    return state;
}

void GameScreen::UpdateButtonStates() {
    const GameScreenButtons buttons = ButtonsFor(ReadLevelState());
    Show(m_undoButton, buttons.undo);
    Show(m_brushButton, buttons.brush && DoesSomething(m_brushButton));
    Show(m_doneButton, buttons.done);
    Show(m_nextButton, buttons.next);
    Show(m_shopButton, buttons.shop);
    // Update reads this every frame instead of the level. While it is false the pulse timer stands
    // still and is not reset.
    m_nextButtonShowing = buttons.next;
}

bool GameScreen::DoesSomething(const engine::Ref<engine::GameObject>& button) {
    const engine::GameObject* object = button.Get();
    // An unset reference or an object without a Button counts as doing nothing.
    engine::Button* control = object ? object->GetComponent<engine::Button>() : nullptr;
    return control && (!control->OnClick().GetPersistentCalls().empty() ||
                       control->OnClick().ListenerCount() > 0);
}

void GameScreen::Show(const engine::Ref<engine::GameObject>& button, bool shown) const {
    if (engine::GameObject* object = button.Get()) {
        object->SetActive(shown);
    }
}

void GameScreen::Update() {
    if (!m_nextButtonShowing) {
        return;
    }
    if (AnyFingerDown()) {
        // A held finger keeps the timer at zero, so the delay counts from the release. The flag
        // makes the base animation play once, on the first held frame.
        m_nextButtonTimer = 0.0f;
        if (m_isPulsingNextButton) {
            PlayNextButton(ANIM_BASE);
            m_isPulsingNextButton = false;
        }
        return;
    }
    m_nextButtonTimer += engine::Time::DeltaTime();
    // The flag limits Play to one call per idle stretch. With frames of 0.5 s the sum reaches 3.0
    // on the sixth, which starts the pulse; the seventh only adds time.
    if (m_nextButtonTimer >= NEXT_BUTTON_PULSE_DELAY && !m_isPulsingNextButton) {
        PlayNextButton(ANIM_NEXTBUTTONPULSE);
        m_isPulsingNextButton = true;
    }
}

void GameScreen::PlayNextButton(std::string_view state) {
    if (AnimatorHelper* animator = m_nextButtonAnimator.Get()) {
        animator->Play(std::string(state));
    }
}

void GameScreen::FinishLevel() {
    // Comes before the manager check, so the press is felt even when there is no game manager.
    Vorlane::TriggerHaptics(HapticType::LIGHT);
    if (GameManager* flow = GameManager::Instance()) {
        flow->LevelComplete();
    }
}

void GameScreen::ClearActiveContainer() {
    Vorlane::TriggerHaptics(HapticType::LIGHT);
    if (ContainerManager* containers = ContainerManager::Instance()) {
        containers->ClearActiveContainer();
    }
}

void GameScreen::NextButtonPressed() {
    if (GameManager* flow = GameManager::Instance()) {
        flow->NextButtonPressed();
    }
}

void GameScreen::OpenShop() {
    QvUserInterface::ScreenManager* screens = QvUserInterface::ScreenManager::Instance();
    if (!screens) {
        return;
    }
    // The cast gives null both for a failed push and for a page of another type; in either case no
    // completion callback is set.
    auto* shop = dynamic_cast<ObjectCustomisationScreen*>(
        screens->PushScreen(ObjectCustomisationScreen::PREFAB_PATH));
    if (shop) {
        // Captures nothing and looks the manager up when it runs, so it does not depend on this
        // page still being there.
        shop->SetOnComplete([] {
            if (QvUserInterface::ScreenManager* stack =
                    QvUserInterface::ScreenManager::Instance()) {
                stack->PopScreen();
            }
        });
    }
}
