#pragma once

namespace engine {
class TypeRegistry;
}

namespace QvGameplay {

// The cosmetics kit's data assets and components, for content.
void RegisterCosmeticsTypes(engine::TypeRegistry& types);

}  // namespace QvGameplay
