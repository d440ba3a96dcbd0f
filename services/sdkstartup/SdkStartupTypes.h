#pragma once

namespace engine {
class TypeRegistry;
}

namespace QvGameplay {

// Registers the two scene components that start the outside SDKs.
void RegisterSdkStartupTypes(engine::TypeRegistry& registry);

}  // namespace QvGameplay
