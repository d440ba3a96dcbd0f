#pragma once

#include "engine/reflect/TypeBuilder.h"
#include "server/ServerInterface.h"

// The start-up scene's server settings of this game: it registers the game's level documents,
// "crateloft_level" and "level_order", before the server's own types.
class GameServerInterface : public QvServer::Server::ServerInterface {
    ENGINE_COMPONENT(GameServerInterface, "GameServerInterface")
public:
    GameServerInterface() = default;

    static void Reflect(engine::TypeBuilder<GameServerInterface>& t) {
        t.Base<QvServer::Server::ServerInterface>();
    }

    void RegisterServerObjects() override;
};
