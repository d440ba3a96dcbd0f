/*
 * Turns presses of mini-game controls into calls on the game flow. Both handlers give the haptic
 * first, so a press is felt even when nothing follows from it.
 */
#include "game/minigames/MinigameButtons.h"

#include "core/facade/Vorlane.h"
#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "game/flow/GameManager.h"
#include "game/minigames/Minigame.h"

namespace {

void LightHaptic() {
    Vorlane::TriggerHaptics(QvCore::Services::HapticType::LIGHT);
}

}  // namespace

void LoadMinigameButton::LoadMinigame() {
    LightHaptic();
    const MinigameData* data = m_minigameData.Get();
    if (!data) {
        engine::Log::Error("LoadMinigameButton on '" + GetGameObject()->GetName() +
                           "' names no mini-game data ('" + m_minigameData.GetPath() + "')");
        // The path in the message tells an unset reference from one that fails to load.
        return;
    }
    GameManager::Instance()->StartMinigame(*data);
}

void DoneButton::DoneButtonPressed() {
    LightHaptic();
    if (GameManager::Exist()) {
        // With a game flow, the mini-game's own WinActions is not called from here.
        GameManager::Instance()->MinigameComplete();
    } else if (Minigame* minigame = engine::FindObjectOfType<Minigame>()) {
        minigame->WinActions();
    }
}
