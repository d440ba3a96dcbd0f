#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the shelf, its areas and cells, sticker areas and sparkles for content.
void RegisterShelfTypes(engine::TypeRegistry& types);
