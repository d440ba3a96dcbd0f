#pragma once

#include <string>

#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/DataAsset.h"
#include "game/events/MinigameType.h"
#include "game/flow/GameFlowParts.h"
#include "game/screens/GameScreenManager.h"
#include "toolkit/utils/SceneReference.h"

// A mini-game as content names it ("Configs/Minigames/..."): its kind, the page shown while it
// runs and the scene it plays in, whose name is also its scenario key. Read-only at run time.
// JSON fields: "Type" (a MinigameType name), "ScreenID" (the page's ScreenID value, e.g. 8 for
// the pouring page) and "MinigameScene" ({"m_name": "Pouring"}).
class MinigameData final : public engine::DataAsset, public IMinigameData {
    ENGINE_DATA_ASSET(MinigameData, "Game.MinigameData")
public:
    MinigameData() = default;

    MinigameType type = MinigameType::SELECT_CONTAINER;
    ScreenID screenID = ScreenID::NONE;
    QvGameplay::SceneReference minigameScene;

    MinigameType GetMinigameType() const override { return type; }
    std::string GetMinigameSceneName() const override { return minigameScene.GetName(); }

    static void Reflect(engine::TypeBuilder<MinigameData>& t) {
        t.Field("Type", &MinigameData::type)
            .Field("ScreenID", &MinigameData::screenID)
            .Field("MinigameScene", &MinigameData::minigameScene);
    }
};
