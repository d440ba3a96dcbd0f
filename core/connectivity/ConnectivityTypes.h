#pragma once

namespace engine {
class TypeRegistry;
}

namespace QvCore::Connectivity {

// Registers the force-connection pop-up for content to name.
void RegisterConnectivityTypes(engine::TypeRegistry& registry);

}  // namespace QvCore::Connectivity
