#pragma once

#include "core/utils/BaseBehaviour.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/AssetRef.h"
#include "game/minigames/MinigameData.h"

// A control that opens a mini-game: its press (bound in the template) gives a light haptic and
// asks the game flow to load the mini-game. Main thread.
class LoadMinigameButton final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(LoadMinigameButton, "Game.LoadMinigameButton")
public:
    LoadMinigameButton() = default;
    LoadMinigameButton(const LoadMinigameButton& other)
        : BaseBehaviour(other), m_minigameData(other.m_minigameData) {}

    static void Reflect(engine::TypeBuilder<LoadMinigameButton>& t) {
        t.Field("m_minigameData", &LoadMinigameButton::m_minigameData)
            .Method("LoadMinigame", &LoadMinigameButton::LoadMinigame);
    }

    void LoadMinigame();

private:
    engine::AssetRef<MinigameData> m_minigameData;
};

// The done control of a mini-game page: each press gives a light haptic and asks the game flow
// to end the mini-game (the flow ignores a press while none runs or one is already ending).
// Without a game flow (a mini-game scene played on its own) the running mini-game ends with its
// win actions instead. Keeps no state. Main thread.
class DoneButton final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(DoneButton, "Game.DoneButton")
public:
    DoneButton() = default;
    DoneButton(const DoneButton& other) : BaseBehaviour(other) {}

    static void Reflect(engine::TypeBuilder<DoneButton>& t) {
        t.Method("DoneButtonPressed", &DoneButton::DoneButtonPressed);
    }

    void DoneButtonPressed();
};
