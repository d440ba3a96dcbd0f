/*
 * Passes player records and the extra data of replies to subscribers through three process-wide
 * events. Each accessor keeps its event in a function-local static, built on first use, so
 * subscribers and senders reach the same instance whatever order they run in.
 */
#include "server/events/ServerEvents.h"

#include "server/player/Player.h"

namespace QvServer::Events {

ServerEvents::PlayerEvent& ServerEvents::NewPlayer() {
    static PlayerEvent event;
    return event;
}

ServerEvents::PlayerEvent& ServerEvents::GotPlayer() {
    static PlayerEvent event;
    return event;
}

ServerEvents::ExtraDataEvent& ServerEvents::ExtraData() {
    static ExtraDataEvent event;
    return event;
}

void ServerEvents::SendNewPlayerEvent(const std::shared_ptr<Requests::Player>& player) {
    NewPlayer().Raise(player);
}

void ServerEvents::SendGotPlayerEvent(const std::shared_ptr<Requests::Player>& player) {
    GotPlayer().Raise(player);
}

void ServerEvents::SendExtraDataEvent(const engine::JsonTree& dataToSend) {
    ExtraData().Raise(dataToSend);
}

}  // namespace QvServer::Events
