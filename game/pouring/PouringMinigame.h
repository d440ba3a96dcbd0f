#pragma once

#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/minigames/Minigame.h"
#include "game/pouring/Pourer.h"
#include "game/screens/Screen.h"

// The pouring mini-game, at the root of the pouring scene. Starting it shows the pouring page,
// switches to the pouring camera, takes the lid off the active container and hides the pourer
// carousel; after its registration it creates the active item kind's box under
// m_pourerSpawnPoint and sends it to the active container's pourer point. Main thread.
class PouringMinigame final : public Minigame {
    ENGINE_COMPONENT(PouringMinigame, "Game.PouringMinigame")
public:
    PouringMinigame() = default;
    PouringMinigame(const PouringMinigame& other)
        : Minigame(other), m_pourerSpawnPoint(other.m_pourerSpawnPoint) {}

    static void Reflect(engine::TypeBuilder<PouringMinigame>& t) {
        t.Base<Minigame>().Field("m_pourerSpawnPoint", &PouringMinigame::m_pourerSpawnPoint);
    }

    void StartMinigame() override;
    // Creates the box of the item manager's active kind (its pourerPrefab) and makes it the item
    // manager's active pourer; nothing, with an error, without an active kind or its box.
    void SpawnPourer();
    // The box, once created.
    Pourer* GetPourer() const { return m_pourer.Get(); }

protected:
    void StartStep() override;

private:
    engine::Ref<engine::Transform> m_pourerSpawnPoint;
    engine::Ref<Pourer> m_pourer;
};

// The page shown while pouring ("Prefabs/Screens/PouringScreen"); its template carries the done
// button.
class PouringScreen final : public QvUserInterface::Screen {
    ENGINE_COMPONENT(PouringScreen, "Game.PouringScreen")
public:
    PouringScreen() = default;
    PouringScreen(const PouringScreen& other) : Screen(other) {}
};
