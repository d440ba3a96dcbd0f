#pragma once

#include <functional>
#include <memory>

#include "core/events/Event.h"
#include "core/utils/MonoSingleton.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/AssetRef.h"
#include "engine/resource/DataAsset.h"
#include "engine/ui/Canvas.h"
#include "game/config/ConfigParams.h"
#include "game/events/MinigameType.h"
#include "game/flow/GameFlowParts.h"
#include "game/levels/LevelPositions.h"

// The game flow of the main scene: loads the current stage at its initialisation, starts play
// START_DELAY seconds after each stage has loaded, brings in the first container, records the
// stage start at the first press of each level, opens and closes mini-games, completes the level
// and resets into the next one, optionally through the brushing clean-up. Delays are scaled
// seconds. Without the ConfigParams tuning asset the game does not start: a content error is
// logged and the application quits. Main thread.
class GameManager final : public QvCore::Utils::MonoSingleton<GameManager> {
    ENGINE_COMPONENT(GameManager, "GameManager")
public:
    static constexpr float START_DELAY = 0.5f;
    // The application's exit code when the game's content is incomplete.
    static constexpr int CONTENT_ERROR_EXIT_CODE = 3;

    GameManager() = default;
    // A copy keeps the settings and starts a fresh flow.
    GameManager(const GameManager& other)
        : MonoSingleton(other),
          m_canvas(other.m_canvas),
          m_brushingMinigame(other.m_brushingMinigame) {}

    static void Reflect(engine::TypeBuilder<GameManager>& t) {
        t.Field("m_canvas", &GameManager::m_canvas)
            .Field("m_brushingMinigame", &GameManager::m_brushingMinigame);
    }

    // The level's managers the flow drives, shared by every instance.
    static GameFlowParts& Parts();

    bool IsGameStarted() const { return m_gameStarted; }
    LevelPositions* GetLevelPositions() const { return m_levelPositions.Get(); }

    // Play starts: GameStarted, a fresh game page, the tutorial decided, then the carousel
    // (outside the tutorial) and the first container after their tuned delays.
    void StartGame();
    void TriggerStartingContainer();
    // The mini-game of the scene just loaded; the flow starts it.
    void RegisterMinigame(IMinigame& minigame);
    // Loads the mini-game's scene, then raises MiniGameStarted with its kind.
    void StartMinigame(const IMinigameData& minigameData);
    // Back to the game page (or, after the clean-up, on to the next level). Nothing unless a
    // mini-game has registered and is not already ending.
    void MinigameComplete();
    // The finish button: completes the stage once per level, after the first container.
    void LevelComplete();
    void NextButtonPressed();
    // The clean-up mini-game ends the level; without its data the game resets at once.
    void BrushingLevelCompleteFlow();
    // Into the next level: the managers reset, the stage unloaded and the current one loaded.
    void ResetGame();
    void RegisterLevelPositions(LevelPositions& levelPositions);
    void LevelLoadedCallback() {}

protected:
    void Init() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Runs the member on this manager if it still exists when the callback comes.
    std::function<void()> Later(void (GameManager::*member)());
    void OnStageLoaded();
    void OnResetStageLoaded();
    void StartAfterDelay();
    void OnMinigameUnloaded();

    engine::Ref<engine::Canvas> m_canvas;
    std::shared_ptr<const ConfigParams> m_config;
    engine::AssetRef<engine::DataAsset> m_brushingMinigame;
    // The running mini-game; cleared when it starts to end, so a second end does nothing.
    engine::Ref<IMinigame> m_currentMinigame;
    bool m_brushingLevelComplete = false;
    engine::Ref<LevelPositions> m_levelPositions;
    bool m_gameStarted = false;
    bool m_hasSentStartEvent = false;
    bool m_startDelayFinished = false;
    QvCore::Events::Subscription m_levelPositionsSubscription;
};
