#pragma once

namespace engine {
class TypeRegistry;
}

// Registers ItemData, Item and ItemManager for content.
void RegisterItemsTypes(engine::TypeRegistry& types);
