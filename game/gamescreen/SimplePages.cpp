/*
 * Runs the small pages: the start page fills its label once in Start, while the other two hand
 * their button press on, one to the screen stack and one to the game flow.
 */
#include "game/gamescreen/SimplePages.h"

#include "game/flow/GameManager.h"
#include "game/gamescreen/LevelLabel.h"
#include "game/screens/GameScreenManager.h"

void StartScreen::Reflect(engine::TypeBuilder<StartScreen>& t) {
    t.Field("m_levelText", &StartScreen::m_levelText).Method("StartGame", &StartScreen::StartGame);
}

void StartScreen::Start() {
    if (engine::Text* label = m_levelText.Get()) {
        label->SetText(CurrentLevelLabel());
    }
}

void GameOverScreen::Reflect(engine::TypeBuilder<GameOverScreen>& t) {
    t.Method("ResetGame", &GameOverScreen::ResetGame);
}

void GameOverScreen::ResetGame() {
    GameScreenManager::ReplaceScreen(ScreenID::START_SCREEN, false);
}

void StageCompleteScreen::Reflect(engine::TypeBuilder<StageCompleteScreen>& t) {
    t.Method("ResetGame", &StageCompleteScreen::ResetGame);
}

void StageCompleteScreen::ResetGame() {
    // Without a game manager the press has no effect.
    if (GameManager* flow = GameManager::Instance()) {
        flow->ResetGame();
    }
}
