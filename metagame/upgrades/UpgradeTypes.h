#pragma once

namespace engine {
class TypeRegistry;
}

namespace QvGameplay {

// Registers the upgrade and offline-earnings kit and the payout buttons for content.
void RegisterUpgradeTypes(engine::TypeRegistry& types);

}  // namespace QvGameplay
