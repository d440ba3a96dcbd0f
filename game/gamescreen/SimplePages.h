#pragma once

#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/screens/Screen.h"

// The small pages of the screen stack. Main thread.

// The start page: the level label.
class StartScreen final : public QvUserInterface::Screen {
    ENGINE_COMPONENT(StartScreen, "StartScreen")
public:
    StartScreen() = default;
    StartScreen(const StartScreen& other) : Screen(other), m_levelText(other.m_levelText) {}

    static void Reflect(engine::TypeBuilder<StartScreen>& t);

    // The start button; play starts by itself.
    void StartGame() {}

protected:
    void Start() override;

private:
    engine::Ref<engine::Text> m_levelText;
};

// The game-over page: back to the start page.
class GameOverScreen final : public QvUserInterface::Screen {
    ENGINE_COMPONENT(GameOverScreen, "GameOverScreen")
public:
    GameOverScreen() = default;
    GameOverScreen(const GameOverScreen& other) : Screen(other) {}

    static void Reflect(engine::TypeBuilder<GameOverScreen>& t);

    // Replaces this page with the start page.
    void ResetGame();
};

// The stage-complete page: on to the next level.
class StageCompleteScreen final : public QvUserInterface::Screen {
    ENGINE_COMPONENT(StageCompleteScreen, "StageCompleteScreen")
public:
    StageCompleteScreen() = default;
    StageCompleteScreen(const StageCompleteScreen& other) : Screen(other) {}

    static void Reflect(engine::TypeBuilder<StageCompleteScreen>& t);

    // The game flow resets into the next level.
    void ResetGame();
};

// The level-select page: empty.
class LevelSelectScreen final : public QvUserInterface::Screen {
    ENGINE_COMPONENT(LevelSelectScreen, "LevelSelectScreen")
public:
    LevelSelectScreen() = default;
    LevelSelectScreen(const LevelSelectScreen& other) : Screen(other) {}
};
