#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the tuning asset, the palette asset and the palette manager for content.
void RegisterConfigTypes(engine::TypeRegistry& types);
