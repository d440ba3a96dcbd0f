#pragma once

namespace engine {
class TypeRegistry;
}

// The brushing clean-up's component types.
void RegisterBrushingTypes(engine::TypeRegistry& types);
