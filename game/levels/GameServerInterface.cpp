/*
 * Registers the level document classes with the object factory under their type strings, which
 * ties each string to the class that represents it.
 */
#include "game/levels/GameServerInterface.h"

#include "game/levels/GameRequests.h"
#include "server/objects/ServerObjectFactory.h"

void GameServerInterface::RegisterServerObjects() {
    using QvServer::Requests::ServerObjectFactory;
    ServerObjectFactory::RegisterType<GameRequests::Level>(GameRequests::Level::OBJECT_TYPE);
    ServerObjectFactory::RegisterType<GameRequests::LevelOrder>(
        GameRequests::LevelOrder::OBJECT_TYPE);
}
