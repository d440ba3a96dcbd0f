#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the shop page, its tabs, item buttons and badges for content.
void RegisterShopTypes(engine::TypeRegistry& types);
