/*
 * Runs a mini-game from its start to its win, with or without a game flow. StartStep picks the
 * path: with a GameManager it only registers and waits for StartMinigame to be called, otherwise
 * it builds the interface and calls StartMinigame itself. WinActions makes the same choice at the
 * end, and m_completed keeps a second call from acting.
 */
#include "game/minigames/Minigame.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/flow/GameManager.h"
#include "game/screens/GameScreenManager.h"
#include "game/screens/ScreenManager.h"

namespace {

// The main scene's reference resolution, so pages look the same on their own.
constexpr engine::Vector2 kReferenceResolution{1080.0f, 1920.0f};

}  // namespace

MinigameType Minigame::GetMinigameType() const {
    const MinigameData* data = Data();
    return data ? data->type : MinigameType::SELECT_CONTAINER;
}

void Minigame::StartStep() {
    if (GameManager::Exist()) {
        GameManager::Instance()->RegisterMinigame(*this);
        return;
    }
    // The canvas comes first because StartMinigame replaces the top page, here the start page that
    // CreateCanvas pushes.
    CreateCanvas();
    StartMinigame();
}

void Minigame::StartMinigame() {
    const MinigameData* data = Data();
    if (!data) {
        engine::Log::Error("Mini-game '" + GetGameObject()->GetName() + "' has no data ('" +
                           m_minigameData.GetPath() + "'); its page stays away");
        // The mini-game stays registered or on its start page; only the page change is skipped.
        return;
    }
    GameScreenManager::ReplaceScreen(data->screenID, false);
}

void Minigame::WinActions() {
    if (m_completed) {
        return;
    }
    if (GameManager::Exist()) {
        GameManager::Instance()->MinigameComplete();
    } else {
        GameScreenManager::PushScreen(ScreenID::STAGE_COMPLETE, false);
    }
    m_completed = true;
}

void Minigame::CreateCanvas() {
    engine::GameObject* object = engine::GameObject::Create(TEST_CANVAS_NAME);
    auto* canvas = object->AddComponent<engine::Canvas>();
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReferenceResolution);
    scaler->SetMatchWidthOrHeight(0.5f);
    // The root canvas is handed over before the push, so the start page has a canvas to go on.
    QvUserInterface::ScreenManager::Instance()->SetRootCanvas(canvas);
    GameScreenManager::PushScreen(ScreenID::START_SCREEN, false);
}
