#pragma once

namespace engine {
class TypeRegistry;
}

namespace QvGameplay {

// The prize box's manager, pop-up, chests and key icons, for content.
void RegisterPrizeBoxTypes(engine::TypeRegistry& types);

}  // namespace QvGameplay
