#pragma once

#include "core/utils/BaseBehaviour.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/AssetRef.h"
#include "game/flow/GameFlowParts.h"
#include "game/minigames/MinigameData.h"
#include "game/screens/Screen.h"

// Base of the component at the root of a mini-game scene. When it starts it registers with the
// game flow, which starts it; without a game flow (the scene played on its own) it builds a
// canvas with the start page and starts at once. Starting shows the data's page in place of the
// top one. Its win actions end the mini-game once: through the game flow, or on its own by
// pushing the stage-complete page. Lives and dies with its scene. Main thread.
class Minigame : public QvCore::Utils::BaseBehaviour, public IMinigame {
public:
    static constexpr const char* TEST_CANVAS_NAME = "TestCanvas";

    static void Reflect(engine::TypeBuilder<Minigame>& t) {
        t.Field("m_completed", &Minigame::m_completed)
            .Field("m_minigameData", &Minigame::m_minigameData)
            .Method("LoseActions", &Minigame::LoseActions)
            .Method("WinActions", &Minigame::WinActions);
    }

    // Null when the data is unset or fails to load.
    const MinigameData* Data() const { return m_minigameData.Get(); }
    bool IsCompleted() const { return m_completed; }

    // The data's kind; SELECT_CONTAINER without data.
    MinigameType GetMinigameType() const override;
    // Replaces the top page with the data's page.
    void StartMinigame() override;
    // Does nothing.
    virtual void LoseActions() {}
    // For a control or an animation event of the mini-game; only the first call acts.
    virtual void WinActions();

protected:
    Minigame() = default;
    Minigame(const Minigame& other)
        : BaseBehaviour(other),
          m_completed(other.m_completed),
          m_minigameData(other.m_minigameData) {}

    void Start() override { StartStep(); }
    // Registration with the game flow, or the stand-alone start.
    virtual void StartStep();
    // The stand-alone interface: a screen-space canvas named TEST_CANVAS_NAME given to the screen
    // stack as its root, with the start page pushed on it.
    void CreateCanvas();

private:
    bool m_completed = false;
    engine::AssetRef<MinigameData> m_minigameData;
};

// The container-selection mini-game: the scene's container carousel does the work.
class SelectContainerMinigame final : public Minigame {
    ENGINE_COMPONENT(SelectContainerMinigame, "Game.SelectContainerMinigame")
public:
    SelectContainerMinigame() = default;
    SelectContainerMinigame(const SelectContainerMinigame& other) : Minigame(other) {}

    static void Reflect(engine::TypeBuilder<SelectContainerMinigame>& t) { t.Base<Minigame>(); }
};

// The container-selection mini-game's page ("Prefabs/Screens/SelectContainerScreen").
class SelectContainerScreen final : public QvUserInterface::Screen {
    ENGINE_COMPONENT(SelectContainerScreen, "Game.SelectContainerScreen")
public:
    SelectContainerScreen() = default;
    SelectContainerScreen(const SelectContainerScreen& other) : Screen(other) {}
};
