#pragma once

#include "engine/reflect/TypeRegistry.h"

namespace QvGameplay {

// The touch surface, the controls and the small input components, for content.
void RegisterInputTypes(engine::TypeRegistry& registry);

}  // namespace QvGameplay
