#pragma once

#include "engine/object/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/AssetRef.h"

namespace QvGameCore {

// The start-up scene's game-core settings: the loading-screen template.
class GameCoreInterface final : public engine::Behaviour {
    ENGINE_COMPONENT(GameCoreInterface, "QvGameCore.GameCoreInterface")
public:
    GameCoreInterface() = default;
    GameCoreInterface(const GameCoreInterface&) = default;

    static void Reflect(engine::TypeBuilder<GameCoreInterface>& t) {
        t.Field("m_loadingScreenPrefab", &GameCoreInterface::m_loadingScreenPrefab);
    }

    engine::AssetRef<engine::GameObject> m_loadingScreenPrefab;

    // nullptr when unset or when it does not load.
    engine::GameObject* GetLoadingScreenPrefab() const { return m_loadingScreenPrefab.Get(); }
};

}  // namespace QvGameCore
