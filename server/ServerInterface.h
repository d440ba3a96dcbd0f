#pragma once

#include "engine/object/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/AssetRef.h"
#include "server/Server.h"
#include "server/abtest/ClientABTest.h"

namespace QvServer::Server {

// The start-up scene's server settings: the pop-up templates the server shows, the client A/B
// tests, and the game's own document types (a game derives from it and overrides
// RegisterServerObjects).
class ServerInterface : public engine::Behaviour, public Server::IDelegate {
    ENGINE_COMPONENT(ServerInterface, "QvServer.Server.ServerInterface")
public:
    ServerInterface() = default;
    ServerInterface(const ServerInterface&) = default;

    static void Reflect(engine::TypeBuilder<ServerInterface>& t) {
        t.Field("m_prefabForceUpgradePopUp", &ServerInterface::m_prefabForceUpgradePopUp)
            .Field("m_prefabForceABSystem", &ServerInterface::m_prefabForceABSystem)
            .Field("m_clientAB", &ServerInterface::m_clientAB);
    }

    // Registers nothing here.
    void RegisterServerObjects() override {}
    engine::GameObject* GetForceUpgradePopUp() override { return m_prefabForceUpgradePopUp.Get(); }
    engine::GameObject* GetForceABSystemPrefab() override { return m_prefabForceABSystem.Get(); }
    const engine::AssetRef<ClientAB::ClientABTestScriptable>& GetClientAB() const {
        return m_clientAB;
    }

    engine::AssetRef<engine::GameObject> m_prefabForceUpgradePopUp;
    engine::AssetRef<engine::GameObject> m_prefabForceABSystem;
    // The client A/B tests.
    engine::AssetRef<ClientAB::ClientABTestScriptable> m_clientAB;
};

}  // namespace QvServer::Server
