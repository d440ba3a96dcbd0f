/*
 * Drives a level from load to reset as a chain of callbacks. A loaded stage leads to
 * StartAfterDelay, then StartGame, then the first container; a reset unloads the stage, loads the
 * current one and joins the same chain. Mini-games branch off it: StartMinigame loads a scene,
 * RegisterMinigame takes the running game, and MinigameComplete leads back to the game page or
 * into ResetGame. Three flags steer this: play has begun, the start delay is over, and the
 * clean-up is running.
 */
#include "game/flow/GameManager.h"

#include "core/facade/Umbrella.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/runtime/Application.h"
#include "game/cameras/CameraManager.h"
#include "game/config/ConfigParams.h"
#include "game/events/GameplayEvents.h"
#include "game/levels/LevelManager.h"
#include "game/screens/GameScreenManager.h"
#include "game/screens/ScreenManager.h"
#include "game/tutorial/FTUEManager.h"
#include "toolkit/routines/CoroutineUtils.h"

namespace {

using QvGameplay::CoroutineUtils;

QvCore::Facade::ProgressManagerAccess& Progress() {
    return QvCore::Umbrella::GameCore().ProgressManager();
}

void ShowGameplayCamera() {
    if (CameraManager* cameras = CameraManager::Instance()) {
        cameras->EnableCamera(CameraManager::Cameras::GAMEPLAY);
    }
}

bool IsShowingFTUE() {
    const FTUEManager* tutorial = FTUEManager::Instance();
    return tutorial && tutorial->IsShowingFTUE();
}

// Runs an optional hook; false or null when it is empty.
template <class Hook>
auto Run(const Hook& hook) {
    using Result = decltype(hook());
    // Result() gives false for bool, null for a pointer and is also valid for void, so one line
    // serves every hook.
    return hook ? hook() : Result();
}

}  // namespace

GameFlowParts& GameManager::Parts() {
    static GameFlowParts s_parts;
    return s_parts;
}

void GameManager::Init() {
    m_config = ConfigParams::Instance();
    if (!m_config) {
        engine::Log::Error(
            "Content error: the tuning asset ConfigParams (Configs/ConfigParams.asset.json) is "
            "missing or unreadable; the game cannot start");
        // Returning here keeps the stage from loading, so StartGame, which dereferences m_config
        // unchecked, is not reached through the load callback.
        engine::Application::Quit(CONTENT_ERROR_EXIT_CODE);
        return;
    }
    // Subscribed before the load is requested, so positions announced while the stage loads are
    // caught.
    m_levelPositionsSubscription = LevelPositions::Registered().Subscribe(
        [this](LevelPositions& positions) { RegisterLevelPositions(positions); });
    QvUserInterface::ScreenManager::Instance()->SetRootCanvas(m_canvas.Get());
    LevelManager::Instance()->LoadCurrentStage(Later(&GameManager::OnStageLoaded));
}

void GameManager::OnDestroy() {
    // The listener captures a bare this, so it must be gone before the manager is.
    LevelPositions::Registered().Unsubscribe(m_levelPositionsSubscription);
    MonoSingleton::OnDestroy();
}

// The callback holds a Ref instead of this, because a load or delay can outlast the manager; it
// then does nothing.
std::function<void()> GameManager::Later(void (GameManager::*member)()) {
    return [self = engine::Ref<GameManager>(this), member] {
        if (GameManager* manager = self.Get()) {
            (manager->*member)();
        }
    };
}

void GameManager::OnStageLoaded() {
    GameScreenManager::PushScreen(ScreenID::GAME_SCREEN, false);
    StartAfterDelay();
}

void GameManager::StartAfterDelay() {
    GameplayEvents::LevelLoaded().Raise();
    StartRoutine(CoroutineUtils::Delay(START_DELAY, Later(&GameManager::StartGame)));
}

void GameManager::StartGame() {
    // From here on Update accepts the press that records the stage start; earlier presses are
    // ignored.
    m_startDelayFinished = true;
    GameplayEvents::SendGameStartedEvent();
    GameScreenManager::ReplaceScreen(ScreenID::GAME_SCREEN);
    if (FTUEManager* tutorial = FTUEManager::Instance()) {
        tutorial->Config();
    }
    const ConfigParams& config = *m_config;
    // Both delays count from this moment, not one after the other. The first container thus comes
    // START_DELAY plus delayContainers after the load, 0.5 s plus the tuned value.
    if (!IsShowingFTUE()) {
        StartRoutine(CoroutineUtils::Delay(config.delayItems,
                                           [] { GameplayEvents::ToggleScrolling().Raise(true); }));
    }
    StartRoutine(CoroutineUtils::Delay(config.delayContainers,
                                       Later(&GameManager::TriggerStartingContainer)));
}

void GameManager::TriggerStartingContainer() {
    Run(Parts().triggerNextContainer);
    // Set whether or not a container came in; LevelComplete does nothing until then.
    m_gameStarted = true;
}

void GameManager::Update() {
    // ResetGame clears both flags, so each level records its start once, at the first press after
    // its delay.
    if (!m_hasSentStartEvent && m_startDelayFinished && engine::Input::GetMouseButtonDown(0)) {
        m_hasSentStartEvent = true;
        Progress().StartStage(-1);
    }
}

void GameManager::RegisterMinigame(IMinigame& minigame) {
    m_currentMinigame = &minigame;
    minigame.StartMinigame();
}

void GameManager::StartMinigame(const IMinigameData& minigameData) {
    const MinigameType type = minigameData.GetMinigameType();
    // The kind is copied into the callback, so the data asset need not outlive the load.
    LevelManager::Instance()->LoadMinigame(minigameData.GetMinigameSceneName(), [type] {
        GameplayEvents::MiniGameStarted().Raise(type);
    });
}

void GameManager::MinigameComplete() {
    const IMinigame* current = m_currentMinigame.Get();
    if (!current) {
        return;
    }
    // Cleared before any listener runs, so a nested call returns at the check above. The local
    // pointer still serves to read the kind below.
    m_currentMinigame.Reset();
    // After the clean-up neither MiniGameCompleted nor the return to the game page follows;
    // ResetGame unloads the scene itself.
    if (m_brushingLevelComplete) {
        ResetGame();
        return;
    }
    GameplayEvents::MiniGameCompleted().Raise(current->GetMinigameType());
    ShowGameplayCamera();
    LevelManager::Instance()->UnloadLastMinigame(Later(&GameManager::OnMinigameUnloaded));
}

void GameManager::OnMinigameUnloaded() {
    GameScreenManager::ReplaceScreen(ScreenID::GAME_SCREEN);
    // With no active container, scrolling and highlights are left as they are.
    if (!Run(Parts().hasActiveContainer)) {
        return;
    }
    GameplayEvents::ToggleScrolling().Raise(true);
    if (IsShowingFTUE()) {
        GameplayEvents::HighlightPourers().Raise(Run(Parts().activeItemData));
    }
}

void GameManager::LevelComplete() {
    if (!m_gameStarted) {
        return;
    }
    m_gameStarted = false;
    // Read before the listeners and the progress call run, so nothing they change can affect the
    // recorded size.
    const int levelSize = LevelManager::Instance()->CurrentLevelSize();
    GameplayEvents::SendLevelCompleteEvent();
    Progress().CompleteStage(levelSize, -1, -1);
    GameplayEvents::ToggleScrolling().Raise(false);
    GameScreenManager::ReplaceScreen(ScreenID::LEVEL_COMPLETE);
}

void GameManager::NextButtonPressed() {
    // The hook comes first in the condition so that the next container is brought in during the
    // tutorial too; only the scrolling is held back.
    if (Run(Parts().triggerNextContainer) && !IsShowingFTUE()) {
        GameplayEvents::ToggleScrolling().Raise(true);
    }
}

void GameManager::BrushingLevelCompleteFlow() {
    // The asset reference is typed only as DataAsset, so the cast gives null both for a missing
    // asset and for one that is not mini-game data.
    const auto* brushing = dynamic_cast<const IMinigameData*>(m_brushingMinigame.Get());
    if (!brushing) {
        engine::Log::Error("GameManager has no brushing mini-game data ('" +
                           m_brushingMinigame.GetPath() + "'); the game resets at once");
        ResetGame();
        return;
    }
    // Set before the scene loads, as it is what makes MinigameComplete end in ResetGame.
    m_brushingLevelComplete = true;
    StartMinigame(*brushing);
}

void GameManager::ResetGame() {
    LevelManager& levels = *LevelManager::Instance();
    // Tested before it is cleared below: only the clean-up path arrives with a mini-game scene
    // still to unload.
    if (m_brushingLevelComplete) {
        levels.UnloadLastMinigame([] {});
    }
    m_brushingLevelComplete = false;
    m_hasSentStartEvent = false;
    m_startDelayFinished = false;
    Run(Parts().resetItems);
    Run(Parts().resetContainers);
    GameplayEvents::SendRestartGameEvent();
    // The load is requested from the unload's callback, so the old stage has gone first; if the
    // manager has gone too, nothing is loaded.
    levels.UnloadLastStage([self = engine::Ref<GameManager>(this)] {
        if (self) {
            LevelManager::Instance()->LoadCurrentStage(
                self->Later(&GameManager::OnResetStageLoaded));
        }
    });
}

void GameManager::OnResetStageLoaded() {
    GameScreenManager::ReplaceScreen(ScreenID::GAME_SCREEN);
    ShowGameplayCamera();
    StartAfterDelay();
}

void GameManager::RegisterLevelPositions(LevelPositions& levelPositions) {
    m_levelPositions = &levelPositions;
}
