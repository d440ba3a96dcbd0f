#pragma once

namespace engine {
class TypeRegistry;
}

namespace QvCore::Debug {

// Registers the debug settings asset and the assert components for content.
void RegisterDebugTypes(engine::TypeRegistry& registry);

}  // namespace QvCore::Debug
