#pragma once

#include "engine/reflect/TypeBuilder.h"
#include "game/minigames/Minigame.h"

// The brushing clean-up, at the root of the brushing scene: starting it shows the brushing page
// and switches to the brushing camera. Main thread.
class BrushingMinigame final : public Minigame {
    ENGINE_COMPONENT(BrushingMinigame, "Game.BrushingMinigame")
public:
    BrushingMinigame() = default;
    BrushingMinigame(const BrushingMinigame& other) : Minigame(other) {}

    static void Reflect(engine::TypeBuilder<BrushingMinigame>& t) { t.Base<Minigame>(); }

    void StartMinigame() override;
};
